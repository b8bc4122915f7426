#pragma once
// Two-component float vector.

#include <any>
#include <cstdint>
#include <string>

#include "math/Convert.h"
#include "math/Point.h"

// ---- transforms (Matrix and Quaternion): declarations for the block below ----
#include <span>

struct Matrix;
struct Quaternion;
// ---- end of transforms ----

struct Vec2 {
    float x;
    float y;

    constexpr Vec2() noexcept : x(0.0f), y(0.0f) {}
    constexpr Vec2(float x, float y) noexcept : x(x), y(y) {}
    // Implicit: a float converts to the vector (value, value).
    constexpr Vec2(float value) noexcept : x(value), y(value) {}
    constexpr Vec2(const Vec2& vec) noexcept = default;
    constexpr Vec2& operator=(const Vec2& vec) noexcept = default;

    // Implicit: each integer to the nearest float.
    constexpr Vec2(Point point) noexcept : x(static_cast<float>(point.x)), y(static_cast<float>(point.y)) {}
    // Implicit: each component truncated toward zero; NaN, infinities and
    // values out of the 32-bit range give -2147483648.
    constexpr operator Point() const noexcept { return Point(ToInt32(x), ToInt32(y)); }

    static constexpr Vec2 Zero() noexcept;
    static constexpr Vec2 One() noexcept;
    static constexpr Vec2 Unitx() noexcept;
    static constexpr Vec2 Unity() noexcept;

    // Static helpers: a form returning the value and a form writing
    // `result` (which may be one of the inputs).
    static Vec2 Add(Vec2 value1, Vec2 value2);
    static void Add(const Vec2& value1, const Vec2& value2, Vec2& result);
    static Vec2 Subtract(Vec2 value1, Vec2 value2);
    static void Subtract(const Vec2& value1, const Vec2& value2, Vec2& result);
    static Vec2 Multiply(Vec2 value1, Vec2 value2);
    static void Multiply(const Vec2& value1, const Vec2& value2, Vec2& result);
    static Vec2 Multiply(Vec2 value1, float scaleFactor);
    static void Multiply(const Vec2& value1, float scaleFactor, Vec2& result);
    static Vec2 Divide(Vec2 value1, Vec2 value2);
    static void Divide(const Vec2& value1, const Vec2& value2, Vec2& result);
    // Multiplies by the float reciprocal of `divider`.
    static Vec2 Divide(Vec2 value1, float divider);
    static void Divide(const Vec2& value1, float divider, Vec2& result);
    static Vec2 Negate(Vec2 value);
    static void Negate(const Vec2& value, Vec2& result);
    static Vec2 Max(Vec2 value1, Vec2 value2);
    static void Max(const Vec2& value1, const Vec2& value2, Vec2& result);
    static Vec2 Min(Vec2 value1, Vec2 value2);
    static void Min(const Vec2& value1, const Vec2& value2, Vec2& result);
    static Vec2 Clamp(Vec2 value1, Vec2 min, Vec2 max);
    static void Clamp(const Vec2& value1, const Vec2& min, const Vec2& max, Vec2& result);
    static Vec2 Barycentric(Vec2 value1, Vec2 value2, Vec2 value3, float amount1, float amount2);
    static void Barycentric(const Vec2& value1, const Vec2& value2, const Vec2& value3, float amount1,
                            float amount2, Vec2& result);
    static Vec2 CatmullRom(Vec2 value1, Vec2 value2, Vec2 value3, Vec2 value4, float amount);
    static void CatmullRom(const Vec2& value1, const Vec2& value2, const Vec2& value3, const Vec2& value4,
                           float amount, Vec2& result);
    static Vec2 Hermite(Vec2 value1, Vec2 tangent1, Vec2 value2, Vec2 tangent2, float amount);
    static void Hermite(const Vec2& value1, const Vec2& tangent1, const Vec2& value2, const Vec2& tangent2,
                        float amount, Vec2& result);
    static Vec2 SmoothStep(Vec2 value1, Vec2 value2, float amount);
    static void SmoothStep(const Vec2& value1, const Vec2& value2, float amount, Vec2& result);
    // The returning form takes a step of length `amount` towards value2
    // (Lerp::Value); the form writing `result` interpolates each component.
    static Vec2 LerpBetween(Vec2 value1, Vec2 value2, float amount);
    static void LerpBetween(const Vec2& value1, const Vec2& value2, float amount, Vec2& result);
    static float Distance(Vec2 value1, Vec2 value2);
    static void Distance(const Vec2& value1, const Vec2& value2, float& result);
    static float DistanceSquared(Vec2 value1, Vec2 value2);
    static void DistanceSquared(const Vec2& value1, const Vec2& value2, float& result);
    static float Dot(Vec2 value1, Vec2 value2);
    static void Dot(const Vec2& value1, const Vec2& value2, float& result);
    // At length 0 the returning form gives its argument back, the form
    // writing `result` writes Zero.
    static Vec2 Normalize(Vec2 value);
    static void Normalize(const Vec2& value, Vec2& result);
    static Vec2 Reflect(Vec2 vector, Vec2 normal);
    static void Reflect(const Vec2& vector, const Vec2& normal, Vec2& result);

    // ---- transforms by a Matrix or a Quaternion (defined in Transforms.cpp) ----
    // `position` as a point: (x × M11 + y × M21) + M41, and so on.
    static Vec2 Transform(Vec2 position, Matrix matrix);
    static void Transform(const Vec2& position, const Matrix& matrix, Vec2& result);
    // `position` as a direction: the translation row is ignored.
    static void TransformNormal(const Vec2& position, const Matrix& matrix, Vec2& result);
    // `position` rotated as quat · (x, y, 0, 0) · quat⁻¹.
    static Vec2 Transform(Vec2 position, Quaternion quat);
    static void Transform(const Vec2& position, const Quaternion& quat, Vec2& result);
    // Transforms `length` points, element by element in increasing order, so
    // the source and destination may be the same array. An index outside its
    // array throws IndexOutOfRangeError; elements already written stay written.
    static void Transform(std::span<const Vec2> sourceArray, int32_t sourceIndex, const Matrix& matrix,
                          std::span<Vec2> destinationArray, int32_t destinationIndex, int32_t length);
    static void Transform(std::span<const Vec2> sourceArray, const Matrix& matrix, std::span<Vec2> destinationArray);
    // ---- end of transforms ----

    friend Vec2 operator+(Vec2 value1, Vec2 value2) noexcept { return Vec2(value1.x + value2.x, value1.y + value2.y); }
    friend Vec2 operator-(Vec2 value1, Vec2 value2) noexcept { return Vec2(value1.x - value2.x, value1.y - value2.y); }
    friend Vec2 operator*(Vec2 value1, Vec2 value2) noexcept { return Vec2(value1.x * value2.x, value1.y * value2.y); }
    friend Vec2 operator*(Vec2 value, float scaleFactor) noexcept {
        return Vec2(value.x * scaleFactor, value.y * scaleFactor);
    }
    friend Vec2 operator*(float scaleFactor, Vec2 value) noexcept {
        return Vec2(value.x * scaleFactor, value.y * scaleFactor);
    }
    friend Vec2 operator/(Vec2 value1, Vec2 value2) noexcept { return Vec2(value1.x / value2.x, value1.y / value2.y); }
    friend Vec2 operator/(Vec2 value1, float divider) noexcept {
        const float q = 1.0f / divider;
        return Vec2(value1.x * q, value1.y * q);
    }
    friend Vec2 operator-(Vec2 value) noexcept { return Vec2(-value.x, -value.y); }
    friend bool operator==(Vec2 value1, Vec2 value2) noexcept { return value1.x == value2.x && value1.y == value2.y; }
    friend bool operator!=(Vec2 value1, Vec2 value2) noexcept { return !(value1 == value2); }

    float Length() const;
    float LengthSquared() const;
    // Scales this vector to length 1; a vector of length 0 is left as it is.
    void Normalize();
    // This vector rotated by `angle` radians about `origin`.
    Vec2 Rotate(float angle, Vec2 origin) const;

    float get_length() const { return Length(); }
    float get_lengthSq() const { return LengthSquared(); }
    // A normalised copy; Zero for a vector of length 0.
    Vec2 get_normalized() const;

    bool Equals(const Vec2& other) const noexcept { return *this == other; }
    bool Equals(const std::any& obj) const noexcept;
    int32_t GetHashCode() const noexcept;
    // "{x:1.5 y:-2}" in the general float form of the current locale.
    std::string ToString() const;

#include "math/swizzle/Vec2Swizzles.inc"

private:
    static const Vec2 zeroVector;
    static const Vec2 unitVector;
    static const Vec2 unitxVector;
    static const Vec2 unityVector;
};

inline constexpr Vec2 Vec2::zeroVector{0.0f, 0.0f};
inline constexpr Vec2 Vec2::unitVector{1.0f, 1.0f};
inline constexpr Vec2 Vec2::unitxVector{1.0f, 0.0f};
inline constexpr Vec2 Vec2::unityVector{0.0f, 1.0f};

constexpr Vec2 Vec2::Zero() noexcept { return zeroVector; }
constexpr Vec2 Vec2::One() noexcept { return unitVector; }
constexpr Vec2 Vec2::Unitx() noexcept { return unitxVector; }
constexpr Vec2 Vec2::Unity() noexcept { return unityVector; }
