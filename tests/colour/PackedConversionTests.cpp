// The only implicit conversion from a number into Color or ColorRGB is the
// packed value, and it takes a uint32_t exactly. Any other number (a float, a
// double, a signed, narrower or wider integer) would otherwise reach it by a
// standard conversion and give a wrong colour without a word: `0.5f * c` as
// Color(0u) * c, `Color c = -1;` as white.

#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

#include "colour/Color.h"
#include "colour/ColorHSL.h"
#include "colour/ColorHSV.h"
#include "colour/ColorRGB.h"
#include "tests/colour/ColourTestSupport.h"

namespace {

template <class L, class R>
concept Multipliable = requires(L l, R r) { l * r; };
template <class L, class R>
concept Divisible = requires(L l, R r) { l / r; };
template <class L, class R>
concept Comparable = requires(L l, R r) {
    l == r;
    l != r;
};
template <class T>
concept SetsFourChannels = requires(Color c, T v) { c.set_rgba(v); } || requires(Color c, T v) { c.set_wzyx(v); };
template <class Self, class T>
concept EqualsAccepts = requires(const Self self, T v) {
    { self.Equals(v) } -> std::same_as<bool>;
};

enum Unscoped : uint32_t { kUnscoped = 0xFF0000FFu };

// Whether a value of type T can stand where a colour is expected: converted,
// constructed from alone, multiplied with a colour from either side,
// compared, or given to a four-letter setter.
template <class T, class C>
constexpr bool ActsAsColour() {
    return std::is_convertible_v<T, C> || std::is_constructible_v<C, T> || Multipliable<T, C> ||
           Comparable<C, T> || Comparable<T, C>;
}

template <class... T>
constexpr bool NoneActsAsColour() {
    return ((!ActsAsColour<T, Color>() && !ActsAsColour<T, ColorRGB>() && !SetsFourChannels<T>) && ...);
}

// uint32_t is unsigned int on both targets (MinGW i686 and x86_64 Linux), so a
// literal with the u suffix is a uint32_t exactly.
static_assert(std::is_same_v<uint32_t, unsigned int>);
static_assert(std::is_same_v<decltype(0xFF0000FFu), uint32_t>);

// Every other arithmetic type, and an enumeration over uint32_t, is turned
// away. unsigned long is refused on both targets although it is 32 bits wide
// on Windows: a form must compile the same on both.
static_assert(NoneActsAsColour<bool, char, signed char, unsigned char, wchar_t, char16_t, char32_t, short,
                               unsigned short, int, long, unsigned long, long long, unsigned long long, float,
                               double, long double, Unscoped>());
static_assert(!std::is_convertible_v<decltype(0xFFul), Color> && !std::is_convertible_v<decltype(0xFFul), ColorRGB>);

// The forms that used to compile into a wrong colour, one by one.
static_assert(!Multipliable<float, Color>);     // 0.5f * Color::Red
static_assert(!Multipliable<int, Color>);       // 2 * c
static_assert(!std::is_convertible_v<float, Color>);   // Color c = 0.75f;
static_assert(!std::is_convertible_v<int, Color>);     // Color c = -1;
static_assert(!std::is_convertible_v<double, Color>);  // Color c = 1e10;
static_assert(!Comparable<Color, float>);       // Red == 0.5f
static_assert(!SetsFourChannels<float>);        // c.set_rgba(0.5f)
static_assert(!Multipliable<float, ColorRGB>);  // 3.7f * ColorRGB(10, 20, 30, 40)
static_assert(!Comparable<ColorRGB, int>);

// A hexadecimal literal without suffix has the first type that holds it:
// above 0x7FFFFFFF that is unsigned int, so it converts; below, int, so it
// needs the suffix.
static_assert(std::is_convertible_v<decltype(0xFF0000FF), Color>);
static_assert(!std::is_convertible_v<decltype(0xFF0000), Color>);

// What stays: the packed value from a uint32_t, implicitly too (also through
// a reference or a const), in the setters and in comparisons.
static_assert(std::is_convertible_v<uint32_t, Color> && std::is_convertible_v<uint32_t, ColorRGB>);
static_assert(std::is_convertible_v<const uint32_t&, Color> && std::is_convertible_v<const uint32_t&, ColorRGB>);
static_assert(SetsFourChannels<uint32_t>);
static_assert(Comparable<Color, uint32_t> && Comparable<uint32_t, ColorRGB>);
// The scalar on the right is a float parameter, which any number reaches.
static_assert(Multipliable<Color, float> && Multipliable<Color, int> && Multipliable<ColorRGB, double>);

// A packed value is never a factor: on the right of * and / it does not
// compile (it scaled by the number: `c * 0x808080FFu` gave white and
// `c / 0xFF0000FFu` transparent black), nor does any unsigned type of its
// width, or an enumeration over one. unsigned long is refused on both
// targets, as above.
template <class T>
constexpr bool NoFactor() {
    return !Multipliable<Color, T> && !Divisible<Color, T> && !Multipliable<ColorRGB, T> && !Divisible<ColorRGB, T>;
}
static_assert(NoFactor<uint32_t>() && NoFactor<const uint32_t&>() && NoFactor<unsigned long>() &&
              NoFactor<char32_t>() && NoFactor<Unscoped>());
// Numbers of every other type still scale, and colours still tint from
// either side, a packed value on the left included.
static_assert(Multipliable<Color, uint8_t> && Divisible<Color, uint16_t> && Multipliable<Color, unsigned long long> &&
              Divisible<Color, int32_t> && Divisible<Color, double> && Multipliable<ColorRGB, uint16_t> &&
              Divisible<ColorRGB, int> && Divisible<ColorRGB, float>);
static_assert(Multipliable<Color, Color> && Multipliable<uint32_t, Color> && Multipliable<ColorRGB, ColorRGB> &&
              Multipliable<uint32_t, ColorRGB>);

// The multi-value constructors take what they took before.
static_assert(std::is_constructible_v<Color, int32_t, int32_t, int32_t> &&
              std::is_constructible_v<Color, int32_t, int32_t, int32_t, int32_t> &&
              std::is_constructible_v<Color, uint8_t, uint8_t, uint8_t> &&
              std::is_constructible_v<Color, float, float, float> &&
              std::is_constructible_v<Color, float, float, float, float> && std::is_constructible_v<Color, Vec3> &&
              std::is_constructible_v<Color, Vec4>);
static_assert(std::is_constructible_v<ColorRGB, uint8_t, uint8_t, uint8_t> &&
              std::is_constructible_v<ColorRGB, uint8_t, uint8_t, uint8_t, uint8_t> &&
              std::is_constructible_v<ColorRGB, int32_t, int32_t, int32_t> &&
              std::is_constructible_v<ColorRGB, int32_t, int32_t, int32_t, int32_t> &&
              std::is_constructible_v<ColorRGB, float, float, float> &&
              std::is_constructible_v<ColorRGB, float, float, float, float> &&
              std::is_constructible_v<ColorRGB, Vec3> && std::is_constructible_v<ColorRGB, Vec4>);
// The conversions between the colour types are untouched.
static_assert(std::is_convertible_v<ColorRGB, Color> && std::is_convertible_v<Color, ColorRGB> &&
              std::is_convertible_v<ColorHSL, Color> && std::is_convertible_v<ColorHSV, ColorRGB>);

// With no conversion from an int into a colour, the general Equals is the
// only one that takes it: no ambiguity.
static_assert(EqualsAccepts<Color, int> && EqualsAccepts<Color, float> && EqualsAccepts<ColorRGB, int>);

TEST(PackedConversion, TheUint32FormsStillUnpack) {
    const Color opaqueRed = 0xFF0000FFu;
    EXPECT_COLOR_BITS(1.0f, 0.0f, 0.0f, 1.0f, opaqueRed);
    const Color noSuffix = 0xFF000080;  // unsigned int already
    EXPECT_COLOR_BITS(1.0f, 0.0f, 0.0f, 128.0f / 255.0f, noSuffix);

    Color c(0.1f, 0.2f, 0.3f, 0.4f);
    c.set_rgba(0xFF000080u);
    EXPECT_COLOR_BITS(1.0f, 0.0f, 0.0f, 128.0f / 255.0f, c);
    c.set_wzyx(0x00FF00FFu);  // up to 0xFFFFFF: RRGGBB, so (1, 0, 1, 1) reversed
    EXPECT_COLOR_BITS(1.0f, 1.0f, 0.0f, 1.0f, c);

    const ColorRGB x = 0x0A141E28u;
    EXPECT_RGB(10, 20, 30, 40, x);
    EXPECT_TRUE(Color::Red == 0xC0202DFFu);
    EXPECT_TRUE(0x0A141E28u == x);
    // A packed white on the left is a colour, not a scalar: white times c.
    EXPECT_TRUE(0xFFFFFFFFu * Color(0.1f, 0.2f, 0.3f, 0.4f) == Color(0.1f, 0.2f, 0.3f, 0.4f));
}

TEST(PackedConversion, EqualsWithANumberIsFalse) {
    // Black packs to 255 and Transparent to 0, yet no number equals a colour.
    EXPECT_FALSE(Color::Black.Equals(255));
    EXPECT_FALSE(Color::Transparent.Equals(0));
    EXPECT_FALSE(Color::White.Equals(-1));
    EXPECT_FALSE(Color::White.Equals(1.0f));
    EXPECT_FALSE(ColorRGB(uint8_t{0}, uint8_t{0}, uint8_t{0}, uint8_t{5}).Equals(5));
}

TEST(PackedConversion, APackedValueTintsFromEitherSideOnceItIsAColour) {
    const Color c(0.5f, 1.0f, 0.25f, 1.0f);
    const float half = 128.0f / 255.0f;
    EXPECT_COLOR_BITS(half * 0.5f, half, half * 0.25f, 1.0f, 0x808080FFu * c);
    EXPECT_COLOR_BITS(half * 0.5f, half, half * 0.25f, 1.0f, c * Color(0x808080FFu));
    EXPECT_RGB(255, 255, 0, 255, ColorRGB(10, 20, 0, 255) * ColorRGB(0x808080FFu));
    EXPECT_RGB(255, 255, 0, 255, 0x808080FFu * ColorRGB(10, 20, 0, 255));
}

TEST(PackedConversion, ScalarOnTheRightStillScales) {
    // A number on the right is the float factor, as before.
    EXPECT_COLOR_BITS(1.0f, 0.2509804f, 0.3529412f, 1.0f, Color::Red * 2);
    EXPECT_RGB(5, 10, 15, 20, ColorRGB(10, 20, 30, 40) * 0.5);
}

}  // namespace
