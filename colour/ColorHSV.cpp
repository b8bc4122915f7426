/*
 * Implements the HSV colour's conversions, comparison, hashing and text form, alongside ColorHSL.
 * Building from Color goes through ColorRGB::ToHSV. ToRGB picks a 60-degree sector, places chroma
 * and its second component in it, and truncates each channel to a byte, where the HSL path rounds.
 * Equality compares the three doubles exactly.
 */
#include "colour/ColorHSV.h"

#include <cmath>

#include "colour/Color.h"
#include "colour/ColorRGB.h"
#include "math/Convert.h"
#include "math/FloatText.h"
#include "math/Math.h"

namespace {

// Low 8 bits of the channel times 255 truncated (wraps outside 0..255; NaN
// or a product outside int32 gives 0).
uint8_t TruncatedByte(double channel) { return static_cast<uint8_t>(static_cast<uint32_t>(ToInt32(channel * 255.0)) & 0xFFu); }

}  // namespace

ColorHSV::ColorHSV(Color pRGB) : ColorHSV(ColorRGB(pRGB).ToHSV()) {}

bool operator==(ColorHSV value1, ColorHSV value2) { return value1.Equals(value2); }
bool operator!=(ColorHSV value1, ColorHSV value2) { return !value1.Equals(value2); }

bool ColorHSV::Equals(const ColorHSV& other) const {
    return hue == other.hue && saturation == other.saturation && value == other.value;
}

// Matches only when the any holds exactly a ColorHSV; an empty any or any other stored type gives
// false.
bool ColorHSV::Equals(const std::any& obj) const {
    const ColorHSV* other = std::any_cast<ColorHSV>(&obj);
    return other != nullptr && Equals(*other);
}

int32_t ColorHSV::GetHashCode() const {
    const double h = hue;
    const double s = saturation;
    const double w = value;
    return ToInt32(((h * s * w + h) - w * 2.0) * (s - h) - h * 3.0);
}

std::string ColorHSV::ToString() const {
    const NumberFormat invariant = NumberFormat::Invariant();
    return FormatDouble(hue, invariant) + ' ' + FormatDouble(saturation, invariant) + ' ' +
           FormatDouble(value, invariant);
}

ColorRGB ColorHSV::ToRGB() const {
    const double H = hue;
    const double S = saturation;
    const double V = value;
    // Chroma c, second component x, and the offset m that lifts all three channels; e.g. H = 90, S
    // = 1, V = 1 gives c = 1, x = 1 - |1.5 - 1| = 0.5, m = 0.
    const double c = V * S;
    const double x = (1.0 - Math::Abs(std::fmod(H / 60.0, 2.0) - 1.0)) * c;
    const double m = V - c;
    double r, g, b;
    // Each boundary belongs to the lower sector; a hue above 300 (360 included) takes the last
    // branch and a negative hue the first.
    if (H <= 60.0) {
        r = c, g = x, b = 0.0;
    } else if (H <= 120.0) {
        r = x, g = c, b = 0.0;
    } else if (H <= 180.0) {
        r = 0.0, g = c, b = x;
    } else if (H <= 240.0) {
        r = 0.0, g = x, b = c;
    } else if (H <= 300.0) {
        r = x, g = 0.0, b = c;
    } else {
        r = c, g = 0.0, b = x;
    }
    // Truncation, not rounding: the H = 90 example gives (127, 255, 0), since 0.5 * 255 = 127.5
    // drops to 127.
    return ColorRGB(TruncatedByte(r + m), TruncatedByte(g + m), TruncatedByte(b + m));
}

Color ColorHSV::ToColor() const { return ToRGB().ToColor(); }
