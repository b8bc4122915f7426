/*
 * Builds planes from three points, evaluates them against homogeneous vectors, points and
 * directions, rescales them to a unit normal, and compares, hashes and prints them. The dot
 * products read normal and d as stored, so DotCoordinate gives a true signed distance only once
 * the normal has length 1.
 */
#include "math/Plane.h"

#include <bit>

#include "math/FloatText.h"

// Example: a = (0,0,1), b = (1,0,1), c = (0,1,1) give u = (1,0,0), v = (0,1,0), normal (0,0,1) and
// d = -1, the plane z = 1.
Plane::Plane(Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 u = b - a;
    const Vec3 v = c - a;
    normal = Vec3::Normalize(Vec3::Cross(u, v));
    d = -Vec3::Dot(normal, a);
}

float Plane::Dot(Vec4 value) const {
    // With w = 1 this equals DotCoordinate, and with w = 0 it equals DotNormal.
    return ((normal.x * value.x + normal.y * value.y) + normal.z * value.z) + d * value.w;
}
void Plane::Dot(const Vec4& value, float& result) const { result = Dot(value); }

float Plane::DotCoordinate(Vec3 value) const {
    return ((normal.x * value.x + normal.y * value.y) + normal.z * value.z) + d;
}
void Plane::DotCoordinate(const Vec3& value, float& result) const { result = DotCoordinate(value); }

float Plane::DotNormal(Vec3 value) const { return (normal.x * value.x + normal.y * value.y) + normal.z * value.z; }
void Plane::DotNormal(const Vec3& value, float& result) const { result = DotNormal(value); }

// f is 1 over the old length: normal (0,0,2) with d 4 becomes (0,0,1) with d 2, which is the same
// plane.
void Plane::Normalize() {
    const Vec3 old = normal;
    normal = Vec3::Normalize(normal);
    const float f = normal.Length() / old.Length();
    d = d * f;
}

Plane Plane::Normalize(Plane value) {
    Plane result;
    Normalize(value, result);
    return result;
}

void Plane::Normalize(const Plane& value, Plane& result) {
    const Vec3 n = Vec3::Normalize(value.normal);
    const float f = n.Length() / value.normal.Length();
    const float scaled = value.d * f;
    result.normal = n;
    result.d = scaled;
}

bool operator==(Plane plane1, Plane plane2) { return plane1.Equals(plane2); }
bool operator!=(Plane plane1, Plane plane2) { return !plane1.Equals(plane2); }

bool Plane::Equals(const Plane& other) const { return normal == other.normal && d == other.d; }

bool Plane::Equals(const std::any& obj) const {
    // The pointer form of any_cast yields null unless obj holds exactly a Plane, so any other
    // content compares unequal instead of throwing.
    const Plane* other = std::any_cast<Plane>(&obj);
    return other != nullptr && Equals(*other);
}

int32_t Plane::GetHashCode() const { return normal.GetHashCode() ^ std::bit_cast<int32_t>(d); }

std::string Plane::ToString() const { return "{Normal:" + normal.ToString() + " D:" + FormatFloat(d) + "}"; }
