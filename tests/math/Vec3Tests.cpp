/*
 * Pins the exact float results of Vec3: constants, constructors, normalisation, sums, cross
 * product, reflection, arithmetic, component-wise interpolation, Lerp stepping, equality, hashing
 * and text. Each check compares bits, so the order in which components are summed and whether
 * division uses a reciprocal are part of what is tested. Result forms are also called with the
 * output aliasing an input, showing they read all inputs before writing. Several cases mark where
 * Vec3 differs from Vec2: zero normalises to NaN, Lerp::Value near the target keeps the current
 * value, Max and Min pass NaN from either side, and text uses upper-case letters.
 */
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "math/Lerp.h"
#include "math/MathHelper.h"
#include "math/Vec2.h"
#include "math/Vec3.h"
#include "math/Vec4.h"
#include "tests/math/LocaleGuard.h"
#include "tests/support/Bits.h"

namespace {

constexpr float fnan = std::numeric_limits<float>::quiet_NaN();
constexpr float finf = std::numeric_limits<float>::infinity();
// The value that hashes fall to when the float sum is NaN or outside int32.
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();

// Evaluates the actual expression once and compares each component's bits, so -0, +0 and NaN are
// told apart; the cast lets integer literals stand for floats.
#define EXPECT_VEC3_BITS(ex, ey, ez, actual)    \
    do {                                        \
        const Vec3 v_ = (actual);               \
        EXPECT_BITS(static_cast<float>(ex), v_.x); \
        EXPECT_BITS(static_cast<float>(ey), v_.y); \
        EXPECT_BITS(static_cast<float>(ez), v_.z); \
    } while (0)

// Constants are usable in constant expressions: no start-up order to mind.
static_assert(Vec3::Forward().z == -1.0f);
static_assert(Vec3().x == 0.0f && Vec3().y == 0.0f && Vec3().z == 0.0f);
// The Vec2-plus-z constructor is checked at compile time as well.
static_assert(Vec3(Vec2(1.0f, 0.0f), 5.0f).z == 5.0f);

TEST(Vec3, ConstantsAndConstructors) {
    struct Case {
        const char* name;
        Vec3 value;
        float x, y, z;
    };
    // Forward is -Z and Backward +Z, Up +Y and Right +X. Each row checks one constant or
    // constructor, bit for bit, under its name.
    const Case cases[] = {
        {"Zero", Vec3::Zero(), 0, 0, 0},        {"One", Vec3::One(), 1, 1, 1},
        {"UnitX", Vec3::UnitX(), 1, 0, 0},      {"UnitY", Vec3::UnitY(), 0, 1, 0},
        {"UnitZ", Vec3::UnitZ(), 0, 0, 1},      {"Up", Vec3::Up(), 0, 1, 0},
        {"Down", Vec3::Down(), 0, -1, 0},       {"Right", Vec3::Right(), 1, 0, 0},
        {"Left", Vec3::Left(), -1, 0, 0},       {"Forward", Vec3::Forward(), 0, 0, -1},
        {"Backward", Vec3::Backward(), 0, 0, 1}, {"default", Vec3(), 0, 0, 0},
        {"(float)", Vec3(2.0f), 2, 2, 2},        {"(Vec2, float)", Vec3(Vec2(1.0f, 0.0f), 5.0f), 1, 0, 5},
        {"(x, y, z)", Vec3(-1.5f, 0.25f, 7.0f), -1.5f, 0.25f, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_VEC3_BITS(c.x, c.y, c.z, c.value);
    }
    // A returned constant is a copy.
    Vec3 up = Vec3::Up();
    up.y = 5.0f;
    EXPECT_BITS(5.0f, up.y);
    // Changing the copy leaves the constant untouched.
    EXPECT_BITS(1.0f, Vec3::Up().y);
}

TEST(Vec3, NormaliseScalesByTheFloatReciprocalInEveryForm) {
    const Vec3 v(1.0f, 2.0f, 2.0f);
    // (1,2,2) has length 3, so each component is multiplied by the float 1/3 = 0.33333334, and 2 ×
    // that rounds to 0.6666667.
    const float third = 0.33333334f;
    const float twoThirds = 0.6666667f;
    EXPECT_VEC3_BITS(third, twoThirds, twoThirds, Vec3::Normalize(v));
    // Starts at 9 so an unwritten result would show.
    Vec3 result(9.0f);
    Vec3::Normalize(v, result);
    EXPECT_VEC3_BITS(third, twoThirds, twoThirds, result);
    Vec3 inPlace = v;
    inPlace.Normalize();
    EXPECT_VEC3_BITS(third, twoThirds, twoThirds, inPlace);
    Vec3 aliased = v;
    // The result form with the output aliasing its input.
    Vec3::Normalize(aliased, aliased);
    EXPECT_VEC3_BITS(third, twoThirds, twoThirds, aliased);
}

TEST(Vec3, NormalisingZeroGivesNaNInEveryForm) {
    // Unlike Vec2 there is no zero-length test: 1/0 is inf and 0 × inf is NaN in every component,
    // for +0 and -0 alike.
    for (const Vec3 v : {Vec3::Zero(), Vec3(-0.0f, 0.0f, 0.0f)}) {
        const Vec3 returned = Vec3::Normalize(v);
        Vec3 written;
        Vec3::Normalize(v, written);
        Vec3 inPlace = v;
        inPlace.Normalize();
        for (const Vec3& r : {returned, written, inPlace}) {
            EXPECT_TRUE(std::isnan(r.x) && std::isnan(r.y) && std::isnan(r.z)) << r.x << " " << r.y << " " << r.z;
        }
    }
    // An infinite length scales by 0: the infinite component becomes NaN.
    const Vec3 infinite = Vec3::Normalize(Vec3(finf, 2.0f, -1.0f));
    // The infinite length gives reciprocal 0, so inf × 0 is NaN, 2 × 0 is 0 and -1 × 0 is -0.
    EXPECT_TRUE(std::isnan(infinite.x));
    EXPECT_BITS(0.0f, infinite.y);
    EXPECT_BITS(-0.0f, infinite.z);
}

TEST(Vec3, LengthDistanceAndDotSumLeftToRight) {
    EXPECT_BITS(3.0f, Vec3(1.0f, 2.0f, 2.0f).Length());
    EXPECT_BITS(9.0f, Vec3(1.0f, 2.0f, -2.0f).LengthSquared());
    EXPECT_BITS(0.0f, Vec3::Zero().Length());
    // Compared against std::sqrt in float, bit for bit.
    EXPECT_BITS(std::sqrt(3.0f), Vec3::One().Length());
    // The difference is (3,4,0), giving distance 5 and squared distance 25; the dot product is 4 +
    // 10 + 18 = 32.
    EXPECT_BITS(5.0f, Vec3::Distance(Vec3(1.0f, 2.0f, 3.0f), Vec3(4.0f, 6.0f, 3.0f)));
    EXPECT_BITS(25.0f, Vec3::DistanceSquared(Vec3(1.0f, 2.0f, 3.0f), Vec3(4.0f, 6.0f, 3.0f)));
    EXPECT_BITS(32.0f, Vec3::Dot(Vec3(1.0f, 2.0f, 3.0f), Vec3(4.0f, 5.0f, 6.0f)));

    // (1 + 1e8) rounds to 1e8 before -1e8 is added: grouped left to right the
    // sum is 0, grouped the other way it would be 1.
    const Vec3 skewed(1.0f, 1e8f, -1e8f);
    // Float spacing near 1e8 is 8, so the 1 added first is lost.
    EXPECT_BITS(0.0f, Vec3::Dot(skewed, Vec3::One()));
    const Vec3 squares(1.0f, 1e4f, 1e4f);  // 1 + 1e8 + 1e8
    // 1 + 1e8 rounds to 1e8, and adding 1e8 gives 2e8. The squared distance to zero must give the
    // same bits.
    EXPECT_BITS(2e8f, squares.LengthSquared());
    EXPECT_BITS(2e8f, Vec3::DistanceSquared(squares, Vec3::Zero()));

    // Starts at -1 so a form that left the output alone would fail.
    float out = -1.0f;
    Vec3::Dot(skewed, Vec3::One(), out);
    EXPECT_BITS(0.0f, out);
    Vec3::Distance(Vec3(1.0f, 2.0f, 3.0f), Vec3(4.0f, 6.0f, 3.0f), out);
    EXPECT_BITS(5.0f, out);
    Vec3::DistanceSquared(Vec3(1.0f, 2.0f, 3.0f), Vec3(4.0f, 6.0f, 3.0f), out);
    EXPECT_BITS(25.0f, out);
}

TEST(Vec3, CrossProductIsRightHanded) {
    // Right × Up gives Backward (+Z), the right-handed rule, and swapping the operands gives -Z.
    // (1,2,3)×(4,5,6) = (2·6−3·5, 3·4−1·6, 1·5−2·4) = (-3, 6, -3).
    EXPECT_VEC3_BITS(0, 0, 1, Vec3::Cross(Vec3::Right(), Vec3::Up()));
    EXPECT_VEC3_BITS(0, 0, -1, Vec3::Cross(Vec3::Up(), Vec3::Right()));
    EXPECT_VEC3_BITS(1, 0, 0, Vec3::Cross(Vec3::Up(), Vec3::Backward()));
    EXPECT_VEC3_BITS(0, 0, 0, Vec3::Cross(Vec3(1.0f, 2.0f, 3.0f), Vec3(1.0f, 2.0f, 3.0f)));
    EXPECT_VEC3_BITS(-3, 6, -3, Vec3::Cross(Vec3(1.0f, 2.0f, 3.0f), Vec3(4.0f, 5.0f, 6.0f)));

    // The result form may write into either of its inputs.
    Vec3 a(1.0f, 2.0f, 3.0f);
    Vec3 b(4.0f, 5.0f, 6.0f);
    // Writing x into a must not disturb the a.x that y and z still need; the same holds for b in
    // the next call.
    Vec3::Cross(a, b, a);
    EXPECT_VEC3_BITS(-3, 6, -3, a);
    a = Vec3(1.0f, 2.0f, 3.0f);
    Vec3::Cross(a, b, b);
    EXPECT_VEC3_BITS(-3, 6, -3, b);
}

TEST(Vec3, ReflectUsesTheNormalAsGiven) {
    // dot((1,-1,0), Up) = -1, so v − 2·(−1)·Up = (1,1,0).
    EXPECT_VEC3_BITS(1, 1, 0, Vec3::Reflect(Vec3(1.0f, -1.0f, 0.0f), Vec3::Up()));
    // A normal of length 2 scales the correction by 4: d = -2 * 2 = -4.
    EXPECT_VEC3_BITS(1, 7, 0, Vec3::Reflect(Vec3(1.0f, -1.0f, 0.0f), Vec3(0.0f, 2.0f, 0.0f)));
    Vec3 v(1.0f, -1.0f, 0.0f);
    Vec3::Reflect(v, Vec3::Up(), v);
    EXPECT_VEC3_BITS(1, 1, 0, v);
}

TEST(Vec3, DivisionByAFloatMultipliesByItsReciprocal) {
    // 1/4 is exact, so these match true division.
    EXPECT_VEC3_BITS(0.25f, 0.5f, 0.75f, Vec3::Divide(Vec3(1.0f, 2.0f, 3.0f), 4.0f));
    // 5 / 3 and 5 × (1/3) round differently in float.
    const float third = 1.0f / 3.0f;
    // ASSERT ends the test if these two came out equal, since the lines below could then not tell
    // division from multiplying by the reciprocal.
    ASSERT_NE(Bits(5.0f / 3.0f), Bits(5.0f * third));
    // 5 × 0.33333334 rounds to 1.66666675, where 5/3 gives 1.6666666.
    EXPECT_VEC3_BITS(1.66666675f, 1.66666675f, 1.66666675f, Vec3(5.0f) / 3.0f);
    Vec3 written(5.0f);
    Vec3::Divide(written, 3.0f, written);
    EXPECT_VEC3_BITS(1.66666675f, 1.66666675f, 1.66666675f, written);

    // The reciprocal is inf: 0 × inf is NaN, 1 × inf is inf and -2 × inf is -inf.
    const Vec3 byZero = Vec3(0.0f, 1.0f, -2.0f) / 0.0f;
    EXPECT_TRUE(std::isnan(byZero.x));
    EXPECT_BITS(finf, byZero.y);
    EXPECT_BITS(-finf, byZero.z);
    // Vector by vector divides each pair: 1/2, 1/0 = inf and 6/-3 = -2.
    EXPECT_VEC3_BITS(0.5f, finf, -2.0f, Vec3(1.0f, 1.0f, 6.0f) / Vec3(2.0f, 0.0f, -3.0f));
}

TEST(Vec3, ArithmeticOperatorsAndTheirResultForms) {
    const Vec3 a(1.0f, -2.0f, 3.0f);
    const Vec3 b(4.0f, 0.5f, -1.0f);
    EXPECT_VEC3_BITS(5, -1.5f, 2, a + b);
    EXPECT_VEC3_BITS(-3, -2.5f, 4, a - b);
    EXPECT_VEC3_BITS(4, -1, -3, a * b);
    EXPECT_VEC3_BITS(2, -4, 6, a * 2.0f);
    EXPECT_VEC3_BITS(2, -4, 6, 2.0f * a);
    EXPECT_VEC3_BITS(-1, 2, -3, -a);
    // Negation flips the sign bit, so zero gives three negative zeros.
    EXPECT_VEC3_BITS(-0.0f, -0.0f, -0.0f, -Vec3::Zero());
    EXPECT_VEC3_BITS(-0.0f, -0.0f, -0.0f, Vec3::Negate(Vec3::Zero()));

    Vec3 r(a);
    // r is an input and the output in each call below.
    Vec3::Add(r, b, r);
    EXPECT_VEC3_BITS(5, -1.5f, 2, r);
    r = a;
    Vec3::Subtract(r, b, r);
    EXPECT_VEC3_BITS(-3, -2.5f, 4, r);
    r = a;
    Vec3::Multiply(r, b, r);
    EXPECT_VEC3_BITS(4, -1, -3, r);
    r = a;
    Vec3::Multiply(r, 2.0f, r);
    EXPECT_VEC3_BITS(2, -4, 6, r);
    r = b;
    // Divide(a, r, r) with r = b reads b before overwriting it: 1/4, -2/0.5 and 3/-1.
    Vec3::Divide(a, r, r);
    EXPECT_VEC3_BITS(0.25f, -4, -3, r);
    r = a;
    Vec3::Negate(r, r);
    EXPECT_VEC3_BITS(-1, 2, -3, r);
}

TEST(Vec3, MaxAndMinGiveNaNWhereEitherInputIsNaN) {
    // The z component has NaN in the first argument and still gives NaN, unlike Vec2 where the
    // second argument would win.
    EXPECT_VEC3_BITS(2, 5, fnan, Vec3::Max(Vec3(1.0f, 5.0f, fnan), Vec3(2.0f, 3.0f, 0.0f)));
    EXPECT_VEC3_BITS(1, 3, fnan, Vec3::Min(Vec3(1.0f, 5.0f, fnan), Vec3(2.0f, 3.0f, 0.0f)));
    // NaN only in the second argument also comes through. The z component compares 0 with -0 as
    // equal and takes the second.
    const Vec3 fromSecond = Vec3::Max(Vec3(0.0f, 0.0f, 0.0f), Vec3(fnan, fnan, -0.0f));
    EXPECT_TRUE(std::isnan(fromSecond.x) && std::isnan(fromSecond.y));
    EXPECT_BITS(-0.0f, fromSecond.z);  // equal arguments give the second
    // Min of -0 and +0 likewise gives the second, +0.
    EXPECT_BITS(0.0f, Vec3::Min(Vec3(-0.0f), Vec3(0.0f)).x);

    Vec3 r(1.0f, 5.0f, 7.0f);
    // Output aliasing the first input.
    Vec3::Max(r, Vec3(2.0f, 3.0f, 9.0f), r);
    EXPECT_VEC3_BITS(2, 5, 9, r);
    r = Vec3(1.0f, 5.0f, 7.0f);
    Vec3::Min(r, Vec3(2.0f, 3.0f, 9.0f), r);
    EXPECT_VEC3_BITS(1, 3, 7, r);
}

// Every component goes through the scalar MathHelper function with its own
// components (distinct per axis, so a crossed wire shows).
TEST(Vec3, InterpolationAppliesMathHelperPerComponent) {
    const Vec3 p1(0.0f, 1.0f, -3.0f);
    const Vec3 p2(10.0f, -2.0f, 0.5f);
    const Vec3 p3(4.0f, 8.0f, 2.0f);
    const Vec3 p4(-1.0f, 3.0f, 6.0f);
    const float a = 0.3f;
    // Names each check in the failure trace and compares all three components by bits.
    auto check = [](const char* name, const Vec3& v, float ex, float ey, float ez) {
        SCOPED_TRACE(name);
        EXPECT_VEC3_BITS(ex, ey, ez, v);
    };
    check("Lerp", Vec3::Lerp(p1, p2, a), MathHelper::Lerp(0.0f, 10.0f, a), MathHelper::Lerp(1.0f, -2.0f, a),
          MathHelper::Lerp(-3.0f, 0.5f, a));
    check("SmoothStep", Vec3::SmoothStep(p1, p2, a), MathHelper::SmoothStep(0.0f, 10.0f, a),
          MathHelper::SmoothStep(1.0f, -2.0f, a), MathHelper::SmoothStep(-3.0f, 0.5f, a));
    check("Barycentric", Vec3::Barycentric(p1, p2, p3, a, 0.6f), MathHelper::Barycentric(0.0f, 10.0f, 4.0f, a, 0.6f),
          MathHelper::Barycentric(1.0f, -2.0f, 8.0f, a, 0.6f), MathHelper::Barycentric(-3.0f, 0.5f, 2.0f, a, 0.6f));
    check("CatmullRom", Vec3::CatmullRom(p1, p2, p3, p4, a), MathHelper::CatmullRom(0.0f, 10.0f, 4.0f, -1.0f, a),
          MathHelper::CatmullRom(1.0f, -2.0f, 8.0f, 3.0f, a), MathHelper::CatmullRom(-3.0f, 0.5f, 2.0f, 6.0f, a));
    check("Hermite", Vec3::Hermite(p1, p2, p3, p4, a), MathHelper::Hermite(0.0f, 10.0f, 4.0f, -1.0f, a),
          MathHelper::Hermite(1.0f, -2.0f, 8.0f, 3.0f, a), MathHelper::Hermite(-3.0f, 0.5f, 2.0f, 6.0f, a));
    // The y component has min 1 above max -2; the expectation leaves that case to the scalar
    // MathHelper::Clamp.
    check("Clamp", Vec3::Clamp(Vec3(5.0f, -7.0f, 0.25f), p1, p2), MathHelper::Clamp(5.0f, 0.0f, 10.0f),
          MathHelper::Clamp(-7.0f, 1.0f, -2.0f), MathHelper::Clamp(0.25f, -3.0f, 0.5f));

    // Known values, and the result forms with an aliased output.
    check("SmoothStep 0.25", Vec3::SmoothStep(Vec3::Zero(), Vec3(10.0f), 0.25f), 1.5625f, 1.5625f, 1.5625f);
    // Catmull-Rom through evenly spaced 0, 1, 2, 3 is linear between the middle points, so 0.5
    // gives 1.5.
    check("CatmullRom 0.5", Vec3::CatmullRom(Vec3(0.0f), Vec3(1.0f), Vec3(2.0f), Vec3(3.0f), 0.5f), 1.5f, 1.5f,
          1.5f);
    // The arguments are value, tangent, value, tangent: amount 0 gives p1, and amount 1 (next
    // line) gives p3, whatever the tangents p2 and p4.
    check("Hermite at 0", Vec3::Hermite(p1, p2, p3, p4, 0.0f), 0, 1, -3);
    check("Hermite at 1", Vec3::Hermite(p1, p2, p3, p4, 1.0f), 4, 8, 2);
    // Min 10 sits above max 0 and wins.
    check("Clamp, min wins", Vec3::Clamp(Vec3(5.0f), Vec3(10.0f), Vec3::Zero()), 10, 10, 10);

    Vec3 r = p1;
    Vec3::Lerp(r, p2, 0.5f, r);
    // Halfway from p1 to p2: (0+10)/2 = 5, (1−2)/2 = -0.5 and (−3+0.5)/2 = -1.25.
    check("Lerp result", r, 5, -0.5f, -1.25f);
    r = p2;
    Vec3::SmoothStep(p1, r, 1.0f, r);
    // SmoothStep at 1 gives the second point even when it is also the output.
    check("SmoothStep result", r, 10, -2, 0.5f);
    r = p3;
    Vec3::Barycentric(p1, p2, r, 0.0f, 1.0f, r);
    // Weights 0 and 1 select the third point, here aliased with the output.
    check("Barycentric result", r, 4, 8, 2);
    r = p4;
    Vec3::CatmullRom(p1, p2, p3, r, 1.0f, r);
    // Catmull-Rom at 1 gives the third point, though the fourth is the aliased output.
    check("CatmullRom result", r, 4, 8, 2);
    r = p1;
    Vec3::Hermite(r, p2, p3, p4, 1.0f, r);
    check("Hermite result", r, 4, 8, 2);
    r = Vec3(5.0f);
    Vec3::Clamp(r, Vec3(10.0f), Vec3::Zero(), r);
    check("Clamp result", r, 10, 10, 10);
}

TEST(Vec3, LerpValueStepsAFixedDistanceWithoutOvershoot) {
    const Vec3 target(1.0f, 2.0f, 2.0f);
    // (1,2,2) has length 3, so a step of 1 covers a third of the way, the same values Normalize
    // gives.
    EXPECT_VEC3_BITS(0.33333334f, 0.6666667f, 0.6666667f, Lerp::Value(Vec3::Zero(), target, 1.0f));
    // A step of 5 would pass the target, so the result is clipped to it.
    EXPECT_VEC3_BITS(1, 2, 2, Lerp::Value(Vec3::Zero(), target, 5.0f));
    // Within 1e-4 of the target the current value stays, unlike the Vec2 form.
    EXPECT_VEC3_BITS(0, 0, 0, Lerp::Value(Vec3::Zero(), Vec3(0.0f, 0.0f, 0.00005f), 1.0f));
    // A negative amount moves away, unlimited.
    EXPECT_VEC3_BITS(-1, 0, 0, Lerp::Value(Vec3::Zero(), Vec3(3.0f, 0.0f, 0.0f), -1.0f));
    // Overshoot is clipped per component, on both sides of the target.
    EXPECT_VEC3_BITS(-3, 4, 0, Lerp::Value(Vec3(0.0f, 0.0f, 0.0f), Vec3(-3.0f, 4.0f, 0.0f), 100.0f));

    // Fed back, it walks the whole way and then stays.
    Vec3 v = Vec3::Zero();
    // Three steps of length 1 cover the length 3 and end exactly on the target; a fourth call
    // leaves it there.
    for (int i = 0; i < 3; ++i) v = Lerp::Value(v, target, 1.0f);
    EXPECT_VEC3_BITS(1, 2, 2, v);
    EXPECT_VEC3_BITS(1, 2, 2, Lerp::Value(v, target, 1.0f));

    // A NaN target never passes the overshoot test.
    const Vec3 withNaN = Lerp::Value(Vec3::Zero(), Vec3(fnan, 0.0f, 0.0f), 1.0f);
    // Comparisons with NaN are false, so the x component is never clipped and stays NaN.
    EXPECT_TRUE(std::isnan(withNaN.x));
}

TEST(Vec3, EqualityComparesComponentsAsFloats) {
    const Vec3 a(1.0f, 2.0f, 3.0f);
    // ==, != and Equals agree; each vector in the loop differs from a in one component only.
    EXPECT_TRUE(a == Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_FALSE(a != Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(a.Equals(Vec3(1.0f, 2.0f, 3.0f)));
    for (const Vec3 b : {Vec3(0.0f, 2.0f, 3.0f), Vec3(1.0f, 0.0f, 3.0f), Vec3(1.0f, 2.0f, 0.0f)}) {
        EXPECT_FALSE(a == b);
        EXPECT_TRUE(a != b);
    }
    // Floats compare -0 equal to +0 in every component.
    EXPECT_TRUE(Vec3::Zero() == Vec3(-0.0f, -0.0f, -0.0f));
    const Vec3 n(1.0f, fnan, 3.0f);
    EXPECT_FALSE(n == n);
    EXPECT_TRUE(n != n);
    EXPECT_FALSE(n.Equals(n));

    // Equals on std::any is true only for a held Vec3 with equal components. A Vec4 or Vec2 with
    // matching leading components, a float and an empty any give false, and a NaN component makes
    // even a copy unequal.
    EXPECT_TRUE(a.Equals(std::any(Vec3(1.0f, 2.0f, 3.0f))));
    EXPECT_FALSE(a.Equals(std::any(Vec3(1.0f, 2.0f, 4.0f))));
    EXPECT_FALSE(a.Equals(std::any(Vec4(1.0f, 2.0f, 3.0f, 0.0f))));
    EXPECT_FALSE(Vec3(1.0f, 2.0f, 0.0f).Equals(std::any(Vec2(1.0f, 2.0f))));
    EXPECT_FALSE(a.Equals(std::any(6.0f)));
    EXPECT_FALSE(a.Equals(std::any()));
    EXPECT_FALSE(n.Equals(std::any(n)));
}

TEST(Vec3, HashTruncatesTheFloatSum) {
    struct Case {
        Vec3 v;
        int32_t hash;
    };
    // The hash is x + y + z in float, truncated toward zero, with NaN and out-of-range sums giving
    // the smallest int. For example, 1.5 + 2.25 − 0.5 = 3.25 gives 3, -2.7 gives -2 and -0.9 gives
    // 0. (1,2,3) and (3,2,1) collide at 6.
    const Case cases[] = {
        {Vec3(1.5f, 2.25f, -0.5f), 3},  {Vec3(-0.9f, 0.0f, 0.0f), 0},       {Vec3(3e9f, 0.0f, 0.0f), kIntMin},
        {Vec3(fnan, 0.0f, 0.0f), kIntMin}, {Vec3(1.0f, 2.0f, 3.0f), 6},     {Vec3(3.0f, 2.0f, 1.0f), 6},
        {Vec3(-2.7f, 0.0f, 0.0f), -2},  {Vec3(-0.0f, 0.0f, 0.0f), 0},       {Vec3(-finf, 0.0f, 0.0f), kIntMin},
        // (1e8 + 4) rounds back to 1e8 before z is added.
        {Vec3(1e8f, 4.0f, 4.0f), 100000000},
    };
    for (const Case& c : cases) {
        // Prints the components on failure, since Vec3's text is checked separately.
        EXPECT_EQ(c.hash, c.v.GetHashCode()) << c.v.x << " " << c.v.y << " " << c.v.z;
    }
}

TEST(Vec3, TextUsesUpperCaseLettersAndTheLocaleSeparator) {
    {
        // Fixes '.' for this block, so the expectations do not depend on the machine's locale.
        ScopedDecimalSeparator point('.');
        // Upper-case X, Y and Z, unlike Vec2's lower case; -0 prints as 0.
        EXPECT_EQ("{X:0.5 Y:100 Z:-0.25}", Vec3(0.5f, 100.0f, -0.25f).ToString());
        EXPECT_EQ("{X:1 Y:2.5 Z:-3}", Vec3(1.0f, 2.5f, -3.0f).ToString());
        EXPECT_EQ("{X:0 Y:0 Z:0}", Vec3(-0.0f, 0.0f, 0.0f).ToString());
        EXPECT_EQ("{X:NaN Y:Infinity Z:-Infinity}", Vec3(fnan, finf, -finf).ToString());
        // 1e7 has eight digits and goes to exponent form; 1/3 prints with 7 significant digits.
        EXPECT_EQ("{X:1E+07 Y:1E-05 Z:0.3333333}", Vec3(1e7f, 1e-5f, 1.0f / 3.0f).ToString());
    }
    {
        ScopedDecimalSeparator comma(',');
        // Under ',' only the separator changes.
        EXPECT_EQ("{X:0,5 Y:100 Z:-0,25}", Vec3(0.5f, 100.0f, -0.25f).ToString());
    }
}

}  // namespace
