#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "math/FloatText.h"
#include "math/Vec2.h"
#include "tests/math/LocaleGuard.h"

namespace {

constexpr float fnan = std::numeric_limits<float>::quiet_NaN();
constexpr float finf = std::numeric_limits<float>::infinity();

// ---------------------------------------------------------------------------
// Reference: the exact decimal expansion of a double by big-integer
// arithmetic, rounded half away from zero on the digit string, then laid out
// in the general form. Slow and independent of the formatter's method.

// Big natural number in base 10^9, least significant limb first.
using Big = std::vector<uint32_t>;

void MultiplySmall(Big& n, uint32_t factor) {
    uint64_t carry = 0;
    for (uint32_t& limb : n) {
        const uint64_t p = static_cast<uint64_t>(limb) * factor + carry;
        limb = static_cast<uint32_t>(p % 1000000000u);
        carry = p / 1000000000u;
    }
    while (carry != 0) {
        n.push_back(static_cast<uint32_t>(carry % 1000000000u));
        carry /= 1000000000u;
    }
}

std::string ToDecimal(const Big& n) {
    std::string s = std::to_string(n.back());
    for (size_t i = n.size() - 1; i-- > 0;) {
        const std::string part = std::to_string(n[i]);
        s += std::string(9 - part.size(), '0') + part;
    }
    return s;
}

std::string ReferenceFormat(double v, int precision) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (v == 0) return "0";
    int e2 = 0;
    const double fraction = std::frexp(std::fabs(v), &e2);  // |v| = fraction * 2^e2, 0.5 <= fraction < 1
    const uint64_t mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
    e2 -= 53;  // |v| = mantissa * 2^e2
    Big n;
    for (uint64_t m = mantissa; m != 0; m /= 1000000000u) n.push_back(static_cast<uint32_t>(m % 1000000000u));
    int shift = 0;  // |v| = n / 10^shift
    for (; e2 > 0; --e2) MultiplySmall(n, 2);
    for (; e2 < 0; ++e2, ++shift) MultiplySmall(n, 5);
    std::string digits = ToDecimal(n);
    int exponent = static_cast<int>(digits.size()) - 1 - shift;
    if (static_cast<int>(digits.size()) > precision) {
        const bool up = digits[static_cast<size_t>(precision)] >= '5';
        digits.resize(static_cast<size_t>(precision));
        if (up) {
            int i = precision - 1;
            while (i >= 0 && digits[static_cast<size_t>(i)] == '9') digits[static_cast<size_t>(i--)] = '0';
            if (i < 0) {
                digits.insert(digits.begin(), '1');
                digits.pop_back();
                ++exponent;
            } else {
                ++digits[static_cast<size_t>(i)];
            }
        }
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out = v < 0 ? "-" : "";
    if (exponent >= precision || exponent < -4) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        const std::string e = std::to_string(std::abs(exponent));
        out += std::string("E") + (exponent < 0 ? "-" : "+") + (e.size() < 2 ? "0" : "") + e;
    } else if (exponent >= 0) {
        const size_t whole = static_cast<size_t>(exponent) + 1;
        if (digits.size() < whole) digits.append(whole - digits.size(), '0');
        out += digits.substr(0, whole);
        if (digits.size() > whole) out += "." + digits.substr(whole);
    } else {
        out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    return out;
}

// ---------------------------------------------------------------------------

struct FloatCase {
    float value;
    const char* text;
};

TEST(FloatText, HardFloatCases) {
    const FloatCase cases[] = {
        // exact decimal ties at the 8th digit: halves go away from zero
        // (ties to even would give the second value of each comment)
        {10000005.0f, "1.000001E+07"},   // not 1E+07
        {10000025.0f, "1.000003E+07"},   // not 1.000002E+07
        {-10000025.0f, "-1.000003E+07"},
        {1234566.5f, "1234567"},         // not 1234566
        {123456.25f, "123456.3"},        // not 123456.2
        {-123456.25f, "-123456.3"},
        {1.0000005f, "1"},               // not a tie: the nearest float, 1.00000048, lies below the half
        // boundaries of the fixed form, on the rounded magnitude
        {9999999.0f, "9999999"},
        {1e7f, "1E+07"},
        {99999992.0f, "9.999999E+07"},
        {1e8f, "1E+08"},
        {12345678.0f, "1.234568E+07"},
        {0.0001f, "0.0001"},              // 9.99999974...e-05 rounds to 1.000000e-04
        {0.00009999999f, "9.999999E-05"},
        {1e-5f, "1E-05"},
        {0.00012345678f, "0.0001234568"},
        // rounding that carries into a new leading digit
        {9.9999999e-5f, "0.0001"},
        {0.99999994f, "0.9999999"},
        // extremes
        {FLT_MAX, "3.402823E+38"},
        {-FLT_MAX, "-3.402823E+38"},
        {FLT_MIN, "1.175494E-38"},
        {std::bit_cast<float>(1u), "1.401298E-45"},
        {std::bit_cast<float>(0x007FFFFFu), "1.175494E-38"},
        // plain values
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.3333333"},
        {1.5f, "1.5"},
        {-2.0f, "-2"},
        {100.0f, "100"},
        {0.5f, "0.5"},
        {16777216.0f, "1.677722E+07"},
        {1234567.0f, "1234567"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {fnan, "NaN"},
        {-fnan, "NaN"},
        {finf, "Infinity"},
        {-finf, "-Infinity"},
    };
    const NumberFormat invariant = NumberFormat::Invariant();
    for (const FloatCase& c : cases) {
        EXPECT_EQ(c.text, FormatFloat(c.value, invariant)) << "bits 0x" << std::hex << std::bit_cast<uint32_t>(c.value);
        EXPECT_EQ(ReferenceFormat(c.value, 7), FormatFloat(c.value, invariant))
            << "bits 0x" << std::hex << std::bit_cast<uint32_t>(c.value);
    }
}

struct DoubleCase {
    double value;
    const char* text;
};

TEST(FloatText, HardDoubleCases) {
    const DoubleCase cases[] = {
        {123456789012344.5, "123456789012345"},  // exact tie: away from zero, not to even
        {-123456789012344.5, "-123456789012345"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E+15"},
        {1e16, "1E+16"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.333333333333333"},
        {static_cast<double>(30.117649f), "30.1176490783691"},
        {0.5, "0.5"},
        {DBL_MAX, "1.79769313486232E+308"},
        {DBL_MIN, "2.2250738585072E-308"},
        {std::bit_cast<double>(uint64_t{1}), "4.94065645841247E-324"},
        {-0.0, "0"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const DoubleCase& c : cases) {
        EXPECT_EQ(c.text, FormatDouble(c.value, NumberFormat::Invariant())) << c.value;
        EXPECT_EQ(ReferenceFormat(c.value, 15), FormatDouble(c.value, NumberFormat::Invariant())) << c.value;
    }
}

// Every float whose exact value is an 8-digit decimal ending in 5 is a tie
// at 7 digits; walk a spread of the integer ones and of the halves between
// 10^6 and 10^7.
TEST(FloatText, EveryExactTieRoundsAwayFromZero) {
    const NumberFormat invariant = NumberFormat::Invariant();
    int checked = 0;
    for (int n = 10000005; n < (1 << 24); n += 70) {
        const float v = static_cast<float>(n);
        ASSERT_EQ(ReferenceFormat(v, 7), FormatFloat(v, invariant)) << n;
        ASSERT_EQ(ReferenceFormat(-v, 7), FormatFloat(-v, invariant)) << n;
        ++checked;
    }
    for (int n = 1000000; n < 10000000; n += 997) {
        const float v = static_cast<float>(n) + 0.5f;
        ASSERT_EQ(ReferenceFormat(v, 7), FormatFloat(v, invariant)) << n;
    }
    EXPECT_GT(checked, 0);
}

TEST(FloatText, RandomFloatsMatchTheExactReference) {
    std::mt19937 random(20261217);
    const NumberFormat invariant = NumberFormat::Invariant();
    for (int i = 0; i < 200000; ++i) {
        const float v = std::bit_cast<float>(static_cast<uint32_t>(random()));
        ASSERT_EQ(ReferenceFormat(v, 7), FormatFloat(v, invariant))
            << "bits 0x" << std::hex << std::bit_cast<uint32_t>(v);
    }
    // short decimals near every power of ten, where carries and the layout switch
    for (int e = -45; e <= 38; ++e) {
        for (const double m : {1.0, 9.9999995, 9.999999, 5.0, 1.0000005, 4.9999995}) {
            const float v = static_cast<float>(m * std::pow(10.0, e));
            ASSERT_EQ(ReferenceFormat(v, 7), FormatFloat(v, invariant)) << m << "e" << e;
            const float up = std::nextafter(v, finf);
            ASSERT_EQ(ReferenceFormat(up, 7), FormatFloat(up, invariant)) << m << "e" << e << " next up";
            const float down = std::nextafter(v, 0.0f);
            ASSERT_EQ(ReferenceFormat(down, 7), FormatFloat(down, invariant)) << m << "e" << e << " next down";
        }
    }
}

TEST(FloatText, RandomDoublesMatchTheExactReference) {
    std::mt19937_64 random(20261217);
    const NumberFormat invariant = NumberFormat::Invariant();
    for (int i = 0; i < 5000; ++i) {
        const double v = std::bit_cast<double>(random());
        ASSERT_EQ(ReferenceFormat(v, 15), FormatDouble(v, invariant)) << "bits 0x" << std::hex << std::bit_cast<uint64_t>(v);
    }
    // doubles with 16 significant digits ending in 5, exactly (ties) and just off
    for (int i = 0; i < 20000; ++i) {
        const double whole = static_cast<double>(random() % 900000000000000ull + 100000000000000ull);
        const double tie = whole + 0.5;
        ASSERT_EQ(ReferenceFormat(tie, 15), FormatDouble(tie, invariant)) << whole;
        const double scaled = tie / 1024.0;  // still exact: a tie at another exponent
        ASSERT_EQ(ReferenceFormat(scaled, 15), FormatDouble(scaled, invariant)) << whole;
        const double off = std::nextafter(tie, 0.0);
        ASSERT_EQ(ReferenceFormat(off, 15), FormatDouble(off, invariant)) << whole;
    }
}

TEST(FloatText, CurrentFormatFollowsTheGlobalLocale) {
    EXPECT_EQ(".", NumberFormat::Current().decimalSeparator);
    EXPECT_EQ("1.5", FormatFloat(1.5f));
    {
        ScopedDecimalSeparator comma(',');
        EXPECT_EQ(",", NumberFormat::Current().decimalSeparator);
        EXPECT_EQ("1,5", FormatFloat(1.5f));
        EXPECT_EQ("-0,0001234568", FormatFloat(-0.00012345678f));
        EXPECT_EQ("1,234568E+07", FormatFloat(12345678.0f));
        EXPECT_EQ("1E-05", FormatFloat(1e-5f));
        EXPECT_EQ("-2", FormatFloat(-2.0f));
        EXPECT_EQ("0,333333333333333", FormatDouble(1.0 / 3.0));
        EXPECT_EQ("NaN", FormatFloat(fnan));
        // the invariant form is unaffected
        EXPECT_EQ("1.5", FormatFloat(1.5f, NumberFormat::Invariant()));
    }
    EXPECT_EQ("1.5", FormatFloat(1.5f));
    {
        // a facet's byte beyond ASCII is a character (here of the C locale,
        // read as Latin-1), written as UTF-8: U+00B7 MIDDLE DOT
        ScopedDecimalSeparator middleDot('\xB7');
        EXPECT_EQ("{x:1\xC2\xB7" "5 y:-2}", Vec2(1.5f, -2.0f).ToString());
    }
}

// The text of one value under the current locale, checked beside the
// separator itself: the Vec2 shows the separator inside a math type's text.
void ExpectSeparator(const std::string& separator) {
    EXPECT_EQ(separator, NumberFormat::Current().decimalSeparator);
    EXPECT_EQ("{x:1" + separator + "5 y:-2}", Vec2(1.5f, -2.0f).ToString());
    EXPECT_EQ("-1" + separator + "234568E+07", FormatFloat(-12345678.0f));
    EXPECT_EQ("0" + separator + "333333333333333", FormatDouble(1.0 / 3.0));
}

#if defined(_WIN32)

// The C runtime the library links (msvcrt) knows Windows locale names; its
// ANSI code page bytes come out as UTF-8.
TEST(FloatText, CurrentFormatFollowsTheCRuntimeLocale) {
    LocaleGuard guard;
    ASSERT_TRUE(SetCLocale("German_Germany.1252"));
    ExpectSeparator(",");
    {
        // a C++ global locale the program installed wins over the C runtime's
        ScopedDecimalSeparator point('.');
        ExpectSeparator(".");
    }
    ExpectSeparator(",");
    ASSERT_TRUE(SetCLocale("C"));
    ExpectSeparator(".");
    // installing the classic C++ locale sets the C runtime's to "C" too
    ASSERT_TRUE(SetCLocale("German_Germany.1252"));
    std::locale::global(std::locale::classic());
    ExpectSeparator(".");
}

#else

// setlocale alone sets the current locale; the separator's bytes are those
// of the numeric category's charset, kept whole.
TEST(FloatText, CurrentFormatFollowsTheCLibraryLocale) {
    const struct {
        const char* name;
        int category;
        const char* separator;
    } cases[] = {
        {"de_DE.UTF-8", LC_ALL, ","},
        {"ps_AF.UTF-8", LC_ALL, "\xD9\xAB"},      // U+066B ARABIC DECIMAL SEPARATOR
        {"ps_AF.UTF-8", LC_NUMERIC, "\xD9\xAB"},  // character type left at "C"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LocaleGuard guard;
        ASSERT_TRUE(SetCLocale(c.name, c.category));
        ExpectSeparator(c.separator);
        ASSERT_TRUE(SetCLocale("C"));
        ExpectSeparator(".");
    }
}

// A named C++ global locale gives its separator whole (its narrow facet holds
// only the first byte, D9); an installed C++ global locale wins over the C
// library's; the classic one hands the choice back to the C library.
TEST(FloatText, CurrentFormatFollowsANamedGlobalLocale) {
    LocaleGuard guard;
    std::locale pashto;
    ASSERT_TRUE(MakeNamedLocale("ps_AF.UTF-8", pashto));
    std::locale german;
    ASSERT_TRUE(MakeNamedLocale("de_DE.UTF-8", german));

    std::locale::global(pashto);
    ExpectSeparator("\xD9\xAB");
    ASSERT_TRUE(SetCLocale("de_DE.UTF-8"));
    ExpectSeparator("\xD9\xAB");

    // the numeric category alone, and a locale with a custom facet of another
    // kind (no name): still the library's facet, read whole
    std::locale::global(std::locale(std::locale::classic(), pashto, std::locale::numeric));
    ExpectSeparator("\xD9\xAB");
    std::locale::global(std::locale(pashto, new std::ctype<wchar_t>()));
    ExpectSeparator("\xD9\xAB");

    // a custom numpunct facet over a named locale is the program's choice
    std::locale::global(std::locale(german, new DecimalSeparatorPunct(';')));
    ExpectSeparator(";");

    std::locale::global(std::locale::classic());
    ASSERT_TRUE(SetCLocale("de_DE.UTF-8"));
    ExpectSeparator(",");
    ASSERT_TRUE(SetCLocale("C"));
    ExpectSeparator(".");
}

#endif

TEST(FloatText, EverySymbolComesFromTheFormat) {
    NumberFormat custom;
    custom.decimalSeparator = "<dot>";
    custom.positiveSign = "p";
    custom.negativeSign = "m";
    custom.nan = "nan!";
    custom.positiveInfinity = "inf!";
    custom.negativeInfinity = "minf!";
    EXPECT_EQ("m1<dot>5", FormatFloat(-1.5f, custom));
    EXPECT_EQ("1<dot>234568Ep07", FormatFloat(12345678.0f, custom));
    EXPECT_EQ("m1Em05", FormatFloat(-1e-5f, custom));
    EXPECT_EQ("nan!", FormatFloat(fnan, custom));
    EXPECT_EQ("inf!", FormatFloat(finf, custom));
    EXPECT_EQ("minf!", FormatFloat(-finf, custom));
    EXPECT_EQ("0", FormatFloat(-0.0f, custom));
}

}  // namespace
