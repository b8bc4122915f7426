#pragma once
// Scalar functions on float, double and integers.
//
// A float form of an elementary function widens to double, calls the double
// standard function and narrows the result: no single-precision function is
// used anywhere.
//
// The double forms that the instrument calls for every note-sample are
// defined here, so they inline into the render.

#include <bit>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

struct Vec2;
struct Rectangle;

class Math final {
public:
    Math() = delete;

    // 2.71828, not the float nearest to Euler's number.
    static constexpr float e = std::bit_cast<float>(0x402DF84Du);
    static constexpr float pi = std::bit_cast<float>(0x40490FDBu);
    static constexpr double piPrecise = 3.141592653589793;
    static constexpr float incFrameTimer = std::bit_cast<float>(0x3C888889u);

    static float Acos(float v);
    static double Acos(double v);
    static float Asin(float v);
    static double Asin(double v);
    static float Atan(float v);
    static double Atan(double v);
    static float Atan2(float y, float x);
    static double Atan2(double y, double x);
    static float Cos(float v);
    static double Cos(double v);
    static float Cosh(float v);
    static double Cosh(double v);
    static float Exp(float v);
    static double Exp(double v);
    static float Pow(float x, float y);
    static double Pow(double x, double y) { return std::pow(x, y); }
    static float Sin(float v);
    static double Sin(double v) { return std::sin(v); }
    static float Sinh(float v);
    static double Sinh(double v);
    static float Sqrt(float v);
    static double Sqrt(double v);
    static float Tan(float v);
    static double Tan(double v);
    static float Tanh(float v);
    static double Tanh(double v);
    static double Log(double v);
    static double Log(double a, double newBase);
    static double Log10(double v);

    static int32_t Abs(int32_t v);
    static int64_t Abs(int64_t v);
    // Every other standard signed integer type takes the form of its width:
    // a 64-bit one (long long on Linux, where int64_t is long) the 64-bit
    // form, a narrower one (signed char, short, long on Windows) the 32-bit
    // form.
    template <std::signed_integral T>
        requires(!std::same_as<T, int32_t> && !std::same_as<T, int64_t>)
    static auto Abs(T v) {
        static_assert(sizeof(T) <= sizeof(int64_t));
        if constexpr (sizeof(T) > sizeof(int32_t))
            return Abs(static_cast<int64_t>(v));
        else
            return Abs(static_cast<int32_t>(v));
    }
    static float Abs(float v);
    static double Abs(double v);

    static uint8_t Max(uint8_t a, uint8_t b);
    static int32_t Max(int32_t a, int32_t b);
    static float Max(float a, float b);
    // NaN if either is NaN.
    static double Max(double a, double b) {
        if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<double>::quiet_NaN();
        return a > b ? a : b;
    }
    static uint8_t Min(uint8_t a, uint8_t b);
    static int32_t Min(int32_t a, int32_t b);
    static float Min(float a, float b);
    // NaN if either is NaN.
    static double Min(double a, double b) {
        if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<double>::quiet_NaN();
        return b > a ? a : b;
    }

    static int32_t Clamp(int32_t val, int32_t min, int32_t max);
    static float Clamp(float value, float min, float max);
    static float Normalize(float value, float min, float max);

    static int32_t Ceiling(float v);
    static int32_t Ceiling(double v);
    static int32_t Floor(float v);
    static int32_t Floor(double v);
    static int32_t Round(float v);
    static int32_t Round(double v);
    static int32_t Round(double val, int32_t decimals);

    static int32_t Sign(int32_t v);
    static int32_t Sign(float v);
    static int32_t Sign(double v);

    static float DegToRad(float v);
    static float RadToDeg(float v);
    static float Snap(float v, float s);

    // Forms on the vector and rectangle types are declared here and defined
    // with those types (Vec2.cpp, Rectangle.cpp).

    // atan2(pVec.y, pVec.x).
    static float Atan2(Vec2 pVec);
    // pPosition rotated by pDegrees degrees about pOrigin.
    static Vec2 Rotate(Vec2 pPosition, Vec2 pOrigin, float pDegrees);
    // pPosition rotated by pDegrees degrees about (0, 0).
    static Vec2 Rotate(Vec2 pPosition, float pDegrees);
    // Each component rounded half to even through the integer conversion.
    static Vec2 Round(Vec2 pVec);
    static Vec2 Snap(Vec2 pPosition, float pSnap);
    static Vec2 Snap(Vec2 pPosition, float xSnap, float ySnap);
    // r moved into clipTo, then cut to fit it.
    static Rectangle ClipRectangle(Rectangle r, Rectangle clipTo);
};
