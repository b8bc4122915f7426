#pragma once
// Float colour: red, green, blue and alpha as four floats on a nominal scale
// of 0 to 1. Nothing keeps the channels in range; only `*` and `/` clamp.
// Integers and packed values go through the byte scale (colour/ByteScale.h).

#include <any>
#include <concepts>
#include <cstdint>
#include <string>

#include "colour/ByteScale.h"
#include "colour/PackedValue.h"
#include "math/Vec3.h"
#include "math/Vec4.h"

struct ColorRGB;
struct ColorHSL;
struct ColorHSV;

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() noexcept = default;
    constexpr Color(int32_t r, int32_t g, int32_t b) noexcept
        : r(bytescale::ToChannel(r)), g(bytescale::ToChannel(g)), b(bytescale::ToChannel(b)), a(1.0f) {}
    constexpr Color(int32_t r, int32_t g, int32_t b, int32_t a) noexcept
        : r(bytescale::ToChannel(r)), g(bytescale::ToChannel(g)), b(bytescale::ToChannel(b)), a(bytescale::ToChannel(a)) {}
    // A value above 0xFFFFFF is RRGGBBAA; anything else is RRGGBB with alpha 1.
    // Also the implicit conversion from a packed value, and the only one from
    // a number: the argument must be a uint32_t itself. A float, a signed or
    // a narrower or wider integer (unsigned long included, which is 32 bits
    // wide on Windows but 64 on Linux) does not convert, so `0.5f * c`,
    // `c == 0.5f` or `Color c = -1;` do not compile instead of reading as a
    // packed value through a standard conversion.
    template <std::same_as<uint32_t> Hex>
    constexpr Color(Hex hex) noexcept
        : Color(hex > 0xFFFFFFu ? Color(static_cast<int32_t>(hex >> 24), static_cast<int32_t>((hex >> 16) & 0xFFu),
                                         static_cast<int32_t>((hex >> 8) & 0xFFu), static_cast<int32_t>(hex & 0xFFu))
                                 : Color(static_cast<int32_t>((hex >> 16) & 0xFFu),
                                         static_cast<int32_t>((hex >> 8) & 0xFFu), static_cast<int32_t>(hex & 0xFFu))) {}
    constexpr Color(float r, float g, float b) noexcept : r(r), g(g), b(b), a(1.0f) {}
    constexpr Color(float r, float g, float b, float a) noexcept : r(r), g(g), b(b), a(a) {}
    constexpr explicit Color(Vec3 vec) noexcept : Color(vec.x, vec.y, vec.z) {}
    constexpr explicit Color(Vec4 vec) noexcept : Color(vec.x, vec.y, vec.z, vec.w) {}
    // Each byte through the byte scale, alpha included. Also the implicit
    // conversion from ColorRGB.
    Color(ColorRGB col);
    // Through ColorRGB bytes, so alpha is 1 and the other channels are
    // multiples of 1/255. Also the implicit conversions.
    Color(ColorHSL col);
    Color(ColorHSV col);

    static const Color Transparent;
    static const Color AlmostBlack;
    static const Color AlmostWhite;
    static const Color White;
    static const Color Black;
    static const Color Gray;
    static const Color LightGray;
    static const Color DarkGray;
    static const Color Red;
    static const Color LightRed;
    static const Color DarkRed;
    static const Color Green;
    static const Color LightGreen;
    static const Color DarkGreen;
    static const Color Blue;
    static const Color LightBlue;
    static const Color DarkBlue;
    static const Color Purple;
    static const Color LightPurple;
    static const Color DarkPurple;
    static const Color Orange;
    static const Color LightOrange;
    static const Color DarkOrange;
    static const Color Brown;
    static const Color LightBrown;
    static const Color DarkBrown;
    static const Color Yellow;
    static const Color LightYellow;
    static const Color DarkYellow;
    static const Color Pink;
    static const Color LightPink;
    static const Color DarkPink;
    static const Color EditorOrange;
    static const Color EditorBrown;
    static const Color EditorPopupLine;
    static const Color EditorPopup;

    // Each channel, alpha included, computed in float and clamped to 0..1
    // (a NaN channel passes through the clamp).
    friend Color operator*(Color value, float scale);
    friend Color operator*(Color value1, Color value2);
    friend Color operator/(Color value, float divider);
    // A packed value on the right is no factor: `c * 0x808080FFu` would scale
    // by 2155905279. A colour on the right says what is meant
    // (`c * Color(0x808080FFu)`), and on the left a packed value is one already
    // (`0x808080FFu * c`).
    template <packedvalue::PackedWidth T>
    friend Color operator*(Color value, T scale) = delete;
    template <packedvalue::PackedWidth T>
    friend Color operator/(Color value, T divider) = delete;
    friend bool operator==(Color value1, Color value2);
    friend bool operator!=(Color value1, Color value2);

    // Packs RRGGBBAA through the byte scale (wraps, no clamp).
    constexpr explicit operator uint32_t() const noexcept {
        return (static_cast<uint32_t>(bytescale::ToByte(r)) << 24) | (static_cast<uint32_t>(bytescale::ToByte(g)) << 16) |
               (static_cast<uint32_t>(bytescale::ToByte(b)) << 8) | static_cast<uint32_t>(bytescale::ToByte(a));
    }

    bool Equals(const Color& other) const;
    bool Equals(const std::any& obj) const;
    // The packed RRGGBBAA value read as a signed integer.
    int32_t GetHashCode() const;
    Vec3 ToVector3() const;
    Vec4 ToVector4() const;

    // "r g b a", each channel in the float text form with invariant
    // conventions ("." as separator whatever the locale).
    std::string ToString() const;
    // "#RRGGBB", "0xRRGGBBAA", "+FF" ...: at most the last eight hexadecimal
    // digits count, then as Color(uint32_t). White for anything malformed.
    static Color FromHexString(const std::string& pString);
    // Four decimal bytes separated by single spaces or by commas, or else a
    // hexadecimal colour. White for anything it cannot read.
    static Color Parse(const std::string& pString);

    // Channels through the byte scale (wraps, no clamp), then the ColorRGB
    // operation; alpha takes no part in hue, HSL and HSV.
    ColorRGB ToRGB() const;
    int32_t GetHue() const;
    ColorHSL ToHSL() const;
    ColorHSV ToHSV() const;

#include "math/swizzle/ColorSwizzles.inc"
};

inline constexpr Color Color::Transparent{0, 0, 0, 0};
inline constexpr Color Color::AlmostBlack{42, 35, 73};
inline constexpr Color Color::AlmostWhite{255, 249, 238};
inline constexpr Color Color::White{255, 255, 255};
inline constexpr Color Color::Black{0, 0, 0};
inline constexpr Color Color::Gray{157, 157, 157};
inline constexpr Color Color::LightGray{215, 215, 215};
inline constexpr Color Color::DarkGray{94, 94, 94};
inline constexpr Color Color::Red{192, 32, 45};
inline constexpr Color Color::LightRed{224, 111, 139};
inline constexpr Color Color::DarkRed{123, 15, 28};
inline constexpr Color Color::Green{163, 206, 39};
inline constexpr Color Color::LightGreen{224, 240, 178};
inline constexpr Color Color::DarkGreen{68, 137, 26};
inline constexpr Color Color::Blue{49, 162, 242};
inline constexpr Color Color::LightBlue{178, 220, 239};
inline constexpr Color Color::DarkBlue{0, 87, 132};
inline constexpr Color Color::Purple{138, 38, 190};
inline constexpr Color Color::LightPurple{200, 138, 232};
inline constexpr Color Color::DarkPurple{84, 23, 115};
inline constexpr Color Color::Orange{235, 137, 49};
inline constexpr Color Color::LightOrange{244, 188, 138};
inline constexpr Color Color::DarkOrange{177, 92, 17};
inline constexpr Color Color::Brown{164, 100, 34};
inline constexpr Color Color::LightBrown{223, 163, 163};
inline constexpr Color Color::DarkBrown{89, 54, 19};
inline constexpr Color Color::Yellow{247, 224, 90};
inline constexpr Color Color::LightYellow{252, 242, 184};
inline constexpr Color Color::DarkYellow{236, 203, 12};
inline constexpr Color Color::Pink{238, 120, 214};
inline constexpr Color Color::LightPink{249, 205, 240};
inline constexpr Color Color::DarkPink{205, 25, 169};
inline constexpr Color Color::EditorOrange{235, 137, 49};
inline constexpr Color Color::EditorBrown{104, 54, 10};
inline constexpr Color Color::EditorPopupLine{231, 196, 163};
inline constexpr Color Color::EditorPopup{241, 235, 201};
