/*
 * Implements the byte colour: constructors that clamp or scale their inputs to bytes, a text
 * reader, channel arithmetic, comparison, and conversions to the float colour, vectors, HSL and
 * HSV. Float inputs are clamped to 0..1 before the byte scale, while Color goes through it
 * unclamped. ToHSL and ToHSV start from each channel divided by 255. ToHSV takes its hue from
 * GetHue in whole degrees and rounds saturation and value to two decimals. Parse splits with the
 * colourtext helpers and turns ReadDecimalByte's result codes into exceptions.
 */
#include "colour/ColorRGB.h"

#include <array>
#include <bit>
#include <span>

#include "colour/ByteScale.h"
#include "colour/Color.h"
#include "colour/ColorHSL.h"
#include "colour/ColorHSV.h"
#include "colour/TextParsing.h"
#include "math/Errors.h"
#include "math/Math.h"
#include "math/MathHelper.h"

namespace {

uint8_t ClampByte(int32_t v) { return static_cast<uint8_t>(MathHelper::Clamp(v, 0, 255)); }

// Clamped to 0..1, then channel to byte.
uint8_t ClampedChannelToByte(float v) { return bytescale::ToByte(MathHelper::Clamp(v, 0.0f, 1.0f)); }

// Clamped to 0..255 and truncated; NaN passes the clamp and gives 0.
uint8_t ClampedTruncation(float v) {
    // E.g. 200 * 1.5 = 300 becomes 255, and 100 / 3 = 33.3 becomes 33.
    return static_cast<uint8_t>(static_cast<uint32_t>(ToInt32(MathHelper::Clamp(v, 0.0f, 255.0f))) & 0xFFu);
}

// " 12 " and "+7" read; "", "1a" or "1," throw FormatError; "256" or "-3" throw OverflowError.
uint8_t ReadPiece(std::string_view piece) {
    uint8_t value = 0;
    switch (colourtext::ReadDecimalByte(colourtext::Trim(piece), value)) {
        case colourtext::ByteText::Ok:
            return value;
        case colourtext::ByteText::OutOfRange:
            throw OverflowError("Value was either too large or too small for an unsigned byte.");
        case colourtext::ByteText::Malformed:
            break;
    }
    throw FormatError("Input string was not in a correct format.");
}

// Four pieces read from the last to the first, so the last bad piece is the
// one that reports.
ColorRGB ReadFour(std::span<const std::string_view, 4> pieces) {
    const uint8_t a = ReadPiece(pieces[3]);
    const uint8_t b = ReadPiece(pieces[2]);
    const uint8_t g = ReadPiece(pieces[1]);
    const uint8_t r = ReadPiece(pieces[0]);
    return ColorRGB(r, g, b, a);
}

}  // namespace

ColorRGB::ColorRGB(int32_t r, int32_t g, int32_t b) : ColorRGB(r, g, b, 255) {}

ColorRGB::ColorRGB(int32_t r, int32_t g, int32_t b, int32_t a)
    : r(ClampByte(r)), g(ClampByte(g)), b(ClampByte(b)), a(ClampByte(a)) {}

ColorRGB::ColorRGB(float r, float g, float b) : ColorRGB(r, g, b, 1.0f) {}

ColorRGB::ColorRGB(float r, float g, float b, float a)
    : r(ClampedChannelToByte(r)), g(ClampedChannelToByte(g)), b(ClampedChannelToByte(b)), a(ClampedChannelToByte(a)) {}

ColorRGB::ColorRGB(Color col)
    : r(bytescale::ToByte(col.r)), g(bytescale::ToByte(col.g)), b(bytescale::ToByte(col.b)), a(bytescale::ToByte(col.a)) {}

ColorRGB::ColorRGB(Vec3 vec) : ColorRGB(vec.x, vec.y, vec.z) {}

ColorRGB::ColorRGB(Vec4 vec) : ColorRGB(vec.x, vec.y, vec.z, vec.w) {}

ColorRGB::ColorRGB(ColorHSL col) : ColorRGB(col.ToRGB()) {}

ColorRGB::ColorRGB(ColorHSV col) : ColorRGB(col.ToRGB()) {}

ColorRGB ColorRGB::Parse(const std::string& text) {
    ColorRGB result(Color::Transparent);
    // Text that does not begin with a digit is refused before any splitting, so a leading space or
    // sign before the first piece gives the fallback even though ReadPiece would accept it.
    if (text.empty() || !colourtext::IsDigit(text[0])) return result;
    // Only four pieces or not matters: at most four are kept.
    std::array<std::string_view, 4> pieces;
    // Spaces are tried first, so "1, 2, 3, 4" splits into four pieces on spaces and throws on
    // "3,", never reaching the comma split; "1,2,3,4" is one piece here and four on commas; "1 2
    // 3" is three on spaces and one on commas, giving the fallback.
    if (colourtext::SplitUpTo(text, ' ', pieces) == 4) return ReadFour(pieces);
    if (colourtext::SplitUpTo(text, ',', pieces) == 4) return ReadFour(pieces);
    return result;
}

// The byte products are computed as int, so 16 * 16 = 256 is clamped to 255 rather than wrapping.
ColorRGB operator*(ColorRGB value1, ColorRGB value2) {
    return ColorRGB(ClampByte(value1.r * value2.r), ClampByte(value1.g * value2.g), ClampByte(value1.b * value2.b),
                    ClampByte(value1.a * value2.a));
}

ColorRGB operator*(ColorRGB value, float scale) {
    return ColorRGB(ClampedTruncation(static_cast<float>(value.r) * scale),
                    ClampedTruncation(static_cast<float>(value.g) * scale),
                    ClampedTruncation(static_cast<float>(value.b) * scale),
                    ClampedTruncation(static_cast<float>(value.a) * scale));
}

ColorRGB operator/(ColorRGB value, float divider) {
    return ColorRGB(ClampedTruncation(static_cast<float>(value.r) / divider),
                    ClampedTruncation(static_cast<float>(value.g) / divider),
                    ClampedTruncation(static_cast<float>(value.b) / divider),
                    ClampedTruncation(static_cast<float>(value.a) / divider));
}

bool operator==(ColorRGB value1, ColorRGB value2) { return value1.Equals(value2); }
bool operator!=(ColorRGB value1, ColorRGB value2) { return !value1.Equals(value2); }

bool ColorRGB::Equals(const ColorRGB& other) const {
    return r == other.r && g == other.g && b == other.b && a == other.a;
}

bool ColorRGB::Equals(const std::any& obj) const {
    const ColorRGB* other = std::any_cast<ColorRGB>(&obj);
    return other != nullptr && Equals(*other);
}

// E.g. opaque white packs to 0xFFFFFFFF and hashes to -1.
int32_t ColorRGB::GetHashCode() const { return std::bit_cast<int32_t>(static_cast<uint32_t>(*this)); }

std::string ColorRGB::ToString() const {
    return std::to_string(r) + ' ' + std::to_string(g) + ' ' + std::to_string(b) + ' ' + std::to_string(a);
}

Color ColorRGB::ToColor() const { return Color(int32_t{r}, int32_t{g}, int32_t{b}, int32_t{a}); }

Vec3 ColorRGB::ToVector3() const {
    return Vec3(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f);
}

Vec4 ColorRGB::ToVector4() const {
    return Vec4(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                static_cast<float>(a) / 255.0f);
}

// ---- hue, HSL and HSV --------------------------------------------------------

int32_t ColorRGB::GetHue() const {
    const double min = static_cast<double>(Math::Min(Math::Min(r, g), b));
    const double max = static_cast<double>(Math::Max(Math::Max(r, g), b));
    // Grey: every channel is equal, hue 0, and the division by a zero range is never reached.
    if (min == max) return 0;
    const double range = max - min;
    double h;
    if (max == static_cast<double>(r)) {
        // Range is in byte units, so the ratio needs no scaling; e.g. (255, 128, 0) gives 128 /
        // 255 * 60 = 30.1, rounded to 30.
        h = static_cast<double>(g - b) / range;
    } else if (max == static_cast<double>(g)) {
        h = static_cast<double>(b - r) / range + 2.0;
    } else {
        h = static_cast<double>(r - g) / range + 4.0;
    }
    h = h * 60.0;
    if (h < 0.0) h = h + 360.0;
    // A hue just below a full turn rounds up: (255, 0, 1) gives -0.235 + 360 = 359.76 and returns
    // 360.
    return Math::Round(h);
}

ColorHSL ColorRGB::ToHSL() const {
    const float rf = static_cast<float>(r) / 255.0f;
    const float gf = static_cast<float>(g) / 255.0f;
    const float bf = static_cast<float>(b) / 255.0f;
    const float min = Math::Min(Math::Min(rf, gf), bf);
    const float max = Math::Max(Math::Max(rf, gf), bf);
    const float d = max - min;
    const float l = (max + min) / 2.0f;
    float h = 0.0f;
    float s = 0.0f;
    // For grey, h and s stay 0, and l is still the mean of max and min.
    if (d != 0.0f) {
        // E.g. (255, 0, 0): l = 0.5 takes the second form, s = 1 / (2 - 1 - 0) = 1, and the red
        // branch gives h = 0, so HSL (0, 1, 0.5).
        s = l < 0.5f ? d / (max + min) : d / ((2.0f - max) - min);
        if (rf == max) {
            h = (gf - bf) / d;
        } else if (gf == max) {
            h = (bf - rf) / d + 2.0f;
        } else if (bf == max) {
            h = (rf - gf) / d + 4.0f;
        }
    }
    h = h * 60.0f;
    if (h < 0.0f) h = h + 360.0f;
    return ColorHSL(static_cast<double>(h), static_cast<double>(s), static_cast<double>(l));
}

ColorHSV ColorRGB::ToHSV() const {
    // Divided in float and then widened, so these match the float channels used by ToHSL.
    const double rd = static_cast<double>(static_cast<float>(r) / 255.0f);
    const double gd = static_cast<double>(static_cast<float>(g) / 255.0f);
    const double bd = static_cast<double>(static_cast<float>(b) / 255.0f);
    const double max = Math::Max(Math::Max(rd, gd), bd);
    const double min = Math::Min(Math::Min(rd, gd), bd);
    // Black has max 0 and gets saturation 0 instead of dividing by zero.
    const double s = max == 0.0 ? 0.0 : (max - min) / max;
    // E.g. a maximum of 128 / 255 = 0.50196 gives a value of 0.5.
    return ColorHSV(static_cast<double>(GetHue()), Math::Round(s * 100.0) / 100.0, Math::Round(max * 100.0) / 100.0);
}
