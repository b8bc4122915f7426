/*
 * Implements the HSL colour's conversions, comparison, hashing and text form. Building from
 * ColorRGB or Color goes through ColorRGB::ToHSL. The reverse path, ToRGB, builds byte channels
 * with HueToChannel, and ToColor continues through ColorRGB. Equality compares the three doubles
 * exactly.
 */
#include "colour/ColorHSL.h"

#include "colour/Color.h"
#include "colour/ColorRGB.h"
#include "math/Convert.h"
#include "math/FloatText.h"
#include "math/Math.h"

namespace {

// Low 8 bits of the channel times 255 rounded half to even (wraps outside
// 0..255; NaN gives 0).
uint8_t RoundedByte(double channel) { return static_cast<uint8_t>(static_cast<uint32_t>(Math::Round(channel * 255.0)) & 0xFFu); }

}  // namespace

ColorHSL::ColorHSL(ColorRGB pRGB) : ColorHSL(pRGB.ToHSL()) {}

ColorHSL::ColorHSL(Color pColor) : ColorHSL(ColorRGB(pColor).ToHSL()) {}

bool operator==(ColorHSL value1, ColorHSL value2) { return value1.Equals(value2); }
bool operator!=(ColorHSL value1, ColorHSL value2) { return !value1.Equals(value2); }

bool ColorHSL::Equals(const ColorHSL& other) const {
    return hue == other.hue && saturation == other.saturation && luminosity == other.luminosity;
}

// Matches only when the any holds exactly a ColorHSL; an empty any or any other stored type gives
// false.
bool ColorHSL::Equals(const std::any& obj) const {
    const ColorHSL* other = std::any_cast<ColorHSL>(&obj);
    return other != nullptr && Equals(*other);
}

int32_t ColorHSL::GetHashCode() const {
    const double h = hue;
    const double s = saturation;
    const double w = luminosity;
    return ToInt32(((h * s * w + h) - w * 2.0) * (s - h) - h * 3.0);
}

std::string ColorHSL::ToString() const {
    const NumberFormat invariant = NumberFormat::Invariant();
    return FormatDouble(hue, invariant) + ' ' + FormatDouble(saturation, invariant) + ' ' +
           FormatDouble(luminosity, invariant);
}

// t is a hue as a fraction of a turn, wrapped once into 0..1; the channel rises from p to q over
// the first sixth, stays at q up to one half, falls back over the next sixth, then is p; e.g. t =
// 0.5 gives (q - p) * 1 + p = q.
double ColorHSL::HueToChannel(double t, double p, double q) {
    if (t < 0.0) t = t + 1.0;
    if (t > 1.0) t = t - 1.0;
    if (6.0 * t < 1.0) return ((q - p) * 6.0) * t + p;
    if (2.0 * t < 1.0) return q;
    if (3.0 * t < 2.0) return ((q - p) * (0.6666666666666666 - t)) * 6.0 + p;
    return p;
}

ColorRGB ColorHSL::ToRGB() const {
    const double H = hue;
    const double S = saturation;
    const double L = luminosity;
    // Zero saturation is grey: every channel is the luminosity, whatever the hue.
    if (S == 0.0) {
        const uint8_t grey = RoundedByte(L);
        return ColorRGB(grey, grey, grey);
    }
    // Degrees to a fraction of a turn, so 120 becomes one third.
    const double h = (H / 6.0) / 60.0;
    // For L = 0.5 and S = 1: q = 1.5 - 0.5 = 1 and p = 0, so hue 0 gives r = 255, g = 0, b = 0.
    const double q = L < 0.5 ? (1.0 + S) * L : (L + S) - L * S;
    const double p = 2.0 * L - q;
    const double r = HueToChannel(h + 0.3333333333333333, p, q);
    const double g = HueToChannel(h, p, q);
    const double b = HueToChannel(h - 0.3333333333333333, p, q);
    return ColorRGB(RoundedByte(r), RoundedByte(g), RoundedByte(b));
}

Color ColorHSL::ToColor() const { return ToRGB().ToColor(); }
