/*
 * Implements the Vec3 static helpers, the operators, the instance methods, and the Vec3 overload
 * of Lerp::Value. Delegation runs the other way from Vec2: the by-value static functions do the
 * arithmetic, and both the operators and the writing forms call them. The interpolation helpers
 * apply MathHelper's scalar functions to x, y and z in turn. Lengths, distances and dot products
 * all sum their terms in the same order, (x·x + y·y) + z·z, so their results agree bit for bit.
 * Normalize divides by Length and has no zero test.
 */
#include "math/Vec3.h"

#include "math/Convert.h"
#include "math/FloatText.h"
#include "math/Lerp.h"
#include "math/Math.h"
#include "math/MathHelper.h"

namespace {

// (x·x + y·y) + z·z in float, left to right.
float SumOfSquares(float x, float y, float z) { return (x * x + y * y) + z * z; }

// The square root taken in double and narrowed once.
float RootOf(float sum) { return static_cast<float>(Math::Sqrt(static_cast<double>(sum))); }

}  // namespace

// ---- componentwise arithmetic ------------------------------------------------

Vec3 Vec3::Add(Vec3 value1, Vec3 value2) {
    return Vec3(value1.x + value2.x, value1.y + value2.y, value1.z + value2.z);
}
// Each writing form passes its const references to a by-value function, so the inputs are copied
// before result is assigned, and result may be one of them.
void Vec3::Add(const Vec3& value1, const Vec3& value2, Vec3& result) { result = Add(value1, value2); }

Vec3 Vec3::Subtract(Vec3 value1, Vec3 value2) {
    return Vec3(value1.x - value2.x, value1.y - value2.y, value1.z - value2.z);
}
void Vec3::Subtract(const Vec3& value1, const Vec3& value2, Vec3& result) {
    result = Subtract(value1, value2);
}

Vec3 Vec3::Multiply(Vec3 value1, Vec3 value2) {
    return Vec3(value1.x * value2.x, value1.y * value2.y, value1.z * value2.z);
}
void Vec3::Multiply(const Vec3& value1, const Vec3& value2, Vec3& result) {
    result = Multiply(value1, value2);
}

Vec3 Vec3::Multiply(Vec3 value1, float scaleFactor) {
    return Vec3(value1.x * scaleFactor, value1.y * scaleFactor, value1.z * scaleFactor);
}
void Vec3::Multiply(const Vec3& value1, float scaleFactor, Vec3& result) {
    result = Multiply(value1, scaleFactor);
}

Vec3 Vec3::Divide(Vec3 value1, Vec3 value2) {
    return Vec3(value1.x / value2.x, value1.y / value2.y, value1.z / value2.z);
}
void Vec3::Divide(const Vec3& value1, const Vec3& value2, Vec3& result) {
    result = Divide(value1, value2);
}

Vec3 Vec3::Divide(Vec3 value1, float divisor) {
    // A single reciprocal is multiplied in, so a component can differ in the last bit from a true
    // division. A divisor of 0 makes q infinite, which gives infinite components, or NaN where a
    // component is 0.
    const float q = 1.0f / divisor;
    return Vec3(value1.x * q, value1.y * q, value1.z * q);
}
void Vec3::Divide(const Vec3& value1, float divisor, Vec3& result) { result = Divide(value1, divisor); }

Vec3 Vec3::Negate(Vec3 value) { return Vec3(-value.x, -value.y, -value.z); }
void Vec3::Negate(const Vec3& value, Vec3& result) { result = Negate(value); }

// ---- componentwise MathHelper forms ----------------------------------------

Vec3 Vec3::Max(Vec3 value1, Vec3 value2) {
    // Max and Min go through MathHelper for each component, whereas Vec2 compares inline.
    return Vec3(MathHelper::Max(value1.x, value2.x), MathHelper::Max(value1.y, value2.y),
                MathHelper::Max(value1.z, value2.z));
}
void Vec3::Max(const Vec3& value1, const Vec3& value2, Vec3& result) { result = Max(value1, value2); }

Vec3 Vec3::Min(Vec3 value1, Vec3 value2) {
    return Vec3(MathHelper::Min(value1.x, value2.x), MathHelper::Min(value1.y, value2.y),
                MathHelper::Min(value1.z, value2.z));
}
void Vec3::Min(const Vec3& value1, const Vec3& value2, Vec3& result) { result = Min(value1, value2); }

Vec3 Vec3::Clamp(Vec3 value1, Vec3 min, Vec3 max) {
    return Vec3(MathHelper::Clamp(value1.x, min.x, max.x), MathHelper::Clamp(value1.y, min.y, max.y),
                MathHelper::Clamp(value1.z, min.z, max.z));
}
void Vec3::Clamp(const Vec3& value1, const Vec3& min, const Vec3& max, Vec3& result) {
    result = Clamp(value1, min, max);
}

Vec3 Vec3::Lerp(Vec3 value1, Vec3 value2, float amount) {
    // Both forms are the plain per-component MathHelper::Lerp. The fixed-step movement lives in
    // Lerp::Value at the end of this file.
    return Vec3(MathHelper::Lerp(value1.x, value2.x, amount), MathHelper::Lerp(value1.y, value2.y, amount),
                MathHelper::Lerp(value1.z, value2.z, amount));
}
void Vec3::Lerp(const Vec3& value1, const Vec3& value2, float amount, Vec3& result) {
    result = Lerp(value1, value2, amount);
}

Vec3 Vec3::Barycentric(Vec3 value1, Vec3 value2, Vec3 value3, float amount1, float amount2) {
    // Barycentric, CatmullRom, Hermite and SmoothStep pass the same weights to the scalar
    // MathHelper function once per axis.
    return Vec3(MathHelper::Barycentric(value1.x, value2.x, value3.x, amount1, amount2),
                MathHelper::Barycentric(value1.y, value2.y, value3.y, amount1, amount2),
                MathHelper::Barycentric(value1.z, value2.z, value3.z, amount1, amount2));
}
void Vec3::Barycentric(const Vec3& value1, const Vec3& value2, const Vec3& value3, float amount1, float amount2,
                       Vec3& result) {
    result = Barycentric(value1, value2, value3, amount1, amount2);
}

Vec3 Vec3::CatmullRom(Vec3 value1, Vec3 value2, Vec3 value3, Vec3 value4, float amount) {
    return Vec3(MathHelper::CatmullRom(value1.x, value2.x, value3.x, value4.x, amount),
                MathHelper::CatmullRom(value1.y, value2.y, value3.y, value4.y, amount),
                MathHelper::CatmullRom(value1.z, value2.z, value3.z, value4.z, amount));
}
void Vec3::CatmullRom(const Vec3& value1, const Vec3& value2, const Vec3& value3, const Vec3& value4, float amount,
                      Vec3& result) {
    result = CatmullRom(value1, value2, value3, value4, amount);
}

Vec3 Vec3::Hermite(Vec3 value1, Vec3 tangent1, Vec3 value2, Vec3 tangent2, float amount) {
    return Vec3(MathHelper::Hermite(value1.x, tangent1.x, value2.x, tangent2.x, amount),
                MathHelper::Hermite(value1.y, tangent1.y, value2.y, tangent2.y, amount),
                MathHelper::Hermite(value1.z, tangent1.z, value2.z, tangent2.z, amount));
}
void Vec3::Hermite(const Vec3& value1, const Vec3& tangent1, const Vec3& value2, const Vec3& tangent2, float amount,
                   Vec3& result) {
    result = Hermite(value1, tangent1, value2, tangent2, amount);
}

Vec3 Vec3::SmoothStep(Vec3 value1, Vec3 value2, float amount) {
    return Vec3(MathHelper::SmoothStep(value1.x, value2.x, amount), MathHelper::SmoothStep(value1.y, value2.y, amount),
                MathHelper::SmoothStep(value1.z, value2.z, amount));
}
void Vec3::SmoothStep(const Vec3& value1, const Vec3& value2, float amount, Vec3& result) {
    result = SmoothStep(value1, value2, amount);
}

// ---- products, distances, normalisation ------------------------------------

Vec3 Vec3::Cross(Vec3 vector1, Vec3 vector2) {
    // For example, (1,0,0) × (0,1,0) gives (0,0,1), and swapping the arguments negates the result.
    return Vec3(vector1.y * vector2.z - vector2.y * vector1.z, vector2.x * vector1.z - vector1.x * vector2.z,
                vector1.x * vector2.y - vector2.x * vector1.y);
}
void Vec3::Cross(const Vec3& vector1, const Vec3& vector2, Vec3& result) {
    result = Cross(vector1, vector2);
}

float Vec3::DistanceSquared(Vec3 value1, Vec3 value2) {
    // This shares SumOfSquares with LengthSquared, so DistanceSquared(a, b) equals (a -
    // b).LengthSquared() exactly.
    return SumOfSquares(value1.x - value2.x, value1.y - value2.y, value1.z - value2.z);
}
void Vec3::DistanceSquared(const Vec3& value1, const Vec3& value2, float& result) {
    result = DistanceSquared(value1, value2);
}

// This takes Math::Sqrt of the float sum directly, while Length goes through RootOf.
float Vec3::Distance(Vec3 value1, Vec3 value2) { return Math::Sqrt(DistanceSquared(value1, value2)); }
void Vec3::Distance(const Vec3& value1, const Vec3& value2, float& result) {
    result = Distance(value1, value2);
}

float Vec3::Dot(Vec3 value1, Vec3 value2) {
    // The terms are grouped as in SumOfSquares, so Dot(v, v) equals v.LengthSquared() bit for bit.
    return (value1.x * value2.x + value1.y * value2.y) + value1.z * value2.z;
}
void Vec3::Dot(const Vec3& value1, const Vec3& value2, float& result) { result = Dot(value1, value2); }

Vec3 Vec3::Normalize(Vec3 value) {
    // value is already a copy, so normalising it in place leaves the caller's vector untouched. A
    // zero vector comes back with every component NaN, as with the instance method.
    value.Normalize();
    return value;
}
void Vec3::Normalize(const Vec3& value, Vec3& result) { result = Normalize(value); }

Vec3 Vec3::Reflect(Vec3 vector, Vec3 normal) {
    const float d = Dot(vector, normal) * 2.0f;
    // d is twice the dot product. With unit normal (0,0,1), vector (1,0,-1) gives d = -2 and the
    // result (1,0,1).
    return Vec3(vector.x - d * normal.x, vector.y - d * normal.y, vector.z - d * normal.z);
}
void Vec3::Reflect(const Vec3& vector, const Vec3& normal, Vec3& result) {
    result = Reflect(vector, normal);
}

// ---- operators ---------------------------------------------------------------

Vec3 operator+(Vec3 value1, Vec3 value2) { return Vec3::Add(value1, value2); }
// The operators are thin wrappers over the static helpers, so the arithmetic itself is defined
// once, in those helpers.
Vec3 operator-(Vec3 value1, Vec3 value2) { return Vec3::Subtract(value1, value2); }
Vec3 operator*(Vec3 value1, Vec3 value2) { return Vec3::Multiply(value1, value2); }
Vec3 operator*(Vec3 value, float scaleFactor) { return Vec3::Multiply(value, scaleFactor); }
Vec3 operator*(float scaleFactor, Vec3 value) { return Vec3::Multiply(value, scaleFactor); }
Vec3 operator/(Vec3 value1, Vec3 value2) { return Vec3::Divide(value1, value2); }
Vec3 operator/(Vec3 value, float divider) { return Vec3::Divide(value, divider); }
Vec3 operator-(Vec3 value) { return Vec3::Negate(value); }
// Equality is an exact float comparison through Equals. 0 and -0 compare equal, and any NaN
// component makes two vectors unequal, even a vector compared with itself.
bool operator==(Vec3 value1, Vec3 value2) { return value1.Equals(value2); }
bool operator!=(Vec3 value1, Vec3 value2) { return !value1.Equals(value2); }

// ---- instance operations -----------------------------------------------------

float Vec3::LengthSquared() const { return SumOfSquares(x, y, z); }

float Vec3::Length() const { return RootOf(LengthSquared()); }

void Vec3::Normalize() {
    // There is no zero test. For (0,0,0), Length is 0 and q is infinity, and each 0 × infinity
    // gives NaN, whereas Vec2::Normalize leaves a zero vector as it is.
    const float q = 1.0f / Length();
    x = x * q;
    y = y * q;
    z = z * q;
}

bool Vec3::Equals(const Vec3& other) const { return x == other.x && y == other.y && z == other.z; }

bool Vec3::Equals(const std::any& obj) const {
    // any_cast on a pointer yields null unless obj holds exactly a Vec3, so an empty any or a
    // value of another type compares unequal.
    const Vec3* other = std::any_cast<Vec3>(&obj);
    return other != nullptr && Equals(*other);
}

// The hash is ToInt32 of the component sum, so vectors with equal sums, such as (1,2,3) and
// (3,2,1), get the same hash.
int32_t Vec3::GetHashCode() const { return ToInt32((x + y) + z); }

std::string Vec3::ToString() const {
    // This uses FormatFloat's default form and upper-case labels, unlike Vec2::ToString, which
    // passes the current NumberFormat and writes lower-case labels.
    return "{X:" + FormatFloat(x) + " Y:" + FormatFloat(y) + " Z:" + FormatFloat(z) + "}";
}

// ---- Lerp ---------------------------------------------------------------------

Vec3 Lerp::Value(Vec3 current, Vec3 to, float amount) {
    Vec3 d = to - current;
    // Within 1e-4 of the target this returns current, not to, which differs from the Vec2
    // overload. The guard also keeps Normalize away from a zero difference, which would give NaNs.
    if (d.Length() < 1e-4f) return current;
    d.Normalize();
    // d has length 1, so amount is the distance moved in this call.
    Vec3 r = current + d * amount;
    // Each pair of checks stops a component at the target when the step would pass it. From
    // (0,0,0) towards (0,3,4) with amount 10, the step reaches (0,6,8) and is clamped to (0,3,4).
    // A component already equal to its target has a d of 0 and is left alone.
    if (to.x > current.x && r.x > to.x) r.x = to.x;
    if (current.x > to.x && to.x > r.x) r.x = to.x;
    if (to.y > current.y && r.y > to.y) r.y = to.y;
    if (current.y > to.y && to.y > r.y) r.y = to.y;
    if (to.z > current.z && r.z > to.z) r.z = to.z;
    if (current.z > to.z && to.z > r.z) r.z = to.z;
    return r;
}
