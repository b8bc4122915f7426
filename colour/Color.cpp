#include "colour/Color.h"

#include <bit>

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

Color operator/(Color value, float divider) {
    return Color(Clamp01(value.r / divider), Clamp01(value.g / divider), Clamp01(value.b / divider),
                 Clamp01(value.a / divider));
}

bool operator==(Color value1, Color value2) { return value1.Equals(value2); }
bool operator!=(Color value1, Color value2) { return !value1.Equals(value2); }

bool Color::Equals(const Color& other) const {
    return r == other.r && g == other.g && b == other.b && a == other.a;
}

bool Color::Equals(const std::any& obj) const {
    const Color* other = std::any_cast<Color>(&obj);
    return other != nullptr && Equals(*other);
}

int32_t Color::GetHashCode() const { return std::bit_cast<int32_t>(static_cast<uint32_t>(*this)); }

Vec3 Color::ToVector3() const { return Vec3(r, g, b); }

Vec4 Color::ToVector4() const { return Vec4(r, g, b, a); }
