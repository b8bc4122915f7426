/*
 * Checks the scalar helpers in Math, the ToInt32 conversion and the Lerp stepping functions at
 * edge values: NaN, signed zeros, ties and integer overflow. Float forms are expected to match the
 * double functions rounded to float. Conversions to int32_t map out-of-range and NaN input to
 * INT32_MIN. Errors are raised as OverflowError, ArgumentOutOfRangeError or ArithmeticError.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

#include "math/Convert.h"
#include "math/Errors.h"
#include "math/Lerp.h"
#include "math/Math.h"
#include "tests/support/Bits.h"

namespace {

constexpr float fnan = std::numeric_limits<float>::quiet_NaN();
constexpr double dnan = std::numeric_limits<double>::quiet_NaN();
constexpr double dinf = std::numeric_limits<double>::infinity();

TEST(Math, ConstantsHaveTheirBitPatterns) {
    // Each constant must match its exact bit pattern, not merely compare equal.
    EXPECT_EQ(0x402DF84Du, Bits(Math::e));
    EXPECT_EQ(0x40490FDBu, Bits(Math::pi));
    EXPECT_EQ(0x3C888889u, Bits(Math::incFrameTimer));
    EXPECT_BITS(3.141592653589793, Math::piPrecise);
}

TEST(Math, FloatFormsWidenCallTheDoubleFunctionAndNarrow) {
    // The nearest float to sin(1) computed in double, not sinf's result.
    EXPECT_BITS(static_cast<float>(std::sin(1.0)), Math::Sin(1.0f));
    EXPECT_BITS(static_cast<float>(std::pow(static_cast<double>(1.1f), static_cast<double>(2.2f))),
                Math::Pow(1.1f, 2.2f));
    EXPECT_BITS(static_cast<float>(std::atan2(1.0, -2.0)), Math::Atan2(1.0f, -2.0f));
    // Input outside the domain gives NaN rather than an error.
    EXPECT_TRUE(std::isnan(Math::Acos(2.0)));
    EXPECT_TRUE(std::isnan(Math::Sqrt(-1.0)));
    EXPECT_TRUE(std::isnan(Math::Sqrt(-1.0f)));
}

TEST(Math, MaxAndMinPropagateNaNAndReturnTheSecondOnTies) {
    // A NaN in either position is returned as NaN.
    EXPECT_TRUE(std::isnan(Math::Max(dnan, 1.0)));
    EXPECT_TRUE(std::isnan(Math::Max(1.0, dnan)));
    EXPECT_TRUE(std::isnan(Math::Min(dnan, 1.0)));
    EXPECT_TRUE(std::isnan(Math::Min(1.0, dnan)));
    EXPECT_TRUE(std::isnan(Math::Max(fnan, 1.0f)));
    EXPECT_TRUE(std::isnan(Math::Min(1.0f, fnan)));
    // On a tie the second argument is returned, which the sign of zero makes visible: Max(0, −0)
    // gives −0 and Min(−0, 0) gives 0.
    EXPECT_BITS(-0.0, Math::Max(0.0, -0.0));
    EXPECT_BITS(0.0, Math::Max(-0.0, 0.0));
    EXPECT_BITS(0.0, Math::Min(-0.0, 0.0));
    EXPECT_BITS(-0.0f, Math::Min(0.0f, -0.0f));
    EXPECT_EQ(2.0, Math::Max(1.0, 2.0));
    EXPECT_EQ(1.0, Math::Min(1.0, 2.0));
    EXPECT_EQ(200, Math::Max(uint8_t{200}, uint8_t{100}));
    EXPECT_EQ(-5, Math::Min(-5, 3));
}

TEST(Math, ClampAppliesTheUpperBoundLast) {
    // When the lower bound is above the upper one, the upper bound wins: 5 is raised to 10 and
    // then lowered to 0.
    EXPECT_EQ(0, Math::Clamp(5, 10, 0));
    EXPECT_EQ(7, Math::Clamp(7, 0, 10));
    EXPECT_EQ(0.0f, Math::Clamp(5.0f, 10.0f, 0.0f));
    EXPECT_TRUE(std::isnan(Math::Clamp(fnan, 0.0f, 1.0f)));
}

TEST(Math, Normalize) {
    // (value − min) / (max − min), clamped to 0..1: (5 − 0)/10 = 0.5, and (0 + 10)/20 = 0.5.
    EXPECT_EQ(0.5f, Math::Normalize(5, 0, 10));
    EXPECT_EQ(1.0f, Math::Normalize(15, 0, 10));
    EXPECT_EQ(1.0f, Math::Normalize(10, -10, 10));
    EXPECT_EQ(0.5f, Math::Normalize(0, -10, 10));
    EXPECT_EQ(0.0f, Math::Normalize(-3, 0, 10));
    // An empty range gives 0/0, which the clamp leaves as NaN.
    EXPECT_TRUE(std::isnan(Math::Normalize(3, 4, 4)));
    // (−100 − 10)/(0 − 10) = 11, which clamps to 1.
    EXPECT_EQ(1.0f, Math::Normalize(-100, 10, 0));  // reversed range
}

TEST(Math, Abs) {
    // A negative zero keeps its sign bit.
    EXPECT_BITS(-0.0f, Math::Abs(-0.0f));
    EXPECT_BITS(-0.0, Math::Abs(-0.0));
    EXPECT_BITS(2.5f, Math::Abs(-2.5f));
    EXPECT_TRUE(std::isnan(Math::Abs(dnan)));
    EXPECT_EQ(2147483647, Math::Abs(int32_t{-2147483647}));
    EXPECT_EQ(int64_t{5}, Math::Abs(int64_t{-5}));
    try {
        // The smallest int32_t has no positive counterpart, so Abs raises OverflowError with this
        // message.
        Math::Abs(std::numeric_limits<int32_t>::min());
        FAIL() << "no error";
    } catch (const OverflowError& e) {
        EXPECT_STREQ("Value is too small.", e.what());
    }
    EXPECT_THROW(Math::Abs(std::numeric_limits<int64_t>::min()), OverflowError);
}

// Each standard signed integer type reaches the form of its width, whichever
// of them the target's int64_t is.
template <typename T, typename Form>
constexpr bool TakesForm = std::is_same_v<decltype(Math::Abs(std::declval<T>())), Form>;
// Narrow signed types reach the int32_t form, and long reaches the form that matches its size.
static_assert(TakesForm<signed char, int32_t> && TakesForm<short, int32_t> && TakesForm<int, int32_t>);
static_assert(TakesForm<long, std::conditional_t<sizeof(long) == 8, int64_t, int32_t>>);
static_assert(TakesForm<long long, int64_t>);

TEST(Math, AbsOfEverySignedIntegerTypeTakesTheFormOfItsWidth) {
    EXPECT_EQ(int64_t{5}, Math::Abs(-5LL));
    EXPECT_EQ(int64_t{9223372036854775807}, Math::Abs(-9223372036854775807LL));
    EXPECT_THROW(Math::Abs(std::numeric_limits<long long>::min()), OverflowError);
    EXPECT_EQ(7, Math::Abs(-7L));
    EXPECT_THROW(Math::Abs(std::numeric_limits<long>::min()), OverflowError);
    EXPECT_EQ(32768, Math::Abs(short{-32768}));
    EXPECT_EQ(128, Math::Abs(static_cast<signed char>(-128)));
}

TEST(Math, FloorCeilingAndRoundConvertToInt32) {
    struct Case {
        int32_t expected, actual;
    };
    // Each call runs when the array is built, and the loop reports a failing case by its index.
    // Ties round to even (2.5 → 2, 3.5 → 4, −2.5 → −2), and NaN, infinity and results outside
    // int32_t give INT32_MIN.
    const Case cases[] = {
        {0, Math::Ceiling(-0.5f)},   {-1, Math::Floor(-0.5f)},     {INT32_MIN, Math::Floor(3e9)},
        {2, Math::Round(2.5f)},      {4, Math::Round(3.5)},        {-2, Math::Round(-2.5)},
        {3, Math::Ceiling(2.1)},     {2, Math::Ceiling(2.0)},      {INT32_MIN, Math::Ceiling(dnan)},
        {INT32_MIN, Math::Floor(dnan)}, {INT32_MIN, Math::Round(dinf)}, {2147483647, Math::Floor(2147483647.9)},
        {INT32_MIN, Math::Floor(-2147483648.5)},
    };
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].expected, cases[i].actual) << "case " << i;
}

TEST(Math, RoundToDecimals) {
    EXPECT_EQ(2, Math::Round(2.5, 0));
    EXPECT_EQ(2, Math::Round(1.95, 1));
    EXPECT_EQ(2, Math::Round(1.96, 1));
    // The rounded value loses its fraction when it becomes an int32_t, so 1.96 kept to two places
    // becomes 1.
    EXPECT_EQ(1, Math::Round(1.96, 2));
    EXPECT_EQ(INT32_MIN, Math::Round(dnan, 3));
    EXPECT_EQ(INT32_MIN, Math::Round(1e17, 3));
    // Decimal counts of −1 and 16 are rejected with ArgumentOutOfRangeError.
    for (int decimals : {-1, 16}) {
        try {
            Math::Round(1.0, decimals);
            FAIL() << "no error for " << decimals;
        } catch (const ArgumentOutOfRangeError& e) {
            EXPECT_EQ("Value is too small or too big.", e.ParamName());
        }
    }
}

TEST(Math, Sign) {
    EXPECT_EQ(0, Math::Sign(-0.0));
    EXPECT_EQ(0, Math::Sign(0.0f));
    EXPECT_EQ(1, Math::Sign(1e-300));
    EXPECT_EQ(-1, Math::Sign(-dinf));
    EXPECT_EQ(-1, Math::Sign(std::numeric_limits<int32_t>::min()));
    try {
        // NaN has no sign, so Sign raises ArithmeticError with the message NAN.
        Math::Sign(dnan);
        FAIL() << "no error";
    } catch (const ArithmeticError& e) {
        EXPECT_STREQ("NAN", e.what());
    }
    EXPECT_THROW(Math::Sign(fnan), ArithmeticError);
}

TEST(Math, LogToABase) {
    EXPECT_EQ(3.0, Math::Log(8, 2));
    EXPECT_BITS(0.0, Math::Log(1, 10));
    EXPECT_BITS(0.0, Math::Log(1, 0.5));  // -0 becomes +0
    EXPECT_TRUE(std::isnan(Math::Log(5, 1)));
}

TEST(Math, SnapAndDegrees) {
    // Snap rounds down to a multiple of the step: 7.5 / 2 floors to 3, and 3 × 2 is 6; −0.5 floors
    // to −1.
    EXPECT_EQ(6.0f, Math::Snap(7.5f, 2));
    EXPECT_EQ(-1.0f, Math::Snap(-0.5f, 1));
    EXPECT_BITS(Math::pi, Math::DegToRad(180));
    EXPECT_BITS(180.0f, Math::RadToDeg(Math::pi));
    EXPECT_EQ(0x42652EE0u, Bits(Math::RadToDeg(1)));
}

TEST(Math, ToInt32TruncatesAndMapsTheRestToTheSmallestInt) {
    // Truncation is toward zero, and NaN, or any value whose truncation falls outside int32_t,
    // gives INT32_MIN.
    EXPECT_EQ(-3, ToInt32(-3.99));
    EXPECT_EQ(2147483647, ToInt32(2147483647.99));
    EXPECT_EQ(-2147483647 - 1, ToInt32(-2147483648.99));
    EXPECT_EQ(INT32_MIN, ToInt32(2147483648.0));
    EXPECT_EQ(INT32_MIN, ToInt32(-2147483649.0));
    EXPECT_EQ(INT32_MIN, ToInt32(dnan));
    EXPECT_EQ(INT32_MIN, ToInt32(fnan));
}

TEST(Lerp, ValueStepsAndLandsOnTheTarget) {
    float v = 0;
    const float expected[] = {0.3f, 0.6f, 0.90000004f, 1.0f, 1.0f};
    for (float e : expected) {
        // Each call moves 0.3 toward 1 but stops on the target: 0.90000004 + 0.3 would pass 1, so
        // 1 is returned, and 1 again on the next call.
        v = Lerp::Value(v, 1, 0.3f);
        EXPECT_BITS(e, v);
    }
    EXPECT_EQ(2.0f, Lerp::Value(2, 2, 5));
    EXPECT_EQ(1.0f, Lerp::Value(1, fnan, 1));
    EXPECT_EQ(0.5f, Lerp::Value(1, 0, 0.5f));
    EXPECT_EQ(0.0f, Lerp::Value(1, 0, 5));
    EXPECT_EQ(-1.0f, Lerp::Value(0, 1, -1));  // a negative step moves away
}

TEST(Lerp, ValueSmoothSnapsStrictly) {
    // One call blends halfway, from 0 to 0.5. The remaining 0.5 is below the snap distance 0.6, so
    // the target 1 is returned, but it is not below 0.5, so 0.5 stays.
    EXPECT_EQ(1.0f, Lerp::ValueSmooth(0.0f, 1.0f, 0.5f, 0.6f));
    EXPECT_EQ(0.5f, Lerp::ValueSmooth(0.0f, 1.0f, 0.5f, 0.5f));
    EXPECT_EQ(1.0, Lerp::ValueSmooth(0.0, 1.0, 0.5, 0.6));
    EXPECT_EQ(0.5, Lerp::ValueSmooth(0.0, 1.0, 0.5, 0.5));
    EXPECT_TRUE(std::isnan(Lerp::ValueSmooth(0.0, dnan, 0.5, 1.0)));
}

TEST(Lerp, ValueSmoothDoubleReachesTheTargetOnCall4603) {
    double v = 0;
    // Each call closes 0.001 of the gap, leaving a gap of 0.999^n. That first falls below the snap
    // distance 0.01 at n = 4603, since ln 0.01 / ln 0.999 ≈ 4602.9, and until then v stays under
    // 0.99.
    for (int i = 1; i <= 4602; ++i) {
        v = Lerp::ValueSmooth(v, 1.0, 0.001, 0.01);
        ASSERT_LT(v, 0.99) << "call " << i;
    }
    v = Lerp::ValueSmooth(v, 1.0, 0.001, 0.01);
    EXPECT_BITS(1.0, v);
}

}  // namespace
