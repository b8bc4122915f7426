/*
 * Pins down the exact float results of Vec2 and of the helpers that take it: Point conversion,
 * Math, Lerp, MathHelper and ToString. Every expectation compares bit patterns, so signed zeros,
 * rounding direction and NaN all count. Most operations are checked in a returning form and in a
 * result form that writes through a reference. The result forms are often called with the output
 * aliasing an input, to show they read their inputs before writing. Text output is checked once
 * with the default separator and once under a ScopedDecimalSeparator switched to a comma.
 */
#include <gtest/gtest.h>

#include <any>
#include <bit>
#include <cmath>
#include <limits>
#include <string>

#include "math/Lerp.h"
#include "math/Math.h"
#include "math/MathHelper.h"
#include "math/Vec2.h"
#include "tests/math/LocaleGuard.h"
#include "tests/support/Bits.h"

namespace {

constexpr float fnan = std::numeric_limits<float>::quiet_NaN();
constexpr float finf = std::numeric_limits<float>::infinity();

// Evaluates the actual expression once, so side effects run a single time. It compares bit
// patterns, so -0 against +0 or a different NaN fails. The cast lets integer literals stand for
// expected floats.
#define EXPECT_VEC2(ex, ey, actual)          \
    do {                                     \
        const Vec2 v_ = (actual);            \
        EXPECT_BITS(static_cast<float>(ex), v_.x); \
        EXPECT_BITS(static_cast<float>(ey), v_.y); \
    } while (0)

// Constants are usable in constant expressions.
static_assert(Vec2::Zero().x == 0.0f && Vec2::Zero().y == 0.0f);
static_assert(Vec2::One().x == 1.0f && Vec2::One().y == 1.0f);
static_assert(Vec2::Unitx().x == 1.0f && Vec2::Unitx().y == 0.0f);
static_assert(Vec2::Unity().x == 0.0f && Vec2::Unity().y == 1.0f);
// The single-float constructor fills both components and the default one gives zero; checking them
// at compile time requires both to stay constexpr.
static_assert(Vec2(3.0f).x == 3.0f && Vec2(3.0f).y == 3.0f);
static_assert(Vec2().x == 0.0f);

TEST(Vec2, ConstructionAndConversions) {
    EXPECT_VEC2(3, 3, Vec2(3.0f));
    EXPECT_VEC2(1, 2, Vec2(Vec2(1.0f, 2.0f)));
    const Vec2 fromFloat = 2.5f;  // implicit
    EXPECT_VEC2(2.5, 2.5, fromFloat);
    // Vec2 -> Point truncates toward zero; out of range and NaN give the smallest int
    const struct {
        Vec2 v;
        int32_t x, y;
    } toPoint[] = {
        {{-1.7f, 2.9f}, -1, 2},
        {{fnan, finf}, -2147483647 - 1, -2147483647 - 1},
        {{-finf, 3e9f}, -2147483647 - 1, -2147483647 - 1},
        {{-2147483648.0f, 2147483520.0f}, -2147483647 - 1, 2147483520},
        {{-0.9f, 0.9f}, 0, 0},
    };
    // 2147483520 is the largest float below 2^31, so it converts exactly, and -2147483648.0f is
    // exactly the smallest int. 3e9 and -inf are out of range and land on the smallest int just as
    // NaN does.
    for (const auto& c : toPoint) {
        const Point p = c.v;  // implicit
        EXPECT_EQ(c.x, p.x);
        EXPECT_EQ(c.y, p.y);
    }
    // Point -> Vec2 rounds to the nearest float, ties to even
    const Vec2 v = Point(16777217, -16777219);
    // 16777217 is 2^24 + 1, halfway between the floats 16777216 and 16777218, and the tie goes to
    // the even 16777216. -16777219 lies halfway between -16777218 and -16777220 and goes to the
    // even -16777220.
    EXPECT_VEC2(16777216, -16777220, v);
    // The explicit ToVec2 must round exactly as the implicit conversion does.
    EXPECT_VEC2(16777216, -16777220, Point(16777217, -16777219).ToVec2());
}

TEST(Vec2, Arithmetic) {
    const Vec2 a(1.0f, 2.0f), b(3.0f, -4.0f);
    EXPECT_VEC2(4, -2, a + b);
    EXPECT_VEC2(4, -2, Vec2::Add(a, b));
    EXPECT_VEC2(-2, 6, a - b);
    EXPECT_VEC2(3, -8, a * b);
    EXPECT_VEC2(2, 4, a * 2.0f);
    EXPECT_VEC2(2, 4, 2.0f * a);
    // Vector by vector divides each pair: 1/3 and 2/-4 = -0.5.
    EXPECT_VEC2(1.0f / 3.0f, -0.5f, a / b);
    // Negation flips the sign bit, so a zero component becomes -0 rather than the +0 that 0 - x
    // would give.
    EXPECT_VEC2(-0.0f, -1, -Vec2(0.0f, 1.0f));
    EXPECT_VEC2(-0.0f, -1, Vec2::Negate(Vec2(0.0f, 1.0f)));
    // division by a float multiplies by its reciprocal
    EXPECT_VEC2(10.0f * (1.0f / 3.0f), 1.0f * (1.0f / 3.0f), Vec2(10.0f, 1.0f) / 3.0f);
    // 10/3 and 10 × (1/3) differ in the last bit, so a true division would fail the line above.
    EXPECT_NE(Bits(10.0f / 3.0f), Bits((Vec2(10.0f, 1.0f) / 3.0f).x));
    EXPECT_VEC2(finf, finf, Vec2::Divide(Vec2(1.0f, 2.0f), 0.0f));
    // The reciprocal of 0 is +inf, so x gives 0 × inf = NaN while y gives 1 × inf = inf.
    const Vec2 zeroOne = Vec2::Divide(Vec2(0.0f, 1.0f), 0.0f);
    EXPECT_TRUE(std::isnan(zeroOne.x));
    EXPECT_BITS(finf, zeroOne.y);

    // result forms, result aliasing an input
    Vec2 r = a;
    // r is both an input and the output in each call, and the steps chain. b - (1,2) = (2,-6),
    // halved gives (1,-3), squared (1,9), divided by (2,3) gives (0.5,3), divided by 0.5 (a
    // doubling) gives (1,6), and negated gives (-1,-6).
    Vec2::Add(r, b, r);
    EXPECT_VEC2(4, -2, r);
    r = a;
    Vec2::Subtract(b, r, r);
    EXPECT_VEC2(2, -6, r);
    Vec2::Multiply(r, 0.5f, r);
    EXPECT_VEC2(1, -3, r);
    Vec2::Multiply(r, r, r);
    EXPECT_VEC2(1, 9, r);
    Vec2::Divide(r, Vec2(2.0f, 3.0f), r);
    EXPECT_VEC2(0.5, 3, r);
    Vec2::Divide(r, 0.5f, r);
    EXPECT_VEC2(1, 6, r);
    Vec2::Negate(r, r);
    EXPECT_VEC2(-1, -6, r);
}

TEST(Vec2, MaxMinTakeTheSecondOnTiesAndNaN) {
    const Vec2 a(1.0f, 5.0f), b(2.0f, 3.0f);
    // Each component takes the first argument only when it compares strictly greater (for Max) or
    // smaller (for Min). Equal zeros of either sign therefore give the second, a NaN first gives
    // the second, and a NaN second passes through.
    EXPECT_VEC2(2, 5, Vec2::Max(a, b));
    EXPECT_VEC2(1, 3, Vec2::Min(a, b));
    EXPECT_VEC2(-0.0f, 0.0f, Vec2::Max(Vec2(0.0f, -0.0f), Vec2(-0.0f, 0.0f)));
    EXPECT_VEC2(-0.0f, 0.0f, Vec2::Min(Vec2(0.0f, -0.0f), Vec2(-0.0f, 0.0f)));
    EXPECT_VEC2(7, 7, Vec2::Max(Vec2(fnan, fnan), Vec2(7.0f)));
    EXPECT_VEC2(7, 7, Vec2::Min(Vec2(fnan, fnan), Vec2(7.0f)));
    EXPECT_TRUE(std::isnan(Vec2::Max(Vec2(7.0f), Vec2(fnan)).x));
    Vec2 r;
    Vec2::Max(a, b, r);
    EXPECT_VEC2(2, 5, r);
    Vec2::Min(a, b, r);
    EXPECT_VEC2(1, 3, r);
}

TEST(Vec2, ComponentwiseMathHelperForms) {
    const Vec2 a(0.0f, 10.0f), b(1.0f, 20.0f), c(2.0f, 40.0f), d(3.0f, 80.0f);
    // Compares the returned value and the written result against the same scalar values, computed
    // one component at a time.
    const auto check = [](Vec2 value, Vec2 resultForm, float ex, float ey) {
        EXPECT_BITS(ex, value.x);
        EXPECT_BITS(ey, value.y);
        EXPECT_BITS(ex, resultForm.x);
        EXPECT_BITS(ey, resultForm.y);
    };
    Vec2 r;
    // The x component has min 10 above max 0, and the result is 10, so min wins. The y component
    // -1 clamps into [0, 1] as 0.
    Vec2::Clamp(Vec2(5.0f, -1.0f), Vec2(10.0f, 0.0f), Vec2(0.0f, 1.0f), r);
    check(Vec2::Clamp(Vec2(5.0f, -1.0f), Vec2(10.0f, 0.0f), Vec2(0.0f, 1.0f)), r, 10.0f, 0.0f);
    Vec2::Barycentric(a, b, c, 0.25f, 0.5f, r);
    check(Vec2::Barycentric(a, b, c, 0.25f, 0.5f), r, MathHelper::Barycentric(0, 1, 2, 0.25f, 0.5f),
          MathHelper::Barycentric(10, 20, 40, 0.25f, 0.5f));
    Vec2::CatmullRom(a, b, c, d, 0.3f, r);
    check(Vec2::CatmullRom(a, b, c, d, 0.3f), r, MathHelper::CatmullRom(0, 1, 2, 3, 0.3f),
          MathHelper::CatmullRom(10, 20, 40, 80, 0.3f));
    Vec2::Hermite(a, b, c, d, 0.3f, r);
    check(Vec2::Hermite(a, b, c, d, 0.3f), r, MathHelper::Hermite(0, 1, 2, 3, 0.3f),
          MathHelper::Hermite(10, 20, 40, 80, 0.3f));
    Vec2::SmoothStep(a, d, 0.25f, r);
    check(Vec2::SmoothStep(a, d, 0.25f), r, MathHelper::SmoothStep(0, 3, 0.25f), MathHelper::SmoothStep(10, 80, 0.25f));
}

TEST(Vec2, LerpBetweenFormsDiffer) {
    // the returning form takes a step of length 0.5, the result form goes halfway
    EXPECT_VEC2(0.5, 0, Vec2::LerpBetween(Vec2(0.0f, 0.0f), Vec2(10.0f, 0.0f), 0.5f));
    Vec2 r;
    // The result form moves halfway along the full span, while the returning form steps 0.5 units
    // toward the target; the two must not be merged.
    Vec2::LerpBetween(Vec2(0.0f, 0.0f), Vec2(10.0f, 0.0f), 0.5f, r);
    EXPECT_VEC2(5, 0, r);
}

TEST(Vec2, DistanceDotAndReflect) {
    const Vec2 a(1.0f, 2.0f), b(4.0f, 6.0f);
    // (1,2) to (4,6) differs by (3,4), giving squared distance 25 and distance 5; the dot product
    // is 1×4 + 2×6 = 16.
    EXPECT_BITS(25.0f, Vec2::DistanceSquared(a, b));
    EXPECT_BITS(5.0f, Vec2::Distance(a, b));
    EXPECT_BITS(16.0f, Vec2::Dot(a, b));
    // Each output form overwrites f, and each expected value differs from the one before, so a
    // form that skipped writing would fail.
    float f = 0;
    Vec2::DistanceSquared(a, b, f);
    EXPECT_BITS(25.0f, f);
    Vec2::Distance(a, b, f);
    EXPECT_BITS(5.0f, f);
    Vec2::Dot(a, b, f);
    EXPECT_BITS(16.0f, f);
    // square root in double of the float sum
    EXPECT_BITS(static_cast<float>(std::sqrt(static_cast<double>(0.1f * 0.1f + 0.2f * 0.2f))),
                Vec2::Distance(Vec2(0.1f, 0.2f), Vec2()));
    // Reflect gives v - 2·dot(v,n)·n. dot((1,-1),(0,1)) = -1 adds (0,2) to give (1,1). With n =
    // (0,2) the dot is -2 and the correction is 2·2·(0,2) = (0,8), giving (1,7).
    EXPECT_VEC2(1, 1, Vec2::Reflect(Vec2(1.0f, -1.0f), Vec2(0.0f, 1.0f)));
    Vec2 r(1.0f, -1.0f);
    Vec2::Reflect(r, Vec2(0.0f, 1.0f), r);
    EXPECT_VEC2(1, 1, r);
    // the normal is used as given: not unit length, not a mirror image
    EXPECT_VEC2(1, 7, Vec2::Reflect(Vec2(1.0f, -1.0f), Vec2(0.0f, 2.0f)));
}

TEST(Vec2, LengthAndTheFourNormalisations) {
    EXPECT_BITS(5.0f, Vec2(3.0f, 4.0f).Length());
    EXPECT_BITS(25.0f, Vec2(3.0f, 4.0f).LengthSquared());
    EXPECT_BITS(5.0f, Vec2(3.0f, 4.0f).get_length());
    EXPECT_BITS(25.0f, Vec2(3.0f, 4.0f).get_lengthSq());

    struct Case {
        Vec2 v;
        Vec2 returned, written, inPlace, property;
    };
    // The floats nearest 3/5 and 4/5, which is what (3,4) divided by its length 5 rounds to.
    const Vec2 unit(0.6000000238418579f, 0.800000011920929f);
    // 1e-30 squared underflows to 0 in float, so this vector has length 0 even though it is not
    // zero.
    const Vec2 tiny(1e-30f, 0.0f);
    // 2^-75 squared is 2^-150, half the smallest subnormal, which rounds to 0. The 2^-60 vector
    // further down squares to 2^-120, still nonzero, so it is scaled to (1,0).
    const Vec2 small(std::ldexp(1.0f, -75), -std::ldexp(1.0f, -75));  // both squares underflow
    // Zero-length inputs split the four forms. Normalize as a returning call and in place leave
    // the vector as it was, -0 included, while the written form and get_normalized give a +0 zero.
    const Case cases[] = {
        {Vec2(3.0f, 4.0f), unit, unit, unit, unit},
        {Vec2(0.0f, 0.0f), Vec2(), Vec2(), Vec2(), Vec2()},
        {Vec2(-0.0f, 0.0f), Vec2(-0.0f, 0.0f), Vec2(), Vec2(-0.0f, 0.0f), Vec2()},
        {tiny, tiny, Vec2(), tiny, Vec2()},
        {small, small, Vec2(), small, Vec2()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v.ToString());
        EXPECT_VEC2(c.returned.x, c.returned.y, Vec2::Normalize(c.v));
        // Starts at (9,9) so a form that skipped writing for a zero length would show.
        Vec2 written(9.0f, 9.0f);
        Vec2::Normalize(c.v, written);
        EXPECT_VEC2(c.written.x, c.written.y, written);
        Vec2 inPlace = c.v;
        inPlace.Normalize();
        EXPECT_VEC2(c.inPlace.x, c.inPlace.y, inPlace);
        EXPECT_VEC2(c.property.x, c.property.y, c.v.get_normalized());
    }
    // a slightly larger vector is scaled, not dropped
    EXPECT_VEC2(1, 0, Vec2::Normalize(Vec2(std::ldexp(1.0f, -60), 0.0f)));
    // NaN length is not 0: scaled, giving NaN
    EXPECT_TRUE(std::isnan(Vec2(fnan, 1.0f).get_normalized().y));
    // the property leaves its vector alone; result may alias the input
    Vec2 v(3.0f, 4.0f);
    (void)v.get_normalized();
    EXPECT_VEC2(3, 4, v);
    // The result form with the output aliasing its input.
    Vec2::Normalize(v, v);
    EXPECT_VEC2(unit.x, unit.y, v);
}

TEST(Vec2, InstanceRotate) {
    // angle in radians about a point; this vector is unchanged
    const Vec2 p(2.0f, 1.0f);
    // The expected value applies the same Math::Cos and Math::Sin values to the offset from the
    // pivot, (1,0), and adds the pivot back. The bit comparison ties Rotate to this order of
    // operations.
    const float c = Math::Cos(MathHelper::PiOver2), s = Math::Sin(MathHelper::PiOver2);
    const float dx = 2.0f - 1.0f, dy = 1.0f - 1.0f;
    EXPECT_VEC2((dx * c - dy * s) + 1.0f, (dx * s + dy * c) + 1.0f, p.Rotate(MathHelper::PiOver2, Vec2(1.0f, 1.0f)));
    // Rotate returns a new vector; p is still (2,1).
    EXPECT_VEC2(2, 1, p);
}

TEST(Vec2, MathForms) {
    // The Vec2 form passes y first, so (-3,4) becomes Atan2(4, -3).
    EXPECT_BITS(Math::Atan2(4.0f, -3.0f), Math::Atan2(Vec2(-3.0f, 4.0f)));
    // Math::Rotate takes degrees. The cosine of 90° converted to float radians is not exactly
    // zero, which leaves the tiny negative x.
    EXPECT_VEC2(-4.371139e-08f, 1, Math::Rotate(Vec2(1.0f, 0.0f), 90.0f));
    // Rotating (2,1) about (1,1) by 180° lands on (0,1) up to the same rounding, which leaves y
    // one step below 1.
    EXPECT_VEC2(0, 0.99999994f, Math::Rotate(Vec2(2.0f, 1.0f), Vec2(1.0f, 1.0f), 180.0f));
    // 7.5/2 = 3.75 and -0.5/2 = -0.25 go down to 3 and -1, giving 6 and -2: the grid point below,
    // not the nearest one.
    EXPECT_VEC2(6, -2, Math::Snap(Vec2(7.5f, -0.5f), 2.0f));
    // A zero step gives negative zeros, not NaN or the input.
    EXPECT_VEC2(-0.0f, -0.0f, Math::Snap(Vec2(5.0f, -5.0f), 0.0f));
    EXPECT_VEC2(6, -1, Math::Snap(Vec2(7.5f, -0.5f), 2.0f, 1.0f));
    // Halves round to even: 2.5 goes to 2 and 3.5 goes to 4.
    EXPECT_VEC2(2, 4, Math::Round(Vec2(2.5f, 3.5f)));
    // 3e9 is outside int32, so the trip through the integer yields the smallest int as a float.
    EXPECT_VEC2(-2147483648.0f, 0, Math::Round(Vec2(3e9f, 0.5f)));
    EXPECT_VEC2(-2, 0.0f, Math::Round(Vec2(-2.5f, -0.4f)));  // through the integer: +0
}

TEST(Vec2, LerpValueStepsAFixedLength) {
    // Amount 1 from the origin toward (3,4) moves one unit along the direction, to the floats
    // nearest 0.6 and 0.8. Amount 10 would pass the target, so the result stops at (3,4).
    EXPECT_VEC2(0.6000000238418579, 0.800000011920929, Lerp::Value(Vec2(0.0f, 0.0f), Vec2(3.0f, 4.0f), 1.0f));
    EXPECT_VEC2(3, 4, Lerp::Value(Vec2(0.0f, 0.0f), Vec2(3.0f, 4.0f), 10.0f));
    // within 1e-4 of the target: the target itself
    EXPECT_VEC2(1, 1.00005f, Lerp::Value(Vec2(1.0f, 1.0f), Vec2(1.0f, 1.00005f), 1.0f));
    // overshoot is cut per component, in both directions
    EXPECT_VEC2(-3, 0, Lerp::Value(Vec2(0.0f, 0.0f), Vec2(-3.0f, 0.0f), 5.0f));
    // x would pass 1 and is cut there; y is already on target and stays 2.
    EXPECT_VEC2(1, 2, Lerp::Value(Vec2(0.0f, 2.0f), Vec2(1.0f, 2.0f), 5.0f));
    // a negative amount moves away, unlimited
    EXPECT_VEC2(-2, 0, Lerp::Value(Vec2(0.0f, 0.0f), Vec2(10.0f, 0.0f), -2.0f));
}

TEST(Vec2, LerpValueSmoothSnapsStrictly) {
    const Vec2 to(10.0f, 0.0f);
    Vec2 v(0.0f, 0.0f);
    // Each call moves half the remaining distance: 0 to 5, 7.5 and 8.75. From 8.75 the step to
    // 9.375 leaves 0.625, under pSnap 1, so the fourth call lands on 10.
    const float expected[] = {5.0f, 7.5f, 8.75f, 10.0f};
    for (const float e : expected) {
        v = Lerp::ValueSmooth(v, to, 0.5f, 1.0f);
        EXPECT_VEC2(e, 0, v);
    }
    // a remaining distance equal to pSnap does not snap
    EXPECT_VEC2(9, 0, Lerp::ValueSmooth(Vec2(8.0f, 0.0f), to, 0.5f, 1.0f));
    // From 8 the step to 9 leaves exactly 1, and only a pSnap just above 1 makes it snap.
    EXPECT_VEC2(10, 0, Lerp::ValueSmooth(Vec2(8.0f, 0.0f), to, 0.5f, 1.0000001f));
}

TEST(Vec2, EqualityAndHash) {
    // Components compare as floats, so +0 equals -0 and NaN equals nothing, itself included.
    EXPECT_TRUE(Vec2(0.0f, 1.0f) == Vec2(-0.0f, 1.0f));
    EXPECT_TRUE(Vec2(0.0f, 1.0f).Equals(Vec2(-0.0f, 1.0f)));
    const Vec2 withNaN(fnan, 1.0f);
    EXPECT_FALSE(withNaN == withNaN);
    EXPECT_TRUE(withNaN != withNaN);
    EXPECT_FALSE(withNaN.Equals(withNaN));
    // Equals on std::any is true only for a held Vec2 with equal components. A float, a Point with
    // the same numbers and an empty any all give false.
    EXPECT_TRUE(Vec2(1.0f, 2.0f).Equals(std::any(Vec2(1.0f, 2.0f))));
    EXPECT_FALSE(Vec2(1.0f, 2.0f).Equals(std::any(Vec2(1.0f, 3.0f))));
    EXPECT_FALSE(Vec2(1.0f, 1.0f).Equals(std::any(1.0f)));
    EXPECT_FALSE(Vec2(1.0f, 2.0f).Equals(std::any(Point(1, 2))));
    EXPECT_FALSE(Vec2().Equals(std::any()));

    // The expected hashes fit the sum of the two components' IEEE bit patterns as 32-bit integers
    // with wrap-around. 1.0f is 0x3F800000, -0.0f is the sign bit alone, and 2.0f twice overflows
    // to the smallest int.
    const struct {
        Vec2 v;
        int32_t hash;
    } hashes[] = {
        {{1.0f, 1.0f}, 2 * 0x3F800000},
        {{0.0f, 0.0f}, 0},
        {{-0.0f, 0.0f}, -2147483647 - 1},
        {{1.0f, 2.0f}, 2139095040},
        {{2.0f, 2.0f}, -2147483647 - 1},  // wraps
        {{-1.0f, -1.0f}, static_cast<int32_t>(2u * 0xBF800000u)},
    };
    for (const auto& c : hashes) EXPECT_EQ(c.hash, c.v.GetHashCode()) << c.v.ToString();
}

TEST(Vec2, TextUnderPointAndCommaLocales) {
    // Up to 7 significant digits and no trailing zeros. 1e-5 and 12345678 switch to exponent form
    // with a signed two-digit exponent, and NaN and the infinities are spelled out.
    EXPECT_EQ("{x:0.5 y:100}", Vec2(0.5f, 100.0f).ToString());
    EXPECT_EQ("{x:1.5 y:-2}", Vec2(1.5f, -2.0f).ToString());
    EXPECT_EQ("{x:1E-05 y:1.234568E+07}", Vec2(1e-5f, 12345678.0f).ToString());
    EXPECT_EQ("{x:NaN y:-Infinity}", Vec2(fnan, -finf).ToString());
    // From here to the end of the test the decimal separator is a comma, and ToString follows it.
    ScopedDecimalSeparator comma(',');
    EXPECT_EQ("{x:1,5 y:-2}", Vec2(1.5f, -2.0f).ToString());
}

}  // namespace
