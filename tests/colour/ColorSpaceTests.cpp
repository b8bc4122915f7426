/*
 * Checks conversions between byte RGB and the HSL and HSV forms. The tests cover hue in whole
 * degrees with half-to-even rounding, ToHSL worked in single precision and carried as doubles, and
 * ToHSV rounding. They also cover the way HSL and HSV go back to bytes (rounding versus
 * truncating, and wrapping out-of-range values), round trips, and the equality, hash and text of
 * the HSL and HSV types. Most expectations compare exact bits.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <limits>
#include <string>

#include "colour/Color.h"
#include "colour/ColorHSL.h"
#include "colour/ColorHSV.h"
#include "colour/ColorRGB.h"
#include "tests/colour/ColourTestSupport.h"
#include "tests/math/LocaleGuard.h"

namespace {

constexpr double dnan = std::numeric_limits<double>::quiet_NaN();
constexpr double dinf = std::numeric_limits<double>::infinity();

// The three-byte constructor gives alpha 255; ints outside 0..255 would wrap in the cast.
ColorRGB Rgb(int r, int g, int b) {
    return ColorRGB(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
}

// A float result widened to double, as ToHSL carries it.
double Widened(float v) { return static_cast<double>(v); }

#define EXPECT_TRIPLE_BITS(e0, e1, e2, a0, a1, a2) \
    do {                                           \
        EXPECT_BITS(static_cast<double>(e0), a0);  \
        EXPECT_BITS(static_cast<double>(e1), a1);  \
        EXPECT_BITS(static_cast<double>(e2), a2);  \
    } while (0)

TEST(ColorSpaces, HueInWholeDegrees) {
    struct Case {
        int r, g, b, hue;
    };
    // 255, 0, 1 is 360, not 0: blue just above green gives 360 - 60 * 1/255 = 359.76, which rounds
    // up; 192, 32, 45 gives 360 - 60 * 13/160 = 355.125.
    const Case cases[] = {
        {0, 0, 0, 0},       {128, 128, 128, 0}, {255, 255, 255, 0}, {255, 0, 0, 0},     {255, 255, 0, 60},
        {0, 255, 0, 120},   {0, 255, 255, 180}, {0, 0, 255, 240},   {255, 0, 255, 300}, {255, 0, 1, 360},
        {192, 32, 45, 355}, {255, 128, 0, 30},  {10, 20, 30, 210},  {0, 255, 2, 120},   {2, 0, 255, 240},
        // Exact halves go to the even neighbour: 60 * 1/8 = 7.5 gives 8,
        // 60 * 3/8 = 22.5 gives 22, 360 - 60 * 1/8 = 352.5 gives 352.
        {8, 1, 0, 8},       {8, 3, 0, 22},      {8, 0, 1, 352},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.r << ' ' << c.g << ' ' << c.b);
        EXPECT_EQ(c.hue, Rgb(c.r, c.g, c.b).GetHue());
    }
}

TEST(ColorSpaces, RgbToHslInSinglePrecision) {
    struct Case {
        int r, g, b;
        double h, s, l;
    };
    // Expected values are float results widened: for 10, 20, 30 the saturation 20/40 is the float
    // just below 0.5, and the lightness is 20/255.
    const Case cases[] = {
        {255, 0, 0, 0, 1, 0.5},
        {128, 128, 128, 0, 0, Widened(0.501960813999176f)},
        {255, 128, 0, Widened(30.1176490783691f), 1, 0.5},
        {10, 20, 30, 210, Widened(0.499999940395355f), Widened(0.0784313753247261f)},
        {0, 0, 0, 0, 0, 0},
        {255, 0, 255, 300, 1, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.r << ' ' << c.g << ' ' << c.b);
        const ColorHSL hsl = Rgb(c.r, c.g, c.b).ToHSL();
        EXPECT_TRIPLE_BITS(c.h, c.s, c.l, hsl.hue, hsl.saturation, hsl.luminosity);
        const ColorHSL constructed(Rgb(c.r, c.g, c.b));
        EXPECT_TRUE(constructed == hsl);
    }
    // The text shows 15 significant digits of each widened double.
    EXPECT_EQ("30.1176490783691 1 0.5", Rgb(255, 128, 0).ToHSL().ToString());
    EXPECT_EQ("0 0 0.501960813999176", Rgb(128, 128, 128).ToHSL().ToString());
    EXPECT_EQ("210 0.499999940395355 0.0784313753247261", Rgb(10, 20, 30).ToHSL().ToString());
}

TEST(ColorSpaces, RgbToHsvRoundsToTwoDecimals) {
    struct Case {
        int r, g, b;
        double h, s, v;
    };
    // Hue comes out in whole degrees, so 255, 128, 0 gives 30 rather than 30.12; for 10, 20, 30,
    // saturation 20/30 = 0.667 gives 0.67 and value 30/255 = 0.118 gives 0.12.
    const Case cases[] = {
        {255, 128, 0, 30, 1, 1},         {128, 128, 128, 0, 0, 0.5},   {10, 20, 30, 210, 0.67, 0.12},
        {200, 100, 50, 20, 0.75, 0.78},  {0, 0, 0, 0, 0, 0},           {255, 0, 1, 360, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.r << ' ' << c.g << ' ' << c.b);
        const ColorHSV hsv = Rgb(c.r, c.g, c.b).ToHSV();
        EXPECT_TRIPLE_BITS(c.h, c.s, c.v, hsv.hue, hsv.saturation, hsv.value);
    }
}

TEST(ColorSpaces, HslToRgbRoundsHalfToEvenAndWraps) {
    struct Case {
        double h, s, l;
        int r, g, b;
    };
    // Lightness 0.5 grey scales to 127.5 and goes to the even 128; lightness 1.5 gives 382.5,
    // rounds to 382 and wraps to 126; -0.1 gives -25.5, rounds to -26 and wraps to 230; NaN in any
    // component gives black.
    const Case cases[] = {
        {0, 1, 0.5, 255, 0, 0},      {360, 1, 0.5, 255, 0, 0},   {120, 1, 0.5, 0, 255, 0},
        {240, 1, 0.25, 0, 0, 128},   {0, 0, 0.5, 128, 128, 128}, {0, 0, 1.5, 126, 126, 126},
        {720, 1, 0.5, 0, 0, 0},      {-360, 1, 0.5, 255, 0, 2},  {0, 0, -0.1, 230, 230, 230},
        {0, dnan, 0.5, 0, 0, 0},     {dnan, 1, 0.5, 0, 0, 0},    {0, 0, dnan, 0, 0, 0},
        {60, 1, 0.75, 255, 255, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.h << ' ' << c.s << ' ' << c.l);
        const ColorHSL hsl(c.h, c.s, c.l);
        EXPECT_RGB(c.r, c.g, c.b, 255, hsl.ToRGB());
        EXPECT_RGB(c.r, c.g, c.b, 255, ColorRGB(hsl));
        const ColorRGB implicitly = hsl;
        EXPECT_RGB(c.r, c.g, c.b, 255, implicitly);
    }
}

TEST(ColorSpaces, HsvToRgbTruncatesAndPicksSectorsInclusively) {
    struct Case {
        double h, s, v;
        int r, g, b;
    };
    // Bytes are truncated: value 0.5 gives 127, hue 30 gives green 127.5 cut to 127, and value 1.5
    // gives 382 wrapped to 126; a NaN hue acts as 0, while a huge, infinite or NaN value gives
    // black.
    const Case cases[] = {
        {0, 1, 1, 255, 0, 0},     {360, 1, 1, 255, 0, 0},     {60, 1, 1, 255, 255, 0},
        {30, 1, 1, 255, 127, 0},  {0, 0, 0.5, 127, 127, 127}, {-30, 1, 1, 255, 129, 0},
        {390, 1, 1, 255, 0, 127}, {120, 1, 1, 0, 255, 0},     {180, 1, 1, 0, 255, 255},
        {240, 1, 1, 0, 0, 255},   {300, 1, 1, 255, 0, 255},   {dnan, 1, 1, 255, 0, 0},
        {0, 0, dnan, 0, 0, 0},    {0, 0, 1e10, 0, 0, 0},      {0, 0, dinf, 0, 0, 0},
        {0, 0, 1.5, 126, 126, 126},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.h << ' ' << c.s << ' ' << c.v);
        const ColorHSV hsv(c.h, c.s, c.v);
        EXPECT_RGB(c.r, c.g, c.b, 255, hsv.ToRGB());
        EXPECT_RGB(c.r, c.g, c.b, 255, ColorRGB(hsv));
    }
}

TEST(ColorSpaces, RoundTrips) {
    struct Case {
        int r, g, b;
        int hslR, hslG, hslB;
        int hsvR, hsvG, hsvB;
    };
    // HSL returns every byte here, but HSV loses through its rounding. Grey 128 has value 0.5,
    // which comes back as 127.5 and truncates to 127. For 200, 100, 50 the value 0.78 gives 198.
    // For 255, 0, 1 the hue is 360, which drops the 1 in blue.
    const Case cases[] = {
        {255, 128, 0, 255, 128, 0, 255, 127, 0},
        {128, 128, 128, 128, 128, 128, 127, 127, 127},
        {10, 20, 30, 10, 20, 30, 10, 20, 30},
        {200, 100, 50, 200, 100, 50, 198, 99, 49},
        {255, 0, 1, 255, 0, 1, 255, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.r << ' ' << c.g << ' ' << c.b);
        EXPECT_RGB(c.hslR, c.hslG, c.hslB, 255, Rgb(c.r, c.g, c.b).ToHSL().ToRGB());
        EXPECT_RGB(c.hsvR, c.hsvG, c.hsvB, 255, Rgb(c.r, c.g, c.b).ToHSV().ToRGB());
    }
}

TEST(ColorSpaces, EqualityHashAndText) {
    EXPECT_EQ(-21661, ColorHSL(120, 1, 0.5).GetHashCode());
    EXPECT_EQ(-1772, ColorHSV(30, 1, 1).GetHashCode());
    EXPECT_EQ(0, ColorHSL(0, 0, 0.5).GetHashCode());
    EXPECT_EQ(0, ColorHSV(0, 0, 0.5).GetHashCode());
    EXPECT_EQ(INT32_MIN, ColorHSL(dnan, 1, 1).GetHashCode());
    EXPECT_EQ(INT32_MIN, ColorHSV(1e6, 2e6, 1).GetHashCode());

    const ColorHSL hsl(1, 2, 3);
    EXPECT_TRUE(hsl.Equals(std::any(ColorHSL(1, 2, 3))));
    // Equals needs the same type inside the any; an HSV with equal numbers, or an empty any, is
    // unequal.
    EXPECT_FALSE(hsl.Equals(std::any(ColorHSV(1, 2, 3))));
    EXPECT_FALSE(hsl.Equals(std::any()));
    EXPECT_TRUE(ColorHSV(1, 2, 3).Equals(std::any(ColorHSV(1, 2, 3))));
    EXPECT_FALSE(ColorHSV(1, 2, 3).Equals(std::any(hsl)));
    // Components compare as doubles: 0 equals -0, and a NaN component makes a colour unequal to
    // itself.
    EXPECT_TRUE(ColorHSL(0.0, -0.0, 0.0) == ColorHSL(-0.0, 0.0, 0.0));
    const ColorHSL withNaN(0, dnan, 0);
    EXPECT_FALSE(withNaN == withNaN);
    EXPECT_TRUE(withNaN != withNaN);
    EXPECT_TRUE(ColorHSV(1, 2, 3) != ColorHSV(1, 2, 4));
    EXPECT_FALSE(ColorHSV(1, 2, 3) != ColorHSV(1, 2, 3));

    EXPECT_EQ("0 0 0.5", ColorHSL(0, 0, 0.5).ToString());
    // Special values print as NaN, Infinity and -Infinity, and very small or large numbers in E
    // notation.
    EXPECT_EQ("NaN Infinity -Infinity", ColorHSV(dnan, dinf, -dinf).ToString());
    EXPECT_EQ("1E-05 1E+15 -123456.789", ColorHSV(0.00001, 1e15, -123456.789).ToString());
    // With a comma as the decimal separator, the texts still use a point.
    ScopedDecimalSeparator comma(',');
    EXPECT_EQ("30.1176490783691 1 0.5", Rgb(255, 128, 0).ToHSL().ToString());
    EXPECT_EQ("0.25 0.5 0.75", ColorHSV(0.25, 0.5, 0.75).ToString());
}

TEST(ColorSpaces, ColourFormsHaveFullAlpha) {
    EXPECT_COLOR_BITS(1.0f, 0.0f, 0.0f, 1.0f, ColorHSL(0, 1, 0.5).ToColor());
    // Hue 30 goes through the truncating byte conversion, so green is 127/255 rather than 0.5; NaN
    // input gives opaque black.
    EXPECT_COLOR_BITS(1.0f, 127.0f / 255.0f, 0.0f, 1.0f, ColorHSV(30, 1, 1).ToColor());
    EXPECT_COLOR_BITS(0.0f, 0.0f, 0.0f, 1.0f, ColorHSV(dnan, dnan, dnan).ToColor());
}

}  // namespace
