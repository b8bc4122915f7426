/*
 * Checks Color's text forms. ToString writes the four floats joined by spaces, and FromHexString
 * reads one packed word. Parse reads four decimal bytes split by spaces or commas, or else falls
 * back to hexadecimal. Both readers return White for any text they cannot read, so each rejected
 * text is checked against channels that are all 1.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "colour/Color.h"
#include "tests/colour/ColourTestSupport.h"
#include "tests/math/LocaleGuard.h"

namespace {

constexpr float fnan = std::numeric_limits<float>::quiet_NaN();
constexpr float finf = std::numeric_limits<float>::infinity();

// ToString writes each channel with at most seven significant digits and no trailing zeros. Very
// small and very large magnitudes switch to E notation with a signed two-digit exponent. NaN and
// the infinities are spelled out, and -0 prints as 0.
TEST(ColorText, WritesGeneralFloatsJoinedBySpaces) {
    struct Case {
        Color colour;
        const char* text;
    };
    const Case cases[] = {
        {Color::White, "1 1 1 1"},
        {Color::Transparent, "0 0 0 0"},
        {Color::Red, "0.7529412 0.1254902 0.1764706 1"},
        {Color::AlmostWhite, "1 0.9764706 0.9333333 1"},
        {Color(0.5f, 0.25f, 0.00001f, 12345678.0f), "0.5 0.25 1E-05 1.234568E+07"},
        {Color(0.1f, 1.0f / 3.0f, 0.0001f, 10000000.0f), "0.1 0.3333333 0.0001 1E+07"},
        {Color(-0.0f, fnan, finf, -finf), "0 NaN Infinity -Infinity"},
        {Color(300, -1, 128), "1.176471 -0.003921569 0.5019608 1"},
        {Color(-1234567.0f, 999999.94f, -0.000123456f, 1e-20f), "-1234567 999999.9 -0.000123456 1E-20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.text, c.colour.ToString());
    }
}

TEST(ColorText, WritingIgnoresTheLocale) {
    // Sets a comma as the decimal separator for this scope; the output must still use points.
    ScopedDecimalSeparator comma(',');
    EXPECT_EQ("0.5 0.25 1E-05 1.234568E+07", Color(0.5f, 0.25f, 0.00001f, 12345678.0f).ToString());
    EXPECT_EQ("0.7529412 0.1254902 0.1764706 1", Color::Red.ToString());
}

TEST(ColorText, FromHexString) {
    const float half = 128.0f / 255.0f;
    struct Case {
        const char* text;
        Color expected;
    };
    // FromHexString takes an optional '#' or lowercase '0x', then at most one '+', then
    // hexadecimal digits in either case, and unpacks the word like the uint32_t constructor.
    // '#FFF' is the word 0xFFF, not a shorthand, and '#123456789' keeps only its low 32 bits,
    // 0x23456789.
    const Case cases[] = {
        {"#FF0000", Color(1.0f, 0.0f, 0.0f, 1.0f)},
        {"FF0000", Color(1.0f, 0.0f, 0.0f, 1.0f)},
        {"0xFF0000", Color(1.0f, 0.0f, 0.0f, 1.0f)},
        {"#ff000080", Color(1.0f, 0.0f, 0.0f, half)},
        {"#00FF0080", Color(1.0f, 0.0f, half, 1.0f)},  // up to 0xFFFFFF reads as RRGGBB
        {"#FFF", Color(0.0f, 15.0f / 255.0f, 1.0f, 1.0f)},
        {"#123456789", Color(0x23456789u)},
        {"#100000000", Color(0.0f, 0.0f, 0.0f, 1.0f)},
        {"#+FF", Color(0.0f, 0.0f, 1.0f, 1.0f)},
        {"0x+aBc", Color(0x000ABCu)},
        {"0", Color(0.0f, 0.0f, 0.0f, 1.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Color e = c.expected;
        EXPECT_COLOR_BITS(e.r, e.g, e.b, e.a, Color::FromHexString(c.text));
    }
    // Rejected, each giving White: an uppercase '0X', empty or bare prefixes, a minus sign, any
    // white space, doubled or mixed prefixes, two signs, and non-hexadecimal bytes.
    for (const char* text : {"0XFF0000", "", "#", "+", "#-FF", "# FF0000", " #FF0000", "#FF0000 ", "##FF0000",
                             "#0xFF", "#GG0000", "0x", "#++FF", "0x#FF", "FF\n", "#FF\xC3\xA9"}) {
        SCOPED_TRACE(text);
        EXPECT_COLOR_BITS(1.0f, 1.0f, 1.0f, 1.0f, Color::FromHexString(text));
    }
    // A "#" hides nothing else: a text that is white by value reads as white.
    EXPECT_TRUE(Color::FromHexString("#FFFFFF") == Color::White);
}

TEST(ColorText, ParseReadsByteListsOrHex) {
    struct Case {
        const char* text;
        Color expected;
    };
    // Parse splits on spaces first and only splits on commas if that gives other than four pieces.
    // A single comma piece is read as hexadecimal. Each piece is trimmed, then read as a decimal
    // byte from 0 to 255 with an optional sign, so '-0' passes.
    const Case cases[] = {
        {"255 0 0 255", Color(1.0f, 0.0f, 0.0f, 1.0f)},
        {"255,0,0,255", Color(1.0f, 0.0f, 0.0f, 1.0f)},
        {"255,0, 0,255", Color(1.0f, 0.0f, 0.0f, 1.0f)},  // two space pieces, then four comma pieces
        {"+1 -0 2 3", Color(1, 0, 2, 3)},
        {"1 2\t 3 4\n", Color(1, 2, 3, 4)},                // tabs do not split; pieces are trimmed
        {"1,+ 2,3,- 0", Color(1, 2, 3, 0)},                // a sign may be followed by white space
        {"#FF0000", Color(1.0f, 0.0f, 0.0f, 1.0f)},
        {"255", Color(0.0f, 2.0f / 255.0f, 85.0f / 255.0f, 1.0f)},  // 0x000255
        {"1 1 1 1", Color(1, 1, 1, 1)},                    // not the text ToString writes for White
        {"007,010,000,255", Color(7, 10, 0, 255)},
        // Unicode white space (UTF-8) is trimmed too: no-break space, ideographic
        // space, em space, next line, narrow no-break space; also after a sign.
        {"1\xC2\xA0 2 3\xE3\x80\x80 4", Color(1, 2, 3, 4)},
        {"\xE2\x80\x83" "255,0,0,255\xC2\x85", Color(1.0f, 0.0f, 0.0f, 1.0f)},
        {"9,+\xE2\x80\xAF" "8,7,6", Color(9, 8, 7, 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Color e = c.expected;
        EXPECT_COLOR_BITS(e.r, e.g, e.b, e.a, Color::Parse(c.text));
    }
    // '255, 0, 0, 255' splits into four space pieces whose first, '255,', is not a byte. A
    // leading, doubled or trailing space yields five space pieces, and then one comma piece that
    // is not hexadecimal. Three or five pieces, empty pieces, decimals, hexadecimal pieces and
    // values outside 0 to 255 also fail, each giving White.
    for (const char* text : {"", "255, 0, 0, 255", "255 0 0", "256 0 0 255", "-1 0 0 255", "1.0 0 0 255",
                             "FF 0 0 255", " 1 2 3 4", "1  2 3 4", "1,2,3", "1,2", "1,2,3,4,5", "1,2,,4",
                             "0.7529412 0.1254902 0.1764706 1", "1,- 2,3,4", "1 2 3 4 ", "1 2 3 x",
                             // a zero-width space and a copyright sign are not white space
                             "1 2 3 4\xE2\x80\x8B", "\xC2\xA9" "1,2,3,4"}) {
        SCOPED_TRACE(text);
        EXPECT_COLOR_BITS(1.0f, 1.0f, 1.0f, 1.0f, Color::Parse(text));
    }
}

}  // namespace
