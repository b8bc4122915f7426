/*
 * Holds Point's out-of-line members: the wrapping Manhattan distance, the linear scores built on
 * it, conversion to Vec2, and text that uses the current locale's negative sign.
 */
#include "math/Point.h"

#include "math/FloatText.h"
#include "math/Math.h"
#include "math/Vec2.h"

namespace {

// Decimal digits of a 32-bit integer with the given negative sign.
std::string IntegerText(int32_t v, const std::string& negativeSign) {
    char digits[10];
    int count = 0;
    // Negating in unsigned arithmetic gives -2147483648 its magnitude 2147483648, which fits the
    // ten digit slots. The do-while writes '0' for zero. Digits are stored lowest first, so -407
    // holds 7, 0, 4 and comes out as "-407".
    uint32_t magnitude = v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    std::string out;
    if (v < 0) out += negativeSign;
    while (count > 0) out += digits[--count];
    return out;
}

}  // namespace

int32_t Point::Dist(Point p1, Point p2) {
    const Point d = p1 - p2;
    // The two magnitudes add as unsigned and wrap when cast back: dx = -3 and dy = 4 give 7.
    return static_cast<int32_t>(static_cast<uint32_t>(Math::Abs(d.x)) + static_cast<uint32_t>(Math::Abs(d.y)));
}

float Point::DistScore(Point p1, Point p2, int32_t max, int32_t range, bool inverse) {
    // Example: max 10, range 4 and distance 3 give f = 0.3 and a score of 1.2, or 2.8 with
    // inverse. Distance 15 is clamped to 10 and scores 4, or 0 with inverse.
    const float limited = static_cast<float>(Math::Min(Dist(p1, p2), max));
    float f = limited / static_cast<float>(max);
    if (inverse) f = 1.0f - f;
    return static_cast<float>(range) * f;
}

float Point::DistScore(float d, int32_t max, int32_t range, bool inverse) {
    const float limited = Math::Min(d, static_cast<float>(max));
    float f = limited / static_cast<float>(max);
    if (inverse) f = 1.0f - f;
    return static_cast<float>(range) * f;
}

Vec2 Point::ToVec2() const noexcept { return Vec2(static_cast<float>(x), static_cast<float>(y)); }

std::string Point::ToString() const {
    const NumberFormat format = NumberFormat::Current();
    return "x: " + IntegerText(x, format.negativeSign) + " y: " + IntegerText(y, format.negativeSign);
}
