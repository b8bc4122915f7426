/*
 * Checks how Color's float channels relate to its byte forms. The integer constructors divide by
 * 255 without clamping, and packing truncates each scaled channel and wraps it into a byte.
 * Unpacking reads a uint32_t as RRGGBB with opaque alpha up to 0xFFFFFF, and as RRGGBBAA above
 * that. Arithmetic must clamp every channel into 0 to 1, equality and hashing follow float
 * comparison and the packed bytes, and the hue, HSL and HSV conversions work on the packed bytes.
 * Float results are compared to the bit, so signed zeros and NaN count.
 */
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <cstdint>
#include <limits>

#include "colour/Color.h"
#include "colour/ColorHSL.h"
#include "colour/ColorHSV.h"
#include "colour/ColorRGB.h"
#include "tests/colour/ColourTestSupport.h"

namespace {

// Quiet NaN and infinity are fed to constructors to show they are stored as given, and to packing
// to show they become byte 0.
constexpr float fnan = std::numeric_limits<float>::quiet_NaN();
constexpr float finf = std::numeric_limits<float>::infinity();

// Named colours are constants: usable at compile time, with no start-up order.
static_assert(Color::White.r == 1.0f && Color::White.a == 1.0f);
static_assert(Color::Transparent.a == 0.0f);
// Packing also runs in a constant expression, and gives the same word the named-colour table below
// lists for Red.
static_assert(static_cast<uint32_t>(Color::Red) == 0xC0202DFFu);

TEST(Color, ByteScaleBothDirections) {
    // Byte to channel, without clamping.
    EXPECT_BITS(0.0f, Color(0, 0, 0).r);
    EXPECT_BITS(1.0f, Color(255, 0, 0).r);
    // The float nearest 128 / 255; later tests use the same value as half.
    EXPECT_BITS(0.5019608f, Color(128, 0, 0).r);
    // 300 and -1 stay out of range as 300/255 and -1/255, and the three-argument form supplies
    // alpha 1.
    EXPECT_COLOR_BITS(300.0f / 255.0f, -1.0f / 255.0f, 0.0f, 1.0f, Color(300, -1, 0));
    EXPECT_COLOR_BITS(0.0f, 0.0f, 0.0f, 0.0f, Color(0, 0, 0, 0));

    // Channel to byte: truncation and wrap, no rounding or clamping; NaN and
    // out-of-int range give 0.
    struct Case {
        float channel;
        uint32_t byte;
    };
    // Each expected byte is the channel times 255, truncated toward zero and reduced modulo 256.
    // For example, 1.2 gives 306, so 50; 2.0 gives 510, so 254; -1.0 gives -255, so 1; -0.5 gives
    // -127.5, truncated to -127, so 129.
    const Case cases[] = {{0.5f, 127},  {0.999f, 254}, {1.2f, 50},  {2.0f, 254},   {-1.0f, 1},
                          {-0.5f, 129}, {1.0f, 255},   {fnan, 0},   {1e10f, 0},    {-1e10f, 0},
                          {finf, 0},    {-0.0f, 0},    {0.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        // Only red varies: green and blue pack to zero and alpha 1 packs to 0xFF, so the expected
        // word is the byte in the top eight bits plus 0xFF.
        EXPECT_EQ(c.byte << 24 | 0xFFu, static_cast<uint32_t>(Color(c.channel, 0.0f, 0.0f, 1.0f)));
    }

    // Every byte survives byte -> channel -> byte.
    for (int32_t v = 0; v < 256; ++v) {
        // Multiplying by 0x01010101 repeats the byte in all four positions, so 0x7F must pack to
        // 0x7F7F7F7F.
        EXPECT_EQ(static_cast<uint32_t>(v) * 0x01010101u, static_cast<uint32_t>(Color(v, v, v, v))) << v;
    }
}

TEST(Color, NamedColoursHoldTheirBytes) {
    struct Case {
        const char* name;
        // A reference, so each entry checks the named object itself.
        const Color& colour;
        uint32_t packed;
    };
    const Case cases[] = {
        {"Transparent", Color::Transparent, 0x00000000u},   {"AlmostBlack", Color::AlmostBlack, 0x2A2349FFu},
        {"AlmostWhite", Color::AlmostWhite, 0xFFF9EEFFu},   {"White", Color::White, 0xFFFFFFFFu},
        {"Black", Color::Black, 0x000000FFu},               {"Gray", Color::Gray, 0x9D9D9DFFu},
        {"LightGray", Color::LightGray, 0xD7D7D7FFu},       {"DarkGray", Color::DarkGray, 0x5E5E5EFFu},
        {"Red", Color::Red, 0xC0202DFFu},                   {"LightRed", Color::LightRed, 0xE06F8BFFu},
        {"DarkRed", Color::DarkRed, 0x7B0F1CFFu},           {"Green", Color::Green, 0xA3CE27FFu},
        {"LightGreen", Color::LightGreen, 0xE0F0B2FFu},     {"DarkGreen", Color::DarkGreen, 0x44891AFFu},
        {"Blue", Color::Blue, 0x31A2F2FFu},                 {"LightBlue", Color::LightBlue, 0xB2DCEFFFu},
        {"DarkBlue", Color::DarkBlue, 0x005784FFu},         {"Purple", Color::Purple, 0x8A26BEFFu},
        {"LightPurple", Color::LightPurple, 0xC88AE8FFu},   {"DarkPurple", Color::DarkPurple, 0x541773FFu},
        {"Orange", Color::Orange, 0xEB8931FFu},             {"LightOrange", Color::LightOrange, 0xF4BC8AFFu},
        {"DarkOrange", Color::DarkOrange, 0xB15C11FFu},     {"Brown", Color::Brown, 0xA46422FFu},
        {"LightBrown", Color::LightBrown, 0xDFA3A3FFu},     {"DarkBrown", Color::DarkBrown, 0x593613FFu},
        {"Yellow", Color::Yellow, 0xF7E05AFFu},             {"LightYellow", Color::LightYellow, 0xFCF2B8FFu},
        {"DarkYellow", Color::DarkYellow, 0xECCB0CFFu},     {"Pink", Color::Pink, 0xEE78D6FFu},
        {"LightPink", Color::LightPink, 0xF9CDF0FFu},       {"DarkPink", Color::DarkPink, 0xCD19A9FFu},
        {"EditorOrange", Color::EditorOrange, 0xEB8931FFu}, {"EditorBrown", Color::EditorBrown, 0x68360AFFu},
        {"EditorPopupLine", Color::EditorPopupLine, 0xE7C4A3FFu},
        {"EditorPopup", Color::EditorPopup, 0xF1EBC9FFu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Exactly what the integer constructor gives for the listed bytes.
        const Color expected(static_cast<int32_t>(c.packed >> 24), static_cast<int32_t>((c.packed >> 16) & 0xFF),
                             static_cast<int32_t>((c.packed >> 8) & 0xFF), static_cast<int32_t>(c.packed & 0xFF));
        EXPECT_COLOR_BITS(expected.r, expected.g, expected.b, expected.a, c.colour);
        EXPECT_EQ(c.packed, static_cast<uint32_t>(c.colour));
    }
    // Red's bytes written as floats, each byte divided by 255.
    EXPECT_COLOR_BITS(0.7529412f, 0.1254902f, 0.1764706f, 1.0f, Color::Red);
    EXPECT_TRUE(Color::Orange == Color::EditorOrange);
    // The two names hold equal values but are distinct objects.
    EXPECT_NE(&Color::Orange, &Color::EditorOrange);
    // A default-constructed Color has every channel zero, alpha included.
    EXPECT_TRUE(Color() == Color::Transparent);
}

TEST(Color, ConstructorsStoreWithoutClamping) {
    EXPECT_COLOR_BITS(2.0f, -1.0f, 0.5f, 1.0f, Color(2.0f, -1.0f, 0.5f));
    // Signed zero, NaN, infinity and an alpha above 1 all survive construction bit for bit.
    EXPECT_COLOR_BITS(-0.0f, fnan, finf, 7.0f, Color(-0.0f, fnan, finf, 7.0f));
    EXPECT_COLOR_BITS(0.1f, 0.2f, 0.3f, 1.0f, Color(Vec3(0.1f, 0.2f, 0.3f)));
    EXPECT_COLOR_BITS(0.1f, 0.2f, 0.3f, -4.0f, Color(Vec4(0.1f, 0.2f, 0.3f, -4.0f)));
}

TEST(Color, UnpackingChoosesTheFormByValue) {
    const float half = 0.5019608f;
    struct Case {
        uint32_t hex;
        float r, g, b, a;
    };
    // Up to 0xFFFFFF the word is RRGGBB with alpha 1, so 0x00FF00FF reads as 0xFF00FF (r 1, g 0, b
    // 1) and 0x00000080 as blue 128. Above that the low byte is alpha, so 0x01000000 is red 1/255
    // with alpha 0.
    const Case cases[] = {
        {0x00000000u, 0, 0, 0, 1},        {0x00FFFFFFu, 1, 1, 1, 1},    {0xFFFFFFFFu, 1, 1, 1, 1},
        {0x01000000u, 0.003921569f, 0, 0, 0}, {0xFF000080u, 1, 0, 0, half}, {0x00FF00FFu, 1, 0, 1, 1},
        {0x00000080u, 0, 0, half, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        EXPECT_COLOR_BITS(c.r, c.g, c.b, c.a, Color(c.hex));
        // Copy-initialisation requires the uint32_t constructor to be implicit, and it must read
        // the word the same way.
        const Color implicitly = c.hex;
        EXPECT_COLOR_BITS(c.r, c.g, c.b, c.a, implicitly);
    }
}

TEST(Color, PackingWrapsThroughTheByteScale) {
    EXPECT_EQ(0xFFFFFFFFu, static_cast<uint32_t>(Color::White));
    EXPECT_EQ(0u, static_cast<uint32_t>(Color::Transparent));
    EXPECT_EQ(0x7F7F7FFFu, static_cast<uint32_t>(Color(0.5f, 0.5f, 0.5f, 1.0f)));
    // Red 1.2 wraps to 0x32 (306 mod 256 = 50) and green -1 to 0x01. NaN blue and 1e10 alpha,
    // which is beyond int range, both give 0.
    EXPECT_EQ(0x32010000u, static_cast<uint32_t>(Color(1.2f, -1.0f, fnan, 1e10f)));
    // Packed values above 0xFFFFFF come back unchanged; smaller ones gain an
    // opaque alpha byte.
    for (uint32_t v : {0x01000000u, 0x12345678u, 0xFF000080u, 0xFFFFFFFFu}) {
        EXPECT_EQ(v, static_cast<uint32_t>(Color(v))) << v;
    }
    for (uint32_t v : {0x0u, 0x80u, 0x123456u, 0xFFFFFFu}) {
        EXPECT_EQ(v << 8 | 0xFFu, static_cast<uint32_t>(Color(v))) << v;
    }
}

TEST(Color, MultiplyAndDivideClampEveryChannel) {
    // Each product is clamped. Red 0.7529412 * 2 passes 1 and stops there, green 0.1254902 * 2
    // gives 0.2509804, and alpha 1 * 2 is held at 1.
    EXPECT_COLOR_BITS(1.0f, 0.2509804f, 0.3529412f, 1.0f, Color::Red * 2.0f);
    EXPECT_COLOR_BITS(0.7529412f * 0.5f, 0.1254902f * 0.5f, 0.1764706f * 0.5f, 0.5f, Color::Red * 0.5f);
    // The colour product works channel by channel: red -1 * 1 and alpha 1 * -2 both clamp to 0.
    EXPECT_COLOR_BITS(0.0f, 0.0f, 0.5f, 0.0f, Color(-1.0f, 0.0f, 0.5f, 1.0f) * Color(1.0f, 1.0f, 1.0f, -2.0f));

    // Positive / 0 is infinite and clamps to 1, 0 / 0 stays NaN, negative / 0
    // clamps to 0.
    const Color byZero = Color(0.5f, 0.0f, 1.0f, 1.0f) / 0.0f;
    EXPECT_BITS(1.0f, byZero.r);
    // 0 / 0 is NaN, and the clamp passes NaN through unchanged.
    EXPECT_TRUE(std::isnan(byZero.g));
    EXPECT_BITS(1.0f, byZero.b);
    EXPECT_BITS(1.0f, byZero.a);
    EXPECT_BITS(0.0f, (Color(-0.5f, 0.0f, 0.0f, 0.0f) / 0.0f).r);
    EXPECT_COLOR_BITS(0.0f, 0.25f, 1.0f, 0.5f, Color(-0.5f, 0.5f, 4.0f, 1.0f) / 2.0f);
    // Infinities clamp like any other out-of-range value: plus infinity to 1 and minus infinity to
    // 0.
    EXPECT_COLOR_BITS(1.0f, 0.0f, 1.0f, 0.0f, Color(finf, -finf, 2.0f, -3.0f) * 1.0f);

    // Division divides; it does not multiply by a reciprocal.
    EXPECT_BITS(0.3f / 3.0f, (Color(0.3f, 0.0f, 0.0f, 0.0f) / 3.0f).r);
    // This inequality gives the previous check its meaning; if the two results matched, it could
    // not tell division from a reciprocal product.
    EXPECT_NE(Bits(0.3f * (1.0f / 3.0f)), Bits(0.3f / 3.0f));

    const Color c(0.1f, 0.6f, 0.3f, 0.9f);
    // White is the identity of the colour product and Transparent its zero.
    EXPECT_COLOR_BITS(c.r, c.g, c.b, c.a, c * Color::White);
    EXPECT_TRUE(c * Color::Transparent == Color::Transparent);
}

TEST(Color, EqualityAndHash) {
    const Color withNaN(0.0f, fnan, 0.0f, 1.0f);
    // Equality compares floats, so a NaN channel makes a colour unequal to itself, through every
    // form of comparison.
    EXPECT_FALSE(withNaN == withNaN);
    EXPECT_TRUE(withNaN != withNaN);
    EXPECT_FALSE(withNaN.Equals(withNaN));

    const Color zero(0.0f, 0.0f, 0.0f, 1.0f);
    const Color negativeZero(-0.0f, 0.0f, 0.0f, 1.0f);
    // -0 and 0 compare equal as floats and pack to the same byte, so they also share a hash.
    EXPECT_TRUE(zero == negativeZero);
    EXPECT_FALSE(zero != negativeZero);
    EXPECT_EQ(zero.GetHashCode(), negativeZero.GetHashCode());
    EXPECT_FALSE(Color(0, 0, 0, 0) == Color(0, 0, 0, 255));

    // Equals over std::any is true only when the any holds an equal Color. An empty any, a Vec4,
    // or a number that packs the same (255 for this colour) gives false.
    EXPECT_TRUE(zero.Equals(std::any(negativeZero)));
    EXPECT_FALSE(zero.Equals(std::any()));
    EXPECT_FALSE(zero.Equals(std::any(Vec4(0.0f, 0.0f, 0.0f, 1.0f))));
    EXPECT_FALSE(zero.Equals(std::any(255u)));
    EXPECT_FALSE(Color::Black.Equals(std::any(0x000000FFu)));
    EXPECT_FALSE(withNaN.Equals(std::any(withNaN)));

    // The hash is the packed word read as a signed 32-bit integer: 0xFFFFFFFF is -1, and Red's
    // word, being above 0x7FFFFFFF, comes out as that word minus 2^32.
    EXPECT_EQ(-1, Color::White.GetHashCode());
    EXPECT_EQ(0, Color::Transparent.GetHashCode());
    EXPECT_EQ(255, Color::Black.GetHashCode());
    EXPECT_EQ(static_cast<int32_t>(0xC0202DFFu - 0x100000000ll), Color::Red.GetHashCode());
}

TEST(Color, ToVectors) {
    const Color c(0.1f, 0.2f, 0.3f, 0.4f);
    const Vec3 v3 = c.ToVector3();
    EXPECT_BITS(0.1f, v3.x);
    EXPECT_BITS(0.2f, v3.y);
    EXPECT_BITS(0.3f, v3.z);
    const Vec4 v4 = c.ToVector4();
    EXPECT_BITS(0.1f, v4.x);
    EXPECT_BITS(0.2f, v4.y);
    EXPECT_BITS(0.3f, v4.z);
    EXPECT_BITS(0.4f, v4.w);
}

TEST(Color, ConversionsGoThroughBytes) {
    // A ColorRGB converts through the byte scale, including an alpha byte of 0.
    EXPECT_COLOR_BITS(1.0f, 128.0f / 255.0f, 0.0f, 0.0f,
                      Color(ColorRGB(uint8_t{255}, uint8_t{128}, uint8_t{0}, uint8_t{0})));
    const Color implicitly = ColorRGB(uint8_t{255}, uint8_t{128}, uint8_t{0}, uint8_t{0});
    EXPECT_COLOR_BITS(1.0f, 128.0f / 255.0f, 0.0f, 0.0f, implicitly);

    EXPECT_RGB(255, 127, 0, 255, Color(1.0f, 0.5f, 0.0f, 1.0f).ToRGB());
    // ToRGB packs like the uint32_t conversion: 1.2 wraps to 50, -1 to 1, NaN to 0, and 0.999
    // truncates to 254.
    EXPECT_RGB(50, 1, 0, 254, Color(1.2f, -1.0f, fnan, 0.999f).ToRGB());
    // Red, green and alpha each run through all 256 bytes and blue through 0 to 127; each ColorRGB
    // must come back unchanged from Color.
    for (uint32_t v = 0; v < 256; ++v) {
        const ColorRGB c(static_cast<uint8_t>(v), static_cast<uint8_t>(255 - v), static_cast<uint8_t>(v / 2),
                         static_cast<uint8_t>(v ^ 0x5A));
        EXPECT_TRUE(Color(c).ToRGB() == c) << v;
    }

    // Hue, HSL and HSV see the bytes, not the floats, and never alpha.
    EXPECT_EQ(355, Color::Red.GetHue());
    // Blue 0.004 packs to byte 1, giving a hue just short of 360 that GetHue reports as 360 rather
    // than 0.
    EXPECT_EQ(360, Color(1.0f, 0.0f, 0.004f, 1.0f).GetHue());
    const ColorHSL grey = Color(0.5f, 0.5f, 0.5f, 1.0f).ToHSL();
    EXPECT_BITS(0.0, grey.hue);
    EXPECT_BITS(0.0, grey.saturation);
    // 0.5 packs to byte 127, so the luminosity is 127/255, not 0.5.
    EXPECT_BITS(static_cast<double>(127.0f / 255.0f), grey.luminosity);
    // The digits are those of the float 127/255 widened to double, not of 127/255 computed in
    // double.
    EXPECT_EQ("0 0 0.498039215803146", grey.ToString());
    const Color opaque(0.3f, 0.6f, 0.9f, 1.0f);
    const Color faint(0.3f, 0.6f, 0.9f, 0.1f);
    EXPECT_EQ(opaque.GetHue(), faint.GetHue());
    EXPECT_TRUE(opaque.ToHSL() == faint.ToHSL());
    EXPECT_TRUE(opaque.ToHSV() == faint.ToHSV());
    // Green 128/255 reads as hue 30, while hue 30 converted back below gives green 127/255, so the
    // round trip is not exact.
    EXPECT_TRUE(ColorHSV(30, 1, 1) == Color(1.0f, 128.0f / 255.0f, 0.0f, 0.0f).ToHSV());
    // The hue-based constructors of the other types take the same road.
    EXPECT_TRUE(ColorHSL(Color(1.5f, 0.0f, 0.0f, 1.0f)) == ColorRGB(uint8_t{126}, uint8_t{0}, uint8_t{0}).ToHSL());
    EXPECT_TRUE(ColorHSV(Color::Red) == Color::Red.ToHSV());

    // Back from HSL and HSV: alpha 1, channels on the byte grid.
    EXPECT_COLOR_BITS(0.0f, 0.0f, 128.0f / 255.0f, 1.0f, Color(ColorHSL(240, 1, 0.25)));
    EXPECT_COLOR_BITS(1.0f, 127.0f / 255.0f, 0.0f, 1.0f, Color(ColorHSV(30, 1, 1)));
    const Color fromHsl = ColorHSL(120, 1, 0.5);
    EXPECT_COLOR_BITS(0.0f, 1.0f, 0.0f, 1.0f, fromHsl);
    const Color fromHsv = ColorHSV(390, 1, 1);
    EXPECT_COLOR_BITS(1.0f, 0.0f, 127.0f / 255.0f, 1.0f, fromHsv);
}

}  // namespace
