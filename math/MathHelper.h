#pragma once
// Float interpolation, clamping and angle helpers; the vector types apply
// them to each component.

#include <bit>
#include <cstdint>

class MathHelper final {
public:
    MathHelper() = delete;

    // 2.71828, the same value as Math::e (not the float nearest to e).
    static constexpr float E = std::bit_cast<float>(0x402DF84Du);
    static constexpr float Log10E = std::bit_cast<float>(0x3EDE5BD9u);
    static constexpr float Log2E = std::bit_cast<float>(0x3FB8AA3Bu);
    static constexpr float Pi = std::bit_cast<float>(0x40490FDBu);
    static constexpr float PiOver2 = std::bit_cast<float>(0x3FC90FDBu);
    static constexpr float PiOver4 = std::bit_cast<float>(0x3F490FDBu);
    static constexpr float TwoPi = std::bit_cast<float>(0x40C90FDBu);

    static float Barycentric(float value1, float value2, float value3, float amount1, float amount2);
    static float CatmullRom(float value1, float value2, float value3, float value4, float amount);
    // The upper bound is applied first, the lower bound last: with
    // min > max the result is min. A NaN value passes through.
    static float Clamp(float value, float min, float max);
    static int32_t Clamp(int32_t value, int32_t min, int32_t max);
    static float Distance(float value1, float value2);
    static float Hermite(float value1, float tangent1, float value2, float tangent2, float amount);
    static bool IsPowerOfTwo(int32_t value);
    static float Lerp(float value1, float value2, float amount);
    static float Max(float value1, float value2);
    static float Min(float value1, float value2);
    static float SmoothStep(float value1, float value2, float amount);
    static float ToDegrees(float radians);
    static float ToRadians(float degrees);
    // The equivalent angle in (-Pi, Pi].
    static float WrapAngle(float angle);
};
