// The logic of the math measurement (tools/libm): the exact reference and
// the error in ulp where the answer is known exactly, the bit patterns the
// programs exchange, and the repeatable arguments.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "tools/libm/Cases.h"
#include "tools/libm/HexLines.h"
#include "tools/libm/Reference.h"

namespace {

using namespace libm;

constexpr double Inf = std::numeric_limits<double>::infinity();

// Exact powers of two and their neighbours: at a binade's edge, in the
// subnormals and where the formats round a tie to even or overflow.
TEST(LibmReference, ErrorInUlpAndCorrectRoundingWhereTheExactValueIsKnown) {
    const struct {
        double x, y;           // pow(x, y)
        double computed;
        double ulp;            // the error of `computed` in ulp
        uint64_t nearest;      // the correctly rounded double
        uint32_t nearestFloat;  // the correctly rounded float
    } cases[] = {
        {4, 0.5, 2.0, 0.0, 0x4000000000000000u, 0x40000000u},
        // Doubles in [2, 4) are 2^-51 apart, those below 2 half as far.
        {4, 0.5, 0x1.0000000000001p1, 1.0, 0x4000000000000000u, 0x40000000u},
        {4, 0.5, 0x1.fffffffffffffp0, 0.5, 0x4000000000000000u, 0x40000000u},
        // Subnormals are 2^-1074 apart; 2^-1075 is a tie, rounded to 0.
        {2, -1074, 0.0, 1.0, 0x0000000000000001u, 0x00000000u},
        {2, -1075, 0x1p-1074, 0.5, 0x0000000000000000u, 0x00000000u},
        {2, -1022, 0x1.0000000000001p-1022, 1.0, 0x0010000000000000u, 0x00000000u},
        // Float: its smallest subnormal, a tie below it, and overflow.
        {2, -149, 0x1p-149, 0.0, 0x36a0000000000000u, 0x00000001u},
        {2, -150, 0x1p-150, 0.0, 0x3690000000000000u, 0x00000000u},
        {2, 128, 0x1p128, 0.0, 0x47f0000000000000u, 0x7f800000u},
        // A result that is not a number is infinitely far.
        {2, 3, std::numeric_limits<double>::quiet_NaN(), Inf, 0x4020000000000000u, 0x41000000u},
        {2, 3, Inf, Inf, 0x4020000000000000u, 0x41000000u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("pow(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
        Exact e;
        ComputeExact(Function::Pow, c.x, c.y, e);
        EXPECT_EQ(c.nearest, std::bit_cast<uint64_t>(e.nearestDouble));
        EXPECT_EQ(c.nearestFloat, std::bit_cast<uint32_t>(e.nearestFloat));
        const Sample s = Measure(c.computed, e, c.computed);
        EXPECT_EQ(c.ulp, s.ulp);
        EXPECT_EQ(std::bit_cast<uint64_t>(c.computed) == c.nearest, s.nearestDouble);
        EXPECT_TRUE(s.sameAs);
    }

    // Just above a tie below the smallest subnormal: rounding up, where a
    // first rounding to a finer subnormal spacing would make the tie and
    // then 0.
    Exact e;
    ComputeExact(Function::Pow, 2, -1075 + 0x1p-40, e);
    EXPECT_EQ(0x0000000000000001u, std::bit_cast<uint64_t>(e.nearestDouble));
    ComputeExact(Function::Pow, 2, -150 + 0x1p-40, e);
    EXPECT_EQ(0x00000001u, std::bit_cast<uint32_t>(e.nearestFloat));
}

TEST(LibmReference, SineAndCosineAgainstKnownRoundings) {
    Exact e;
    ComputeExact(Function::Sin, 1.0, 0.0, e);
    EXPECT_EQ(0x3feaed548f090ceeu, std::bit_cast<uint64_t>(e.nearestDouble));
    EXPECT_EQ(0x3f576aa4u, std::bit_cast<uint32_t>(e.nearestFloat));
    // One double step off the nearest is between half an ulp and one and a half.
    const Sample off = Measure(std::nextafter(e.nearestDouble, 2.0), e, e.nearestDouble);
    EXPECT_GT(off.ulp, 0.5);
    EXPECT_LT(off.ulp, 1.5);
    EXPECT_FALSE(off.nearestDouble);
    EXPECT_FALSE(off.sameAs);
    EXPECT_TRUE(off.nearestFloat);

    // cos(0) is exactly 1, the bottom of its binade: the double below 1 is
    // half an ulp of that binade away, the double above a whole one.
    ComputeExact(Function::Cos, 0.0, 0.0, e);
    EXPECT_EQ(0.5, Measure(0x1.fffffffffffffp-1, e, 1.0).ulp);
    EXPECT_EQ(1.0, Measure(0x1.0000000000001p0, e, 1.0).ulp);
    // -0 and +0 are different bits.
    EXPECT_FALSE(Measure(0.0, e, -0.0).sameAs);
}

TEST(LibmReference, TheX87ReductionConstantIsPiRoundedTo66Bits) {
    // pi * 2^64 = 0x3243F6A8885A308D3.13198A2E03707344...: rounded to the
    // 66-bit integer below, so pi66 is off by 0x0.13198A2E03707344 * 2^-64.
    const double expected = 0x13198A2E03707344p-128 / std::numbers::pi;
    EXPECT_NEAR(expected, Pi66RelativeError(), expected * 1e-15);
}

TEST(LibmExchange, BitPatternsRoundTripAndMalformedLinesAreRefused) {
    const std::vector<uint64_t> values = {
        0x7ff4000000000000u,  // signalling NaN
        0xfff8000000000123u,  // negative quiet NaN with a payload
        0x8000000000000000u,  // -0
        0x0000000000000001u,  // smallest subnormal
        0x7fefffffffffffffu,  // largest double
        0x0123456789abcdefu,
    };
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        AppendHex(text, values[i]);
        text.push_back(i % 2 == 0 ? ' ' : '\n');
    }
    EXPECT_EQ(values, ParseLines(text, 2, "pairs"));
    EXPECT_EQ(std::vector<uint64_t>{0xABCDEFABCDEFABCDu}, ParseLines("ABCDEFABCDEFABCD\n", 1, "upper"));

    for (const char* bad : {
             "0123456789abcdef",        // no end of line
             "0123456789abcdef\r\n",    // a text-mode line end
             "0123456789abcde\n",       // 15 digits
             "0123456789abcdef0\n",     // 17 digits
             "0123456789abcdeg\n",      // not a digit
             "0123456789abcdef 0123456789abcdef\n",  // two values where one is expected
             " 0123456789abcdef\n",
         }) {
        EXPECT_THROW(ParseLines(bad, 1, "bad"), std::runtime_error) << bad;
    }
    EXPECT_THROW(ParseLines("0123456789abcdef\n", 2, "bad"), std::runtime_error);
}

TEST(LibmCases, ArgumentsStayInTheirRangesAndRepeatWithTheSeed) {
    const std::vector<Case> cases = Cases();
    const Settings settings{7, 2000, 2000};
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const std::vector<double> args = Arguments(c, i, settings);
        EXPECT_EQ(args, Arguments(c, i, settings));
        if (c.function != Function::Pow) {
            ASSERT_EQ(2000u, args.size());
            const double lo = Bands[i % Bands.size()].lo;
            for (double x : args) {
                if (lo == 0.0) {
                    ASSERT_TRUE(x >= 0x1p63 && std::isfinite(x)) << x;
                } else {
                    ASSERT_TRUE(x >= lo && x < 2 * lo) << x;
                }
            }
            EXPECT_EQ(2000u, std::set<double>(args.begin(), args.end()).size());
            EXPECT_NE(args, Arguments(c, i, Settings{8, 2000, 2000}));
        } else if (c.name == "pow-range") {
            ASSERT_EQ(4000u, args.size());
            for (size_t k = 0; k < args.size(); k += 2) {
                ASSERT_TRUE(args[k] > 0 && args[k] <= 1e3) << args[k];
                ASSERT_TRUE(args[k + 1] >= -90 && args[k + 1] <= 90) << args[k + 1];
            }
        } else {
            // The pitch's exponent is the float division by 100, widened.
            for (size_t k = 0; k < args.size(); k += 2) {
                ASSERT_EQ(PitchBase, args[k]);
                const auto cents = static_cast<float>(args[k + 1] * 100.0);
                ASSERT_TRUE(std::fabs(cents) <= PitchRange) << cents;
            }
            if (c.name == "pow-cents") {
                ASSERT_EQ(2u * (2 * PitchRange + 1), args.size());
                EXPECT_EQ(static_cast<double>(-120.0f), args[1]);
                EXPECT_EQ(static_cast<double>(0.01f), args[2 * (PitchRange + 1) + 1]);
                EXPECT_EQ(static_cast<double>(120.0f), args.back());
            }
        }
    }
}

}  // namespace
