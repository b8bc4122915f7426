#pragma once
// Hue (degrees), saturation and luminosity as doubles. Conversions to and
// from the float colour pass through ColorRGB bytes.

#include <any>
#include <cstdint>
#include <string>

struct Color;
struct ColorRGB;

struct ColorHSL {
    double hue = 0.0;
    double saturation = 0.0;
    double luminosity = 0.0;

    constexpr ColorHSL() noexcept = default;
    constexpr ColorHSL(double pHue, double pSaturation, double pLuminosity) noexcept
        : hue(pHue), saturation(pSaturation), luminosity(pLuminosity) {}
    explicit ColorHSL(ColorRGB pRGB);
    // Through ColorRGB(Color): the channels become bytes by the byte scale,
    // without clamping. Also the explicit conversion from Color.
    explicit ColorHSL(Color pColor);

    friend bool operator==(ColorHSL value1, ColorHSL value2);
    friend bool operator!=(ColorHSL value1, ColorHSL value2);

    bool Equals(const ColorHSL& other) const;
    bool Equals(const std::any& obj) const;
    int32_t GetHashCode() const;
    // "hue saturation luminosity" in the double text form, invariant.
    std::string ToString() const;
    // Alpha 255; channels rounded half to even and wrapped to a byte.
    ColorRGB ToRGB() const;
    Color ToColor() const;

private:
    static double HueToChannel(double t, double p, double q);
};
