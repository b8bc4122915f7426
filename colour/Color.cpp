/*
 * Implements Color's arithmetic, equality, hashing, conversions and text reading. The arithmetic
 * operators clamp each channel after computing it in float. Equality compares the four floats
 * exactly, while the hash goes through the packed bytes. Hue, HSL and HSV go through ColorRGB
 * bytes. Parse reads space-separated, then comma-separated decimal bytes, then falls back to
 * hexadecimal, giving White whenever it cannot read the text.
 */
#include "colour/Color.h"

#include <array>
#include <bit>
#include <span>

#include "colour/ColorHSL.h"
#include "colour/ColorHSV.h"
#include "colour/ColorRGB.h"
#include "colour/TextParsing.h"
#include "math/FloatText.h"
#include "math/MathHelper.h"

namespace {

float Clamp01(float v) { return MathHelper::Clamp(v, 0.0f, 1.0f); }

}  // namespace

Color operator*(Color value, float scale) {
    return Color(Clamp01(value.r * scale), Clamp01(value.g * scale), Clamp01(value.b * scale),
                 Clamp01(value.a * scale));
}

Color operator*(Color value1, Color value2) {
    return Color(Clamp01(value1.r * value2.r), Clamp01(value1.g * value2.g), Clamp01(value1.b * value2.b),
                 Clamp01(value1.a * value2.a));
}

// A zero divider gives an infinite quotient for a positive channel, which the clamp brings to 1; a
// zero channel gives 0/0, a NaN.
Color operator/(Color value, float divider) {
    return Color(Clamp01(value.r / divider), Clamp01(value.g / divider), Clamp01(value.b / divider),
                 Clamp01(value.a / divider));
}

bool operator==(Color value1, Color value2) { return value1.Equals(value2); }
bool operator!=(Color value1, Color value2) { return !value1.Equals(value2); }

// Exact float comparison: 0.0 and -0.0 are equal, and a colour with a NaN channel is not equal
// even to itself.
bool Color::Equals(const Color& other) const {
    return r == other.r && g == other.g && b == other.b && a == other.a;
}

// The pointer form of any_cast gives null unless the any holds exactly a Color, so a ColorRGB or
// Vec4 inside it compares false.
bool Color::Equals(const std::any& obj) const {
    const Color* other = std::any_cast<Color>(&obj);
    return other != nullptr && Equals(*other);
}

// Floats equal under Equals give the same bytes, so equal colours hash alike; colours differing by
// less than a byte step may share a hash.
int32_t Color::GetHashCode() const { return std::bit_cast<int32_t>(static_cast<uint32_t>(*this)); }

Vec3 Color::ToVector3() const { return Vec3(r, g, b); }

Vec4 Color::ToVector4() const { return Vec4(r, g, b, a); }

// ---- conversions to and from the other colour types -------------------------

Color::Color(ColorRGB col)
    : Color(bytescale::ToChannel(col.r), bytescale::ToChannel(col.g), bytescale::ToChannel(col.b),
            bytescale::ToChannel(col.a)) {}

Color::Color(ColorHSL col) : Color(col.ToColor()) {}

Color::Color(ColorHSV col) : Color(col.ToColor()) {}

ColorRGB Color::ToRGB() const {
    return ColorRGB(bytescale::ToByte(r), bytescale::ToByte(g), bytescale::ToByte(b), bytescale::ToByte(a));
}

int32_t Color::GetHue() const { return ToRGB().GetHue(); }

ColorHSL Color::ToHSL() const { return ToRGB().ToHSL(); }

ColorHSV Color::ToHSV() const { return ToRGB().ToHSV(); }

// ---- text -------------------------------------------------------------------

std::string Color::ToString() const {
    const NumberFormat invariant = NumberFormat::Invariant();
    return FormatFloat(r, invariant) + ' ' + FormatFloat(g, invariant) + ' ' + FormatFloat(b, invariant) + ' ' +
           FormatFloat(a, invariant);
}

Color Color::FromHexString(const std::string& pString) {
    std::string_view rest = pString;
    // Only "#" or a lower-case "0x" is stripped; "0X12" fails at the 'X' and gives White.
    if (rest.starts_with('#')) {
        rest.remove_prefix(1);
    } else if (rest.starts_with("0x")) {
        rest.remove_prefix(2);
    }
    if (rest.starts_with('+')) rest.remove_prefix(1);
    // A bare prefix such as "#" or "0x+" leaves nothing to read.
    if (rest.empty()) return White;
    uint32_t v = 0;
    for (const char c : rest) {
        uint32_t digit;
        if (c >= '0' && c <= '9') {
            digit = static_cast<uint32_t>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<uint32_t>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<uint32_t>(c - 'A' + 10);
        } else {
            return White;
        }
        // Earlier digits shift out, so "123456789" gives 0x23456789.
        v = (v << 4) | digit;  // v * 16 + digit, modulo 2^32
    }
    // "FF" gives 0x0000FF, blue with alpha 1; "#FF000080" is above 0xFFFFFF, so it is RRGGBBAA,
    // red with alpha 128/255.
    return Color(v);
}

namespace {

// Four pieces, each trimmed and read as a decimal byte; false if any fails.
bool ReadFourBytes(std::span<const std::string_view, 4> pieces, Color& result) {
    uint8_t bytes[4];
    for (size_t i = 0; i < 4; ++i) {
        if (colourtext::ReadDecimalByte(colourtext::Trim(pieces[i]), bytes[i]) != colourtext::ByteText::Ok) {
            return false;
        }
    }
    // Each byte goes through the integer constructor, so 255 gives a channel of exactly 1.
    result = Color(int32_t{bytes[0]}, int32_t{bytes[1]}, int32_t{bytes[2]}, int32_t{bytes[3]});
    return true;
}

}  // namespace

Color Color::Parse(const std::string& pString) {
    if (pString.empty()) return White;
    Color result = White;
    // Only one, four or another number of pieces matters, so at most four
    // are kept and the count stops at five.
    std::array<std::string_view, 4> pieces;
    // Four space-separated pieces that fail to read give White without trying commas.
    if (colourtext::SplitUpTo(pString, ' ', pieces) == 4) return ReadFourBytes(pieces, result) ? result : White;
    const size_t commaPieces = colourtext::SplitUpTo(pString, ',', pieces);
    if (commaPieces == 4) return ReadFourBytes(pieces, result) ? result : White;
    // One comma piece means no comma at all, so the whole text is tried as hex; "1 2 3" ends here
    // and fails at the first space.
    if (commaPieces == 1) return FromHexString(pString);
    return White;
}
