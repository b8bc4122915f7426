/*
 * Checks MathHelper's scalar helpers against expected values that repeat each step's float or
 * double width and grouping. A change in rounding, in which bound wins, in the sign of a zero or
 * in NaN handling therefore fails a test. Most checks use EXPECT_BITS, with no tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "math/MathHelper.h"
#include "tests/support/Bits.h"

namespace {

constexpr float fnan = std::numeric_limits<float>::quiet_NaN();

TEST(MathHelper, ConstantsHaveTheirBitPatterns) {
    EXPECT_EQ(0x402DF84Du, Bits(MathHelper::E));
    EXPECT_EQ(0x3EDE5BD9u, Bits(MathHelper::Log10E));
    EXPECT_EQ(0x3FB8AA3Bu, Bits(MathHelper::Log2E));
    EXPECT_EQ(0x40490FDBu, Bits(MathHelper::Pi));
    EXPECT_EQ(0x3FC90FDBu, Bits(MathHelper::PiOver2));
    EXPECT_EQ(0x3F490FDBu, Bits(MathHelper::PiOver4));
    EXPECT_EQ(0x40C90FDBu, Bits(MathHelper::TwoPi));
}

TEST(MathHelper, ClampAppliesTheLowerBoundLast) {
    // With the bounds crossed (min 10, max 0), 5 is first cut to the maximum 0 and then raised to
    // the minimum 10, so the lower bound wins.
    EXPECT_EQ(10, MathHelper::Clamp(5, 10, 0));
    EXPECT_BITS(10.0f, MathHelper::Clamp(5.0f, 10.0f, 0.0f));
    EXPECT_EQ(3, MathHelper::Clamp(3, 0, 10));
    EXPECT_EQ(10, MathHelper::Clamp(11, 0, 10));
    EXPECT_EQ(0, MathHelper::Clamp(-1, 0, 10));
    EXPECT_BITS(1.0f, MathHelper::Clamp(2.0f, 0.0f, 1.0f));
    // NaN comes back as NaN rather than as either bound.
    EXPECT_TRUE(std::isnan(MathHelper::Clamp(fnan, 0.0f, 1.0f)));
}

TEST(MathHelper, HermiteAndSmoothStep) {
    // exact amounts 0 and 1 return the values whatever the tangents
    EXPECT_BITS(3.0f, MathHelper::Hermite(3.0f, fnan, 7.0f, 1e30f, 0.0f));
    EXPECT_BITS(7.0f, MathHelper::Hermite(3.0f, fnan, 7.0f, 1e30f, 1.0f));
    EXPECT_BITS(0.5f, MathHelper::SmoothStep(0.0f, 1.0f, 0.5f));
    // Worked: amount 0.25 eases to 3(0.25)² − 2(0.25)³ = 0.1875 − 0.03125 = 0.15625, and times the
    // span 10 that gives 1.5625.
    EXPECT_BITS(1.5625f, MathHelper::SmoothStep(0.0f, 10.0f, 0.25f));
    // Amounts outside 0 to 1 are clamped first: -3 gives value1 (2) and 4 gives value2 (10).
    EXPECT_BITS(2.0f, MathHelper::SmoothStep(2.0f, 10.0f, -3.0f));
    EXPECT_BITS(10.0f, MathHelper::SmoothStep(2.0f, 10.0f, 4.0f));
    // the cubic is summed in double and narrowed once
    const double p1 = 1, m1 = 2, p2 = 4, m2 = 0.5, a = 0.3f;
    const float h = static_cast<float>((2 * p1 - 2 * p2 + m2 + m1) * (a * a * a) + (3 * p2 - 3 * p1 - 2 * m1 - m2) * (a * a) +
                                       m1 * a + p1);
    EXPECT_BITS(h, MathHelper::Hermite(1.0f, 2.0f, 4.0f, 0.5f, 0.3f));
}

TEST(MathHelper, CatmullRom) {
    // Evenly spaced points 0, 1, 2, 3 make the spline a straight line: amount 0.5 gives 1.5, and
    // amounts 0 and 1 give the two middle points.
    EXPECT_BITS(1.5f, MathHelper::CatmullRom(0.0f, 1.0f, 2.0f, 3.0f, 0.5f));
    EXPECT_BITS(1.0f, MathHelper::CatmullRom(0.0f, 1.0f, 2.0f, 3.0f, 0.0f));
    EXPECT_BITS(2.0f, MathHelper::CatmullRom(0.0f, 1.0f, 2.0f, 3.0f, 1.0f));
    // mixed float and double steps: s2 and d in float, the rest in double
    const float a = 0.3f;
    const double s2 = static_cast<double>(a * a);
    const double d = static_cast<double>((5.0f - 0.1f) * a);
    const double p1 = 0.1f, p2 = 2.0f, p3 = 5.0f, p4 = -1.0f;
    // q and c are the weights of the squared and cubed amount; d is the linear term (p3 − p1) ×
    // amount.
    const double q = 2 * p1 - 5 * p2 + 4 * p3 - p4;
    const double c = 3 * p2 - p1 - 3 * p3 + p4;
    const float expected = static_cast<float>(0.5 * (2 * p2 + d + q * s2 + c * (double(a) * s2)));
    EXPECT_BITS(expected, MathHelper::CatmullRom(0.1f, 2.0f, 5.0f, -1.0f, 0.3f));
}

TEST(MathHelper, IsPowerOfTwo) {
    // Zero and negatives are never powers of two, even the lowest int32, whose only set bit is the
    // sign; 2^30 is the largest positive one. The literal 2147483648 is not an int, hence
    // -2147483647 - 1.
    const struct {
        int32_t value;
        bool expected;
    } cases[] = {{0, false}, {-2147483647 - 1, false}, {6, false}, {-4, false}, {1, true},
                 {2, true},  {1073741824, true},        {1073741823, false}};
    for (const auto& c : cases) EXPECT_EQ(c.expected, MathHelper::IsPowerOfTwo(c.value)) << c.value;
}

TEST(MathHelper, WrapAngle) {
    // Results lie in (-Pi, Pi]: -Pi maps up to Pi, and a full turn gives +0 while 0 and -TwoPi
    // give -0, pinned by bits.
    EXPECT_BITS(MathHelper::Pi, MathHelper::WrapAngle(MathHelper::Pi));
    EXPECT_BITS(MathHelper::Pi, MathHelper::WrapAngle(-MathHelper::Pi));
    EXPECT_BITS(0.0f, MathHelper::WrapAngle(MathHelper::TwoPi));
    EXPECT_BITS(-0.0f, MathHelper::WrapAngle(0.0f));
    EXPECT_BITS(-0.0f, MathHelper::WrapAngle(-MathHelper::TwoPi));
    // 10 − 2·TwoPi ≈ 10 − 12.566371 = -2.566371.
    EXPECT_BITS(-2.566371f, MathHelper::WrapAngle(10.0f));
    EXPECT_BITS(static_cast<float>(-10.0 + 2 * static_cast<double>(MathHelper::TwoPi)), MathHelper::WrapAngle(-10.0f));
    EXPECT_BITS(1.0f, MathHelper::WrapAngle(1.0f));
    EXPECT_TRUE(std::isnan(MathHelper::WrapAngle(std::numeric_limits<float>::infinity())));
    // huge angles still land in (-Pi, Pi]
    const float w = MathHelper::WrapAngle(3e38f);
    EXPECT_TRUE(w > -MathHelper::Pi && w <= MathHelper::Pi) << w;
}

TEST(MathHelper, DegreesAndRadiansMultiplyInDouble) {
    EXPECT_BITS(180.0f, MathHelper::ToDegrees(MathHelper::Pi));
    EXPECT_BITS(MathHelper::Pi, MathHelper::ToRadians(180.0f));
    // One radian is 1 × 57.29577951308232 in double, narrowed once; the next line shows that same
    // float as the literal 57.29578f.
    EXPECT_BITS(static_cast<float>(1.0 * 57.29577951308232), MathHelper::ToDegrees(1.0f));
    EXPECT_BITS(57.29578f, MathHelper::ToDegrees(1.0f));
}

TEST(MathHelper, LerpBarycentricDistanceMaxMin) {
    // (b - a) * amount + a: 0.1 + (0.7 - 0.1) * 0.3 in that order
    EXPECT_BITS((0.7f - 0.1f) * 0.3f + 0.1f, MathHelper::Lerp(0.1f, 0.7f, 0.3f));
    // 1 + (2 − 1)·0.3 moves towards value2, then (5 − 1)·0.7 towards value3 is added: 1.3 + 2.8,
    // about 4.1.
    EXPECT_BITS(((2.0f - 1.0f) * 0.3f + 1.0f) + (5.0f - 1.0f) * 0.7f,
                MathHelper::Barycentric(1.0f, 2.0f, 5.0f, 0.3f, 0.7f));
    EXPECT_BITS(3.0f, MathHelper::Distance(-1.0f, 2.0f));
    EXPECT_BITS(3.0f, MathHelper::Distance(2.0f, -1.0f));
    EXPECT_TRUE(std::isnan(MathHelper::Max(fnan, 1.0f)));
    EXPECT_TRUE(std::isnan(MathHelper::Min(1.0f, fnan)));
    // When the arguments compare equal (0 and -0), both Max and Min return the second one, as the
    // sign bit shows.
    EXPECT_BITS(-0.0f, MathHelper::Max(0.0f, -0.0f));
    EXPECT_BITS(0.0f, MathHelper::Min(-0.0f, 0.0f));
}

}  // namespace
