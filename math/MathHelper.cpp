/*
 * Float interpolation and utility functions, several of which compute in double and narrow only
 * the final result. SmoothStep is Hermite with zero tangents on a clamped amount, and Max, Min and
 * Distance defer to Math. WrapAngle reduces with the IEEE remainder and then corrects the float
 * result into (-Pi, Pi].
 */
#include "math/MathHelper.h"

#include <cmath>

#include "math/Math.h"

float MathHelper::Barycentric(float value1, float value2, float value3, float amount1, float amount2) {
    // value1 + (value2 - value1) * amount1 + (value3 - value1) * amount2, added in that order.
    const float t = (value2 - value1) * amount1 + value1;
    return t + (value3 - value1) * amount2;
}

float MathHelper::CatmullRom(float value1, float value2, float value3, float value4, float amount) {
    // amount squared and (value3 - value1) * amount are formed in float before widening. An amount
    // of 0 gives value2 and an amount of 1 gives value3.
    const double s2 = static_cast<double>(amount * amount);
    const double s3 = static_cast<double>(amount) * s2;
    const double d = static_cast<double>((value3 - value1) * amount);
    const double p1 = value1, p2 = value2, p3 = value3, p4 = value4;
    const double q = 2.0 * p1 - 5.0 * p2 + 4.0 * p3 - p4;
    const double c = 3.0 * p2 - p1 - 3.0 * p3 + p4;
    return static_cast<float>(0.5 * (2.0 * p2 + d + q * s2 + c * s3));
}

float MathHelper::Clamp(float value, float min, float max) {
    if (value > max) value = max;
    if (min > value) value = min;
    return value;
}

int32_t MathHelper::Clamp(int32_t value, int32_t min, int32_t max) {
    if (value > max) value = max;
    if (value < min) value = min;
    return value;
}

float MathHelper::Distance(float value1, float value2) { return Math::Abs(value1 - value2); }

float MathHelper::Hermite(float value1, float tangent1, float value2, float tangent2, float amount) {
    // The endpoints return the inputs bit for bit, without going through the cubic.
    if (amount == 0.0f) return value1;
    if (amount == 1.0f) return value2;
    const double p1 = value1, m1 = tangent1, p2 = value2, m2 = tangent2, s = amount;
    const double s3 = s * s * s;
    const double s2 = s * s;
    return static_cast<float>((2.0 * p1 - 2.0 * p2 + m2 + m1) * s3 + (3.0 * p2 - 3.0 * p1 - 2.0 * m1 - m2) * s2 +
                              m1 * s + p1);
}

// value & (value - 1) clears the lowest set bit: 8 & 7 is 0, 6 & 5 is 4. Zero and negatives fail
// the first test, which also keeps value - 1 from overflowing.
bool MathHelper::IsPowerOfTwo(int32_t value) { return value > 0 && (value & (value - 1)) == 0; }

float MathHelper::Lerp(float value1, float value2, float amount) { return (value2 - value1) * amount + value1; }

float MathHelper::Max(float value1, float value2) { return Math::Max(value1, value2); }
float MathHelper::Min(float value1, float value2) { return Math::Min(value1, value2); }

float MathHelper::SmoothStep(float value1, float value2, float amount) {
    // With zero tangents the cubic is value1 + (value2 - value1) * (3t² - 2t³); clamping keeps
    // amounts outside [0, 1] at the endpoints.
    return Hermite(value1, 0.0f, value2, 0.0f, Clamp(amount, 0.0f, 1.0f));
}

float MathHelper::ToDegrees(float radians) { return static_cast<float>(static_cast<double>(radians) * 57.29577951308232); }
float MathHelper::ToRadians(float degrees) {
    return static_cast<float>(static_cast<double>(degrees) * 0.017453292519943295);
}

float MathHelper::WrapAngle(float angle) {
    const double x = angle;
    const double y = TwoPi;
    // IEEE remainder: x - y * n with n the quotient rounded half to even;
    // the difference is exact.
    double r = std::remainder(x, y);
    // A zero remainder becomes +0 only for positive x. Input +0, -0 and negative multiples of
    // TwoPi all give -0.0.
    if (r == 0.0) r = x > 0.0 ? 0.0 : -0.0;
    float a = static_cast<float>(r);
    // Narrowing to float can land exactly on -Pi or just beyond Pi, so one shift of TwoPi restores
    // the half-open range; -Pi becomes Pi.
    if (a <= -Pi) {
        a = a + TwoPi;
    } else if (a > Pi) {
        a = a - TwoPi;
    }
    return a;
}
