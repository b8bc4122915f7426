#pragma once
// A plane in three-dimensional space: the points p with normal · p + d = 0.
// The normal is stored as given and need not have length 1; only the
// three-point constructor and Normalize produce a unit normal.

#include <any>
#include <cstdint>
#include <string>

#include "math/Vec3.h"
#include "math/Vec4.h"

struct Matrix;
struct Quaternion;

struct Plane {
    float d = 0.0f;
    Vec3 normal;

    constexpr Plane() noexcept = default;
    constexpr Plane(float a, float b, float c, float d) noexcept : Plane(Vec3(a, b, c), d) {}
    constexpr explicit Plane(Vec4 value) noexcept : Plane(Vec3(value.x, value.y, value.z), value.w) {}
    constexpr Plane(Vec3 normal, float d) noexcept : d(d), normal(normal) {}
    // The plane through the three points, with a unit normal facing the side
    // from which a, b, c run counter-clockwise. Collinear points give NaN.
    Plane(Vec3 a, Vec3 b, Vec3 c);

    // normal · (x, y, z) + d × w.
    float Dot(Vec4 value) const;
    void Dot(const Vec4& value, float& result) const;
    // normal · value + d: 0 on the plane, otherwise the signed distance
    // scaled by the length of the normal.
    float DotCoordinate(Vec3 value) const;
    void DotCoordinate(const Vec3& value, float& result) const;
    // normal · value.
    float DotNormal(Vec3 value) const;
    void DotNormal(const Vec3& value, float& result) const;

    // Scales the plane so that its normal has length 1; a zero normal gives NaN.
    void Normalize();
    static Plane Normalize(Plane value);
    // Measures `value` before writing, so `result` may be `value` itself.
    static void Normalize(const Plane& value, Plane& result);

    // Declared without behaviour: every form throws NotImplementedError.
    static Plane Transform(Plane plane, Matrix matrix);
    static void Transform(const Plane& plane, const Matrix& matrix, Plane& result);
    static Plane Transform(Plane plane, Quaternion rotation);
    static void Transform(const Plane& plane, const Quaternion& rotation, Plane& result);

    friend bool operator==(Plane plane1, Plane plane2);
    friend bool operator!=(Plane plane1, Plane plane2);

    bool Equals(const Plane& other) const;
    bool Equals(const std::any& obj) const;
    // The hash of the normal, exclusive-or the bit pattern of d.
    int32_t GetHashCode() const;
    // {Normal:{X:x Y:y Z:z} D:d} in the current locale's float text.
    std::string ToString() const;
};
