/*
 * Checks ColorRGB, a colour of four bytes. The tests cover how each constructor clamps, truncates
 * or wraps its input, the packed 32-bit form, and per-channel arithmetic with clamping. They also
 * cover equality, hash and text, conversion to float colours and vectors, and Parse. Parse's cases
 * pin down which texts it accepts, which give zero silently and which throw, and that it checks
 * pieces from the last to the first.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <limits>
#include <string>

#include "colour/Color.h"
#include "colour/ColorRGB.h"
#include "math/Errors.h"
#include "tests/colour/ColourTestSupport.h"

namespace {

constexpr float fnan = std::numeric_limits<float>::quiet_NaN();
constexpr float finf = std::numeric_limits<float>::infinity();

TEST(ColorRGB, ConstructorsClampOrWrapAsEachFormSays) {
    EXPECT_RGB(0, 0, 0, 0, ColorRGB());
    EXPECT_RGB(1, 2, 3, 255, ColorRGB(uint8_t{1}, uint8_t{2}, uint8_t{3}));
    EXPECT_RGB(1, 2, 3, 4, ColorRGB(uint8_t{1}, uint8_t{2}, uint8_t{3}, uint8_t{4}));
    // Integers clamp to 0..255.
    EXPECT_RGB(255, 0, 128, 255, ColorRGB(300, -5, 128));
    EXPECT_RGB(0, 255, 7, 0, ColorRGB(INT32_MIN, INT32_MAX, 7, -1));
    // Floats clamp to 0..1 and truncate; NaN gives 0.
    EXPECT_RGB(127, 255, 255, 255, ColorRGB(0.5f, 1.0f, 2.0f));
    // 0.999 scales to 254.745 and truncates to 254; -infinity clamps to 0 and infinity to 255.
    EXPECT_RGB(0, 0, 255, 254, ColorRGB(fnan, -finf, finf, 0.999f));
    EXPECT_RGB(127, 255, 0, 255, ColorRGB(Vec3(0.5f, 3.0f, -1.0f)));
    EXPECT_RGB(127, 255, 0, 0, ColorRGB(Vec4(0.5f, 3.0f, -1.0f, fnan)));
    // A Color goes through the byte scale without clamping.
    EXPECT_RGB(126, 231, 0, 255, ColorRGB(Color(1.5f, -0.1f, fnan, 1.0f)));
    // 256/255 scales to 256, which wraps to 0.
    EXPECT_RGB(0, 0, 0, 0, ColorRGB(Color(256.0f / 255.0f, 0.0f, 0.0f, 0.0f)));
    const ColorRGB implicitly = Color(1.0f, 0.5f, 0.0f, 1.0f);
    EXPECT_RGB(255, 127, 0, 255, implicitly);
}

TEST(ColorRGB, PackedValues) {
    struct Case {
        uint32_t hex;
        int r, g, b, a;
    };
    // A value whose top byte is zero reads as RRGGBB with alpha 255, as 0xFF8000 and 0x0 show; a
    // larger one is RRGGBBAA, so 0x01000000 has alpha 0.
    const Case cases[] = {
        {0xFF8000u, 255, 128, 0, 255}, {0xFFFFFFu, 255, 255, 255, 255}, {0x01000000u, 1, 0, 0, 0},
        {0x01020304u, 1, 2, 3, 4},     {0x0u, 0, 0, 0, 255},            {0xFFFFFFFFu, 255, 255, 255, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        EXPECT_RGB(c.r, c.g, c.b, c.a, ColorRGB(c.hex));
        const ColorRGB implicitly = c.hex;
        EXPECT_RGB(c.r, c.g, c.b, c.a, implicitly);
    }
    // Packing is always RRGGBBAA, so a zero red byte does not survive a
    // round trip.
    EXPECT_EQ(0x0000FFFFu, static_cast<uint32_t>(ColorRGB(uint8_t{0}, uint8_t{0}, uint8_t{255}, uint8_t{255})));
    // 0, 0, 255, 255 packs to 0x0000FFFF, whose top byte is zero, so it reads back as 0x00FFFF
    // with alpha 255.
    EXPECT_RGB(0, 255, 255, 255, ColorRGB(static_cast<uint32_t>(ColorRGB(uint8_t{0}, uint8_t{0}, uint8_t{255}))));
    EXPECT_EQ(0x01020304u, static_cast<uint32_t>(ColorRGB(0x01020304u)));
}

TEST(ColorRGB, ArithmeticClampsEachChannel) {
    const ColorRGB c(uint8_t{200}, uint8_t{100}, uint8_t{50}, uint8_t{255});
    // Channels multiply as bytes without rescaling: 200 * 2 = 400 and 100 * 3 = 300 clamp to 255,
    // while 50 * 4 gives 200.
    EXPECT_RGB(255, 255, 200, 255, c * ColorRGB(uint8_t{2}, uint8_t{3}, uint8_t{4}, uint8_t{1}));
    EXPECT_RGB(6, 0, 255, 0, ColorRGB(uint8_t{2}, uint8_t{9}, uint8_t{255}, uint8_t{0}) *
                                   ColorRGB(uint8_t{3}, uint8_t{0}, uint8_t{255}, uint8_t{255}));
    EXPECT_RGB(5, 10, 15, 20, ColorRGB(uint8_t{10}, uint8_t{20}, uint8_t{30}, uint8_t{40}) * 0.5f);
    EXPECT_RGB(127, 127, 127, 127, ColorRGB(uint8_t{255}, uint8_t{255}, uint8_t{255}, uint8_t{255}) / 2.0f);
    // Non-zero / 0 is infinite and clamps to 255; 0 / 0 is NaN and gives 0.
    EXPECT_RGB(255, 0, 255, 0, ColorRGB(uint8_t{255}, uint8_t{0}, uint8_t{255}, uint8_t{0}) / 0.0f);
    EXPECT_RGB(255, 0, 255, 0, ColorRGB(uint8_t{255}, uint8_t{0}, uint8_t{255}, uint8_t{0}) * finf);
    EXPECT_RGB(0, 0, 0, 0, c * fnan);
    EXPECT_RGB(0, 0, 0, 0, c * -1.0f);
    EXPECT_RGB(0, 0, 0, 0, c / fnan);
    EXPECT_RGB(0, 0, 0, 0, c / -2.0f);
    // 100 * 2.5 = 250 and 50 * 2.5 = 125 stay in range, while 200 and 255 clamp.
    EXPECT_RGB(255, 250, 125, 255, c * 2.5f);
}

TEST(ColorRGB, EqualityHashAndText) {
    const ColorRGB red(uint8_t{255}, uint8_t{0}, uint8_t{0}, uint8_t{255});
    // The hash is the packed 0xFF0000FF read as a signed 32-bit integer.
    EXPECT_EQ(-16776961, red.GetHashCode());
    EXPECT_EQ("255 0 0 255", red.ToString());
    EXPECT_EQ("0 7 10 100", ColorRGB(uint8_t{0}, uint8_t{7}, uint8_t{10}, uint8_t{100}).ToString());

    const ColorRGB clear(uint8_t{0}, uint8_t{0}, uint8_t{0}, uint8_t{0});
    const ColorRGB black(uint8_t{0}, uint8_t{0}, uint8_t{0}, uint8_t{255});
    EXPECT_FALSE(clear == black);
    EXPECT_TRUE(clear != black);
    EXPECT_TRUE(black == ColorRGB(0u));
    EXPECT_TRUE(black.Equals(std::any(ColorRGB(0u))));
    // Equals takes only a ColorRGB; a Color or a bare packed integer of the same colour is
    // unequal.
    EXPECT_FALSE(black.Equals(std::any(black.ToColor())));
    EXPECT_FALSE(black.Equals(std::any()));
    EXPECT_FALSE(black.Equals(std::any(0x000000FFu)));
}

TEST(ColorRGB, ToColorAndVectors) {
    const ColorRGB c(uint8_t{255}, uint8_t{128}, uint8_t{0}, uint8_t{51});
    EXPECT_COLOR_BITS(1.0f, 128.0f / 255.0f, 0.0f, 0.2f, c.ToColor());
    EXPECT_BITS(0.5019608f, c.ToColor().g);
    const Vec3 v3 = c.ToVector3();
    EXPECT_BITS(1.0f, v3.x);
    EXPECT_BITS(0.5019608f, v3.y);
    EXPECT_BITS(0.0f, v3.z);
    const Vec4 v4 = c.ToVector4();
    EXPECT_BITS(0.2f, v4.w);
    EXPECT_BITS(0.5019608f, v4.y);
}

TEST(ColorRGB, ParseReadsFourDecimalBytes) {
    struct Case {
        const char* text;
        int r, g, b, a;
    };
    // As the cases show, the text splits on spaces, or on commas when spaces do not give four
    // pieces; each piece is trimmed and may have leading zeros and a sign, written before the
    // digits or apart from them.
    const Case cases[] = {
        {"255 128 0 255", 255, 128, 0, 255},
        {"255,128,0,255", 255, 128, 0, 255},
        {"1,2,3,4", 1, 2, 3, 4},
        {"1 -0 +2 3", 1, 0, 2, 3},
        {"0 \t7\t 008 1\r\n", 0, 7, 8, 1},
        {"1,2,3,- 0", 1, 2, 3, 0},  // two space pieces, then four comma pieces; "- 0" reads as 0
        {"9,\t+ 0,255 ,00", 9, 0, 255, 0},
        {"1\xC2\xA0 2 3 4\xE3\x80\x80", 1, 2, 3, 4},  // Unicode white space trims as in Color::Parse
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_RGB(c.r, c.g, c.b, c.a, ColorRGB::Parse(c.text));
    }

    // Text of the wrong shape gives (0, 0, 0, 0) without an error.
    for (const char* text : {"", " 1 2 3 4", "1 2 3", "1 2 3 4 ", "#1 2 3 4", "+1 2 3 4", "-1 2 3 4",
                             "1,2,3", "1,2,3,4,5", "0xFF", "1  2 3 4x", "1 2 3 1 2"}) {
        // A leading space, sign or other non-digit, or a piece count other than four, gives zero
        // rather than an error.
        SCOPED_TRACE(text);
        EXPECT_RGB(0, 0, 0, 0, ColorRGB::Parse(text));
    }
}

TEST(ColorRGB, ParseReportsBadPiecesFromTheLast) {
    for (const char* text : {"1 2 3 256", "1 -1 3 4", "1 2 3 99999999999999999999", "1,2,3,-5"}) {
        // Values outside 0..255 are overflow errors, including negative ones and ones too long for
        // an integer.
        SCOPED_TRACE(text);
        EXPECT_THROW(ColorRGB::Parse(text), OverflowError);
    }
    for (const char* text : {"1 2 3 x", "1,2,,4", "255, 128, 0, 255", "1 2 3 4.0", "1 2 3 +-4", "1 2 3 -",
                             "1 2 3 0x1"}) {
        // With four space pieces the commas stay inside them, so "255, 128, 0, 255" fails on "0,";
        // decimals, hex and a lone or doubled sign are format errors too.
        SCOPED_TRACE(text);
        EXPECT_THROW(ColorRGB::Parse(text), FormatError);
    }
    // Pieces are read from the fourth to the first.
    EXPECT_THROW(ColorRGB::Parse("1 2 x 300"), OverflowError);
    EXPECT_THROW(ColorRGB::Parse("999 2 3 y"), FormatError);
}

}  // namespace
