/*
 * Implements the Vec2 static helpers, the instance methods, and the Vec2 overloads of Math and
 * Lerp. The arithmetic helpers forward to the friend operators in Vec2.h, and the interpolation
 * helpers run MathHelper's scalar functions once per axis. Most helpers come in pairs: a by-value
 * form that does the work, and a form that writes its answer into `result`. LengthOf is the one
 * place that takes a root, and Length and every Normalize variant go through it. The only shared
 * state is the constant vectors declared in the header.
 */
#include "math/Vec2.h"

#include <bit>

#include "math/FloatText.h"
#include "math/Lerp.h"
#include "math/Math.h"
#include "math/MathHelper.h"

namespace {

// x*x + y*y in float, then the square root in double, narrowed.
float LengthOf(float x, float y) { return Math::Sqrt(x * x + y * y); }

}  // namespace

// --- static helpers --------------------------------------------------------

Vec2 Vec2::Add(Vec2 value1, Vec2 value2) { return value1 + value2; }
// Each writing form computes the whole value before it assigns to result, so passing one object as
// both an input and the result gives the same answer as the returning form.
void Vec2::Add(const Vec2& value1, const Vec2& value2, Vec2& result) { result = value1 + value2; }
Vec2 Vec2::Subtract(Vec2 value1, Vec2 value2) { return value1 - value2; }
void Vec2::Subtract(const Vec2& value1, const Vec2& value2, Vec2& result) { result = value1 - value2; }
Vec2 Vec2::Multiply(Vec2 value1, Vec2 value2) { return value1 * value2; }
void Vec2::Multiply(const Vec2& value1, const Vec2& value2, Vec2& result) { result = value1 * value2; }
Vec2 Vec2::Multiply(Vec2 value1, float scaleFactor) { return value1 * scaleFactor; }
void Vec2::Multiply(const Vec2& value1, float scaleFactor, Vec2& result) { result = value1 * scaleFactor; }
Vec2 Vec2::Divide(Vec2 value1, Vec2 value2) { return value1 / value2; }
void Vec2::Divide(const Vec2& value1, const Vec2& value2, Vec2& result) { result = value1 / value2; }
Vec2 Vec2::Divide(Vec2 value1, float divider) { return value1 / divider; }
void Vec2::Divide(const Vec2& value1, float divider, Vec2& result) { result = value1 / divider; }
Vec2 Vec2::Negate(Vec2 value) { return -value; }
void Vec2::Negate(const Vec2& value, Vec2& result) { result = -value; }

Vec2 Vec2::Max(Vec2 value1, Vec2 value2) {
    // A component of value1 is kept only when it is strictly greater, so ties and any comparison
    // with NaN take value2: Max((1,NaN),(0,5)) gives (1,5).
    return Vec2(value1.x > value2.x ? value1.x : value2.x, value1.y > value2.y ? value1.y : value2.y);
}
void Vec2::Max(const Vec2& value1, const Vec2& value2, Vec2& result) { result = Max(Vec2(value1), Vec2(value2)); }

Vec2 Vec2::Min(Vec2 value1, Vec2 value2) {
    // The component of value1 wins only when value2's is strictly greater, so ties and NaN again
    // take value2: Min((3,NaN),(4,2)) gives (3,2).
    return Vec2(value2.x > value1.x ? value1.x : value2.x, value2.y > value1.y ? value1.y : value2.y);
}
void Vec2::Min(const Vec2& value1, const Vec2& value2, Vec2& result) { result = Min(Vec2(value1), Vec2(value2)); }

Vec2 Vec2::Clamp(Vec2 value1, Vec2 min, Vec2 max) {
    // Each axis is clamped on its own through MathHelper::Clamp, and min is not checked against
    // max here.
    return Vec2(MathHelper::Clamp(value1.x, min.x, max.x), MathHelper::Clamp(value1.y, min.y, max.y));
}
void Vec2::Clamp(const Vec2& value1, const Vec2& min, const Vec2& max, Vec2& result) {
    result = Clamp(Vec2(value1), Vec2(min), Vec2(max));
}

Vec2 Vec2::Barycentric(Vec2 value1, Vec2 value2, Vec2 value3, float amount1, float amount2) {
    // From here to SmoothStep, each helper calls the scalar MathHelper function on the x
    // components and then on the y components, with the same weights both times.
    return Vec2(MathHelper::Barycentric(value1.x, value2.x, value3.x, amount1, amount2),
                MathHelper::Barycentric(value1.y, value2.y, value3.y, amount1, amount2));
}
void Vec2::Barycentric(const Vec2& value1, const Vec2& value2, const Vec2& value3, float amount1, float amount2,
                       Vec2& result) {
    result = Barycentric(Vec2(value1), Vec2(value2), Vec2(value3), amount1, amount2);
}

Vec2 Vec2::CatmullRom(Vec2 value1, Vec2 value2, Vec2 value3, Vec2 value4, float amount) {
    return Vec2(MathHelper::CatmullRom(value1.x, value2.x, value3.x, value4.x, amount),
                MathHelper::CatmullRom(value1.y, value2.y, value3.y, value4.y, amount));
}
void Vec2::CatmullRom(const Vec2& value1, const Vec2& value2, const Vec2& value3, const Vec2& value4, float amount,
                      Vec2& result) {
    result = CatmullRom(Vec2(value1), Vec2(value2), Vec2(value3), Vec2(value4), amount);
}

Vec2 Vec2::Hermite(Vec2 value1, Vec2 tangent1, Vec2 value2, Vec2 tangent2, float amount) {
    return Vec2(MathHelper::Hermite(value1.x, tangent1.x, value2.x, tangent2.x, amount),
                MathHelper::Hermite(value1.y, tangent1.y, value2.y, tangent2.y, amount));
}
void Vec2::Hermite(const Vec2& value1, const Vec2& tangent1, const Vec2& value2, const Vec2& tangent2, float amount,
                   Vec2& result) {
    result = Hermite(Vec2(value1), Vec2(tangent1), Vec2(value2), Vec2(tangent2), amount);
}

Vec2 Vec2::SmoothStep(Vec2 value1, Vec2 value2, float amount) {
    return Vec2(MathHelper::SmoothStep(value1.x, value2.x, amount), MathHelper::SmoothStep(value1.y, value2.y, amount));
}
void Vec2::SmoothStep(const Vec2& value1, const Vec2& value2, float amount, Vec2& result) {
    result = SmoothStep(Vec2(value1), Vec2(value2), amount);
}

// This form moves a fixed distance, not a fraction of the way: from (0,0) towards (10,0) with
// amount 0.5 it returns (0.5,0).
Vec2 Vec2::LerpBetween(Vec2 value1, Vec2 value2, float amount) { return Lerp::Value(value1, value2, amount); }
void Vec2::LerpBetween(const Vec2& value1, const Vec2& value2, float amount, Vec2& result) {
    result = Vec2(MathHelper::Lerp(value1.x, value2.x, amount), MathHelper::Lerp(value1.y, value2.y, amount));
}

float Vec2::DistanceSquared(Vec2 value1, Vec2 value2) {
    const float dx = value1.x - value2.x;
    const float dy = value1.y - value2.y;
    return dx * dx + dy * dy;
}
void Vec2::DistanceSquared(const Vec2& value1, const Vec2& value2, float& result) {
    result = DistanceSquared(Vec2(value1), Vec2(value2));
}
float Vec2::Distance(Vec2 value1, Vec2 value2) { return Math::Sqrt(DistanceSquared(value1, value2)); }
void Vec2::Distance(const Vec2& value1, const Vec2& value2, float& result) {
    result = Distance(Vec2(value1), Vec2(value2));
}

float Vec2::Dot(Vec2 value1, Vec2 value2) { return value1.x * value2.x + value1.y * value2.y; }
void Vec2::Dot(const Vec2& value1, const Vec2& value2, float& result) { result = Dot(Vec2(value1), Vec2(value2)); }

Vec2 Vec2::Normalize(Vec2 value) {
    const float length = LengthOf(value.x, value.y);
    // The zero test looks at the float sum of squares, which underflows for tiny inputs: (1e-30,0)
    // squares to 0, so this form returns it unchanged instead of scaling it.
    if (length == 0.0f) return value;
    const float q = 1.0f / length;
    return Vec2(value.x * q, value.y * q);
}
void Vec2::Normalize(const Vec2& value, Vec2& result) {
    const float length = LengthOf(value.x, value.y);
    if (length == 0.0f) {
        // For the same (1e-30,0) input, this form writes (0,0).
        result = Zero();
        return;
    }
    const float q = 1.0f / length;
    result = Vec2(value.x * q, value.y * q);
}

Vec2 Vec2::Reflect(Vec2 vector, Vec2 normal) {
    // d is twice the dot product. With unit normal (0,1), vector (1,-1) gives d = -2 and the
    // result (1,1). If the normal's length is not 1, the removed part is scaled by its squared
    // length.
    const float d = (vector.x * normal.x + vector.y * normal.y) * 2.0f;
    return Vec2(vector.x - normal.x * d, vector.y - normal.y * d);
}
void Vec2::Reflect(const Vec2& vector, const Vec2& normal, Vec2& result) {
    result = Reflect(Vec2(vector), Vec2(normal));
}

// --- instance operations ---------------------------------------------------

float Vec2::Length() const { return LengthOf(x, y); }
float Vec2::LengthSquared() const { return x * x + y * y; }

void Vec2::Normalize() {
    const float length = LengthOf(x, y);
    // As in the returning static form, a vector whose squared length is 0 in float, including one
    // that underflows, keeps its components.
    if (length == 0.0f) return;
    const float q = 1.0f / length;
    x = x * q;
    y = y * q;
}

Vec2 Vec2::get_normalized() const {
    Vec2 result;
    // This goes through the writing form of Normalize, so a vector of length 0 comes back as Zero
    // and not as its own components.
    Normalize(*this, result);
    return result;
}

Vec2 Vec2::Rotate(float angle, Vec2 origin) const {
    const float c = Math::Cos(angle);
    const float s = Math::Sin(angle);
    const float dx = x - origin.x;
    const float dy = y - origin.y;
    // The point is moved so that origin sits at (0,0), rotated by the matrix [c -s; s c], and
    // moved back. For example, (2,1) rotated about (1,1) by pi/2 gives roughly (1,2).
    return Vec2((dx * c - dy * s) + origin.x, (dx * s + dy * c) + origin.y);
}

bool Vec2::Equals(const std::any& obj) const noexcept {
    // any_cast on a pointer yields null unless obj holds exactly a Vec2, so an empty any or a
    // value of another type compares unequal.
    const Vec2* other = std::any_cast<Vec2>(&obj);
    return other != nullptr && Equals(*other);
}

int32_t Vec2::GetHashCode() const noexcept {
    // The two bit patterns are added as unsigned values, so the sum wraps modulo 2^32. Swapping x
    // and y gives the same hash.
    return static_cast<int32_t>(std::bit_cast<uint32_t>(x) + std::bit_cast<uint32_t>(y));
}

std::string Vec2::ToString() const {
    // The format is fetched once, so both components use the same locale settings.
    const NumberFormat format = NumberFormat::Current();
    return "{x:" + FormatFloat(x, format) + " y:" + FormatFloat(y, format) + "}";
}

// --- Math on Vec2 ----------------------------------------------------------

float Math::Atan2(Vec2 pVec) { return Atan2(pVec.y, pVec.x); }

Vec2 Math::Rotate(Vec2 pPosition, Vec2 pOrigin, float pDegrees) {
    // This is the same rotation as Vec2::Rotate, but the angle arrives in degrees and is converted
    // first: 90 degrees turns (1,0) about (0,0) to roughly (0,1).
    const float r = DegToRad(pDegrees);
    const float s = Sin(r);
    const float c = Cos(r);
    const float dx = pPosition.x - pOrigin.x;
    const float dy = pPosition.y - pOrigin.y;
    return Vec2((dx * c - dy * s) + pOrigin.x, (dx * s + dy * c) + pOrigin.y);
}

Vec2 Math::Rotate(Vec2 pPosition, float pDegrees) {
    const float r = DegToRad(pDegrees);
    const float s = Sin(r);
    const float c = Cos(r);
    // The rotation is about (0,0), so there is no translation step.
    return Vec2(pPosition.x * c - pPosition.y * s, pPosition.x * s + pPosition.y * c);
}

Vec2 Math::Round(Vec2 pVec) {
    return Vec2(static_cast<float>(Round(pVec.x)), static_cast<float>(Round(pVec.y)));
}

// One snap size is used for both axes; the overload below takes a separate size per axis.
Vec2 Math::Snap(Vec2 pPosition, float pSnap) { return Vec2(Snap(pPosition.x, pSnap), Snap(pPosition.y, pSnap)); }

Vec2 Math::Snap(Vec2 pPosition, float xSnap, float ySnap) {
    return Vec2(Snap(pPosition.x, xSnap), Snap(pPosition.y, ySnap));
}

// --- Lerp on Vec2 ----------------------------------------------------------

Vec2 Lerp::Value(Vec2 current, Vec2 to, float amount) {
    Vec2 d = to - current;
    // Within 1e-4 of the target it jumps straight to the target, which also keeps Normalize from
    // acting on a near-zero difference.
    if (d.Length() < 1e-4f) return to;
    d.Normalize();
    // d now has length 1, so amount is the distance covered in this call.
    Vec2 r = current + d * amount;
    // These checks stop each component at the target when the step would pass it. From (0,0)
    // towards (3,4) with amount 10, r is (6,8) and is clamped to (3,4). A negative amount moves
    // away from the target and is never clamped.
    if (to.x > current.x && r.x > to.x) r.x = to.x;
    if (current.x > to.x && to.x > r.x) r.x = to.x;
    if (to.y > current.y && r.y > to.y) r.y = to.y;
    if (current.y > to.y && to.y > r.y) r.y = to.y;
    return r;
}

Vec2 Lerp::ValueSmooth(Vec2 pCurrent, Vec2 pTo, float pAmount, float pSnap) {
    // This moves the fraction pAmount of the remaining difference, so repeated calls close in on
    // pTo geometrically.
    const Vec2 d = pTo - pCurrent;
    const Vec2 s = d * pAmount;
    const Vec2 x = pCurrent + s;
    // It snaps only when the new point is strictly closer than pSnap. From 0 towards 10 on x with
    // pAmount 0.5, the point 5 is 5 away, so pSnap 6 returns pTo and pSnap 5 returns 5.
    return pSnap > (x - pTo).Length() ? pTo : x;
}
