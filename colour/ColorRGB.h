#pragma once
// Byte colour: red, green, blue and alpha as four bytes (alpha 255 is
// opaque). The hub of the colour conversions: float colours, HSL and HSV all
// pass through it.

#include <any>
#include <concepts>
#include <cstdint>
#include <string>

#include "colour/PackedValue.h"
#include "math/Vec3.h"
#include "math/Vec4.h"

struct Color;
struct ColorHSL;
struct ColorHSV;

struct ColorRGB {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr ColorRGB() noexcept = default;
    constexpr ColorRGB(uint8_t r, uint8_t g, uint8_t b) noexcept : r(r), g(g), b(b), a(255) {}
    constexpr ColorRGB(uint8_t r, uint8_t g, uint8_t b, uint8_t a) noexcept : r(r), g(g), b(b), a(a) {}
    // Each value clamped to 0..255.
    ColorRGB(int32_t r, int32_t g, int32_t b);
    ColorRGB(int32_t r, int32_t g, int32_t b, int32_t a);
    // A value above 0xFFFFFF is RRGGBBAA; anything else is RRGGBB with alpha
    // 255. Also the implicit conversion from a packed value, taken from a
    // uint32_t only, exactly as for Color: no other number converts.
    template <std::same_as<uint32_t> Hex>
    constexpr ColorRGB(Hex hex) noexcept
        : r(static_cast<uint8_t>(hex > 0xFFFFFFu ? hex >> 24 : hex >> 16)),
          g(static_cast<uint8_t>(hex > 0xFFFFFFu ? hex >> 16 : hex >> 8)),
          b(static_cast<uint8_t>(hex > 0xFFFFFFu ? hex >> 8 : hex)),
          a(static_cast<uint8_t>(hex > 0xFFFFFFu ? hex : 0xFFu)) {}
    // Each value clamped to 0..1, then through the byte scale (NaN gives 0).
    ColorRGB(float r, float g, float b);
    ColorRGB(float r, float g, float b, float a);
    // Each channel through the byte scale, without clamping (wraps). Also the
    // implicit conversion from Color.
    ColorRGB(Color col);
    explicit ColorRGB(Vec3 vec);
    explicit ColorRGB(Vec4 vec);
    // HSL or HSV to RGB, alpha 255. Also the implicit conversions.
    ColorRGB(ColorHSL col);
    ColorRGB(ColorHSV col);

    // Four decimal bytes separated by single spaces or by commas. Text of
    // another shape gives (0, 0, 0, 0); a piece that is not a decimal integer
    // throws FormatError, one outside 0..255 throws OverflowError.
    static ColorRGB Parse(const std::string& text);

    // The raw product of the bytes, clamped to 255 (not scaled by 1/255).
    friend ColorRGB operator*(ColorRGB value1, ColorRGB value2);
    // The channel times or divided by the float, clamped to 0..255 and
    // truncated; NaN gives 0.
    friend ColorRGB operator*(ColorRGB value, float scale);
    friend ColorRGB operator/(ColorRGB value, float divider);
    // A packed value on the right is no factor: `c * 0x808080FFu` would scale
    // by 2155905279. A colour on the right says what is meant
    // (`c * ColorRGB(0x808080FFu)`), and on the left a packed value is one already
    // (`0x808080FFu * c`).
    template <packedvalue::PackedWidth T>
    friend ColorRGB operator*(ColorRGB value, T scale) = delete;
    template <packedvalue::PackedWidth T>
    friend ColorRGB operator/(ColorRGB value, T divider) = delete;
    friend bool operator==(ColorRGB value1, ColorRGB value2);
    friend bool operator!=(ColorRGB value1, ColorRGB value2);

    // RRGGBBAA, always.
    constexpr explicit operator uint32_t() const noexcept {
        return (static_cast<uint32_t>(r) << 24) | (static_cast<uint32_t>(g) << 16) | (static_cast<uint32_t>(b) << 8) |
               static_cast<uint32_t>(a);
    }

    bool Equals(const ColorRGB& other) const;
    bool Equals(const std::any& obj) const;
    // The packed RRGGBBAA value read as a signed integer.
    int32_t GetHashCode() const;
    // "r g b a" as decimal integers.
    std::string ToString() const;
    Color ToColor() const;
    Vec3 ToVector3() const;
    Vec4 ToVector4() const;

    // Hue in whole degrees, 0 to 360 inclusive.
    int32_t GetHue() const;
    ColorHSL ToHSL() const;
    ColorHSV ToHSV() const;
};
