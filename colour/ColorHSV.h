#pragma once
// Hue (degrees), saturation and value as doubles. Conversions to and from
// the float colour pass through ColorRGB bytes.

#include <any>
#include <cstdint>
#include <string>

struct Color;
struct ColorRGB;

struct ColorHSV {
    double hue = 0.0;
    double saturation = 0.0;
    double value = 0.0;

    constexpr ColorHSV() noexcept = default;
    constexpr ColorHSV(double pHue, double pSaturation, double pValue) noexcept
        : hue(pHue), saturation(pSaturation), value(pValue) {}
    // Through ColorRGB(Color), then ColorRGB::ToHSV. Also the explicit
    // conversion from Color.
    explicit ColorHSV(Color pRGB);

    friend bool operator==(ColorHSV value1, ColorHSV value2);
    friend bool operator!=(ColorHSV value1, ColorHSV value2);

    bool Equals(const ColorHSV& other) const;
    bool Equals(const std::any& obj) const;
    int32_t GetHashCode() const;
    // "hue saturation value" in the double text form, invariant.
    std::string ToString() const;
    // Alpha 255; channels truncated and wrapped to a byte.
    ColorRGB ToRGB() const;
    Color ToColor() const;
};
