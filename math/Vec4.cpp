/*
 * Defines Vec4's componentwise arithmetic, dot products, distances, normalisation,
 * MathHelper-based interpolation, operators, equality, hashing and text. Each out-parameter form
 * calls the by-value form and then assigns its return value to `result`. The operators forward to
 * the static methods, and `==` and `!=` go through `Equals`. Static `Normalize` works on a copy
 * and calls the instance `Normalize`, which scales by the reciprocal of `Length`.
 */
#include "math/Vec4.h"

#include "math/Convert.h"
#include "math/FloatText.h"
#include "math/Math.h"
#include "math/MathHelper.h"

// ---- componentwise arithmetic ------------------------------------------------

Vec4 Vec4::Add(Vec4 value1, Vec4 value2) {
    return Vec4(value1.x + value2.x, value1.y + value2.y, value1.z + value2.z, value1.w + value2.w);
}
// The by-value parameters are copies taken before the assignment, which is how `result` can alias
// an input; every out-parameter form below follows the same pattern.
void Vec4::Add(const Vec4& value1, const Vec4& value2, Vec4& result) { result = Add(value1, value2); }

Vec4 Vec4::Subtract(Vec4 value1, Vec4 value2) {
    return Vec4(value1.x - value2.x, value1.y - value2.y, value1.z - value2.z, value1.w - value2.w);
}
void Vec4::Subtract(const Vec4& value1, const Vec4& value2, Vec4& result) { result = Subtract(value1, value2); }

Vec4 Vec4::Multiply(Vec4 value1, Vec4 value2) {
    return Vec4(value1.x * value2.x, value1.y * value2.y, value1.z * value2.z, value1.w * value2.w);
}
void Vec4::Multiply(const Vec4& value1, const Vec4& value2, Vec4& result) { result = Multiply(value1, value2); }

Vec4 Vec4::Multiply(Vec4 value1, float scaleFactor) {
    return Vec4(value1.x * scaleFactor, value1.y * scaleFactor, value1.z * scaleFactor, value1.w * scaleFactor);
}
void Vec4::Multiply(const Vec4& value1, float scaleFactor, Vec4& result) { result = Multiply(value1, scaleFactor); }

Vec4 Vec4::Divide(Vec4 value1, Vec4 value2) {
    return Vec4(value1.x / value2.x, value1.y / value2.y, value1.z / value2.z, value1.w / value2.w);
}
void Vec4::Divide(const Vec4& value1, const Vec4& value2, Vec4& result) { result = Divide(value1, value2); }

Vec4 Vec4::Divide(Vec4 value1, float divider) {
    // A zero divider makes f infinite, so nonzero components become ±infinity and zero components
    // become NaN. For divider 4, f is 0.25 and (8, 4, 2, 0) becomes (2, 1, 0.5, 0). Results can
    // differ in the last bit from true division.
    const float f = 1.0f / divider;
    return Vec4(value1.x * f, value1.y * f, value1.z * f, value1.w * f);
}
void Vec4::Divide(const Vec4& value1, float divider, Vec4& result) { result = Divide(value1, divider); }

Vec4 Vec4::Negate(Vec4 value) { return Vec4(-value.x, -value.y, -value.z, -value.w); }
void Vec4::Negate(const Vec4& value, Vec4& result) { result = Negate(value); }

// ---- products, distances, normalisation ------------------------------------

float Vec4::Dot(Vec4 vector1, Vec4 vector2) {
    // The grouping ((xx + yy) + zz) + ww fixes the float rounding order, and regrouping could
    // change the last bits. For example, (1, 2, 3, 4) · (1, 1, 1, 1) = ((1 + 2) + 3) + 4 = 10.
    return ((vector1.x * vector2.x + vector1.y * vector2.y) + vector1.z * vector2.z) + vector1.w * vector2.w;
}
void Vec4::Dot(const Vec4& vector1, const Vec4& vector2, float& result) { result = Dot(vector1, vector2); }

// w first, then x, y and z.
float Vec4::DistanceSquared(Vec4 value1, Vec4 value2) {
    const float dx = value1.x - value2.x;
    const float dy = value1.y - value2.y;
    const float dz = value1.z - value2.z;
    const float dw = value1.w - value2.w;
    // For (1, 2, 3, 4) against zero, the sum runs 16, 17, 21, 30. This order differs from
    // LengthSquared, so DistanceSquared(v, Zero()) and v.LengthSquared() may differ in the last
    // bit.
    return ((dw * dw + dx * dx) + dy * dy) + dz * dz;
}
void Vec4::DistanceSquared(const Vec4& value1, const Vec4& value2, float& result) {
    result = DistanceSquared(value1, value2);
}

// Takes the square root of the squared distance, so the distance from (1, 2, 3, 4) to zero is
// sqrt(30), about 5.477.
float Vec4::Distance(Vec4 value1, Vec4 value2) { return Math::Sqrt(DistanceSquared(value1, value2)); }
void Vec4::Distance(const Vec4& value1, const Vec4& value2, float& result) { result = Distance(value1, value2); }

Vec4 Vec4::Normalize(Vec4 vector) {
    // `vector` is a by-value copy, so only the copy is scaled and the caller's argument is
    // unchanged.
    vector.Normalize();
    return vector;
}
void Vec4::Normalize(const Vec4& vector, Vec4& result) { result = Normalize(vector); }

// ---- componentwise MathHelper forms ----------------------------------------

Vec4 Vec4::Clamp(Vec4 value1, Vec4 min, Vec4 max) {
    return Vec4(MathHelper::Clamp(value1.x, min.x, max.x), MathHelper::Clamp(value1.y, min.y, max.y),
                MathHelper::Clamp(value1.z, min.z, max.z), MathHelper::Clamp(value1.w, min.w, max.w));
}
void Vec4::Clamp(const Vec4& value1, const Vec4& min, const Vec4& max, Vec4& result) {
    result = Clamp(value1, min, max);
}

Vec4 Vec4::Max(Vec4 value1, Vec4 value2) {
    return Vec4(MathHelper::Max(value1.x, value2.x), MathHelper::Max(value1.y, value2.y),
                MathHelper::Max(value1.z, value2.z), MathHelper::Max(value1.w, value2.w));
}
void Vec4::Max(const Vec4& value1, const Vec4& value2, Vec4& result) { result = Max(value1, value2); }

Vec4 Vec4::Min(Vec4 value1, Vec4 value2) {
    return Vec4(MathHelper::Min(value1.x, value2.x), MathHelper::Min(value1.y, value2.y),
                MathHelper::Min(value1.z, value2.z), MathHelper::Min(value1.w, value2.w));
}
void Vec4::Min(const Vec4& value1, const Vec4& value2, Vec4& result) { result = Min(value1, value2); }

Vec4 Vec4::Lerp(Vec4 value1, Vec4 value2, float amount) {
    return Vec4(MathHelper::Lerp(value1.x, value2.x, amount), MathHelper::Lerp(value1.y, value2.y, amount),
                MathHelper::Lerp(value1.z, value2.z, amount), MathHelper::Lerp(value1.w, value2.w, amount));
}
void Vec4::Lerp(const Vec4& value1, const Vec4& value2, float amount, Vec4& result) {
    result = Lerp(value1, value2, amount);
}

Vec4 Vec4::SmoothStep(Vec4 value1, Vec4 value2, float amount) {
    return Vec4(MathHelper::SmoothStep(value1.x, value2.x, amount), MathHelper::SmoothStep(value1.y, value2.y, amount),
                MathHelper::SmoothStep(value1.z, value2.z, amount),
                MathHelper::SmoothStep(value1.w, value2.w, amount));
}
void Vec4::SmoothStep(const Vec4& value1, const Vec4& value2, float amount, Vec4& result) {
    result = SmoothStep(value1, value2, amount);
}

Vec4 Vec4::Barycentric(Vec4 value1, Vec4 value2, Vec4 value3, float amount1, float amount2) {
    return Vec4(MathHelper::Barycentric(value1.x, value2.x, value3.x, amount1, amount2),
                MathHelper::Barycentric(value1.y, value2.y, value3.y, amount1, amount2),
                MathHelper::Barycentric(value1.z, value2.z, value3.z, amount1, amount2),
                MathHelper::Barycentric(value1.w, value2.w, value3.w, amount1, amount2));
}
void Vec4::Barycentric(const Vec4& value1, const Vec4& value2, const Vec4& value3, float amount1, float amount2,
                       Vec4& result) {
    result = Barycentric(value1, value2, value3, amount1, amount2);
}

Vec4 Vec4::CatmullRom(Vec4 value1, Vec4 value2, Vec4 value3, Vec4 value4, float amount) {
    return Vec4(MathHelper::CatmullRom(value1.x, value2.x, value3.x, value4.x, amount),
                MathHelper::CatmullRom(value1.y, value2.y, value3.y, value4.y, amount),
                MathHelper::CatmullRom(value1.z, value2.z, value3.z, value4.z, amount),
                MathHelper::CatmullRom(value1.w, value2.w, value3.w, value4.w, amount));
}
void Vec4::CatmullRom(const Vec4& value1, const Vec4& value2, const Vec4& value3, const Vec4& value4, float amount,
                      Vec4& result) {
    result = CatmullRom(value1, value2, value3, value4, amount);
}

Vec4 Vec4::Hermite(Vec4 value1, Vec4 tangent1, Vec4 value2, Vec4 tangent2, float amount) {
    return Vec4(MathHelper::Hermite(value1.x, tangent1.x, value2.x, tangent2.x, amount),
                MathHelper::Hermite(value1.y, tangent1.y, value2.y, tangent2.y, amount),
                MathHelper::Hermite(value1.z, tangent1.z, value2.z, tangent2.z, amount),
                MathHelper::Hermite(value1.w, tangent1.w, value2.w, tangent2.w, amount));
}
void Vec4::Hermite(const Vec4& value1, const Vec4& tangent1, const Vec4& value2, const Vec4& tangent2, float amount,
                   Vec4& result) {
    result = Hermite(value1, tangent1, value2, tangent2, amount);
}

// ---- operators ---------------------------------------------------------------

Vec4 operator+(Vec4 value1, Vec4 value2) { return Vec4::Add(value1, value2); }
Vec4 operator-(Vec4 value1, Vec4 value2) { return Vec4::Subtract(value1, value2); }
Vec4 operator-(Vec4 value) { return Vec4::Negate(value); }
Vec4 operator*(Vec4 value1, Vec4 value2) { return Vec4::Multiply(value1, value2); }
Vec4 operator*(Vec4 value1, float scaleFactor) { return Vec4::Multiply(value1, scaleFactor); }
// Forwards to the same Multiply as `v * s`, so 2 * v and v * 2 give identical results.
Vec4 operator*(float scaleFactor, Vec4 value1) { return Vec4::Multiply(value1, scaleFactor); }
Vec4 operator/(Vec4 value1, Vec4 value2) { return Vec4::Divide(value1, value2); }
Vec4 operator/(Vec4 value1, float divider) { return Vec4::Divide(value1, divider); }
// Equality is exact float comparison per component, so any NaN component makes a vector unequal
// even to itself, and 0.0 equals -0.0.
bool operator==(Vec4 value1, Vec4 value2) { return value1.Equals(value2); }
bool operator!=(Vec4 value1, Vec4 value2) { return !value1.Equals(value2); }

// ---- instance operations -----------------------------------------------------

float Vec4::LengthSquared() const { return ((x * x + y * y) + z * z) + w * w; }

// LengthSquared is summed in float, then widened to double for the root and narrowed back. For (1,
// 2, 2, 4), 1 + 4 + 4 + 16 = 25, which gives 5.
float Vec4::Length() const { return static_cast<float>(Math::Sqrt(static_cast<double>(LengthSquared()))); }

void Vec4::Normalize() {
    // The length is computed once before any component changes, so all four components share one
    // factor. For (0, 3, 0, 4), the length is 5 and f is 0.2, giving (0, 0.6, 0, 0.8).
    const float f = 1.0f / Length();
    x = x * f;
    y = y * f;
    z = z * f;
    w = w * f;
}

// Short-circuits from w, then x, y and z, using the same exact float comparison as the operators.
bool Vec4::Equals(const Vec4& other) const { return w == other.w && x == other.x && y == other.y && z == other.z; }

bool Vec4::Equals(const std::any& obj) const {
    // The pointer form of any_cast yields null when `obj` is empty or holds a different type, so
    // those cases return false instead of throwing.
    const Vec4* other = std::any_cast<Vec4>(&obj);
    return other != nullptr && Equals(*other);
}

// Equal vectors give equal sums and so equal hashes. Vectors with the same sum collide, for
// example (1, 0, 0, 0) and (0, 1, 0, 0).
int32_t Vec4::GetHashCode() const { return ToInt32(((w + x) + y) + z); }

std::string Vec4::ToString() const {
    // Prints X, Y, Z, W in that order, even though Equals and GetHashCode start from w.
    return "{X:" + FormatFloat(x) + " Y:" + FormatFloat(y) + " Z:" + FormatFloat(z) + " W:" + FormatFloat(w) + "}";
}
