#pragma once
// Four-component float vector.
//
// Every static operation comes in two forms: one taking its arguments by
// value and returning the result, and one writing an out parameter `result`.
// The `result` form reads all of its inputs before it writes, so `result` may
// be the same variable as an input.

#include <any>
#include <cstdint>
#include <string>

#include "math/Vec2.h"
#include "math/Vec3.h"

// ---- transforms (Matrix and Quaternion): declarations for the block below ----
#include <span>

struct Matrix;
struct Quaternion;
// ---- end of transforms ----

struct Vec4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vec4() noexcept = default;
    constexpr Vec4(float x, float y, float z, float w) noexcept : x(x), y(y), z(z), w(w) {}
    constexpr explicit Vec4(float value) noexcept : x(value), y(value), z(value), w(value) {}
    constexpr Vec4(Vec2 value, float z, float w) noexcept : x(value.x), y(value.y), z(z), w(w) {}
    constexpr Vec4(Vec3 value, float w) noexcept : x(value.x), y(value.y), z(value.z), w(w) {}

    static constexpr Vec4 Zero() noexcept;
    static constexpr Vec4 One() noexcept;
    static constexpr Vec4 UnitX() noexcept;
    static constexpr Vec4 UnitY() noexcept;
    static constexpr Vec4 UnitZ() noexcept;
    static constexpr Vec4 UnitW() noexcept;

    static Vec4 Add(Vec4 value1, Vec4 value2);
    static void Add(const Vec4& value1, const Vec4& value2, Vec4& result);
    static Vec4 Subtract(Vec4 value1, Vec4 value2);
    static void Subtract(const Vec4& value1, const Vec4& value2, Vec4& result);
    static Vec4 Multiply(Vec4 value1, Vec4 value2);
    static void Multiply(const Vec4& value1, const Vec4& value2, Vec4& result);
    static Vec4 Multiply(Vec4 value1, float scaleFactor);
    static void Multiply(const Vec4& value1, float scaleFactor, Vec4& result);
    static Vec4 Divide(Vec4 value1, Vec4 value2);
    static void Divide(const Vec4& value1, const Vec4& value2, Vec4& result);
    // Multiplies by the reciprocal of `divider`, computed once.
    static Vec4 Divide(Vec4 value1, float divider);
    static void Divide(const Vec4& value1, float divider, Vec4& result);
    static Vec4 Negate(Vec4 value);
    static void Negate(const Vec4& value, Vec4& result);

    static float Dot(Vec4 vector1, Vec4 vector2);
    static void Dot(const Vec4& vector1, const Vec4& vector2, float& result);
    static float Distance(Vec4 value1, Vec4 value2);
    static void Distance(const Vec4& value1, const Vec4& value2, float& result);
    static float DistanceSquared(Vec4 value1, Vec4 value2);
    static void DistanceSquared(const Vec4& value1, const Vec4& value2, float& result);
    // No zero-length test: the zero vector normalises to four NaN.
    static Vec4 Normalize(Vec4 vector);
    static void Normalize(const Vec4& vector, Vec4& result);

    // Componentwise MathHelper forms; Max and Min give NaN where either input
    // is NaN, and Clamp lets `min` win where min > max.
    static Vec4 Clamp(Vec4 value1, Vec4 min, Vec4 max);
    static void Clamp(const Vec4& value1, const Vec4& min, const Vec4& max, Vec4& result);
    static Vec4 Max(Vec4 value1, Vec4 value2);
    static void Max(const Vec4& value1, const Vec4& value2, Vec4& result);
    static Vec4 Min(Vec4 value1, Vec4 value2);
    static void Min(const Vec4& value1, const Vec4& value2, Vec4& result);
    static Vec4 Lerp(Vec4 value1, Vec4 value2, float amount);
    static void Lerp(const Vec4& value1, const Vec4& value2, float amount, Vec4& result);
    static Vec4 SmoothStep(Vec4 value1, Vec4 value2, float amount);
    static void SmoothStep(const Vec4& value1, const Vec4& value2, float amount, Vec4& result);
    static Vec4 Barycentric(Vec4 value1, Vec4 value2, Vec4 value3, float amount1, float amount2);
    static void Barycentric(const Vec4& value1, const Vec4& value2, const Vec4& value3, float amount1,
                            float amount2, Vec4& result);
    static Vec4 CatmullRom(Vec4 value1, Vec4 value2, Vec4 value3, Vec4 value4, float amount);
    static void CatmullRom(const Vec4& value1, const Vec4& value2, const Vec4& value3, const Vec4& value4,
                           float amount, Vec4& result);
    static Vec4 Hermite(Vec4 value1, Vec4 tangent1, Vec4 value2, Vec4 tangent2, float amount);
    static void Hermite(const Vec4& value1, const Vec4& tangent1, const Vec4& value2, const Vec4& tangent2,
                        float amount, Vec4& result);

    // ---- transforms by a Matrix or a Quaternion (defined in Transforms.cpp) ----
    // The row (x, y, 0, 1), (x, y, z, 1) or (x, y, z, w) times the matrix; no
    // division by the fourth component.
    static Vec4 Transform(Vec2 position, Matrix matrix);
    static void Transform(const Vec2& position, const Matrix& matrix, Vec4& result);
    static Vec4 Transform(Vec3 position, Matrix matrix);
    static void Transform(const Vec3& position, const Matrix& matrix, Vec4& result);
    static Vec4 Transform(Vec4 vector, Matrix matrix);
    static void Transform(const Vec4& vector, const Matrix& matrix, Vec4& result);
    // Vec4::Transform(vec, matrix1).
    friend Vec4 operator*(Matrix matrix1, Vec4 vec);
    // Declared without behaviour: these throw NotImplementedError.
    static Vec4 Transform(Vec2 value, Quaternion rotation);
    static void Transform(const Vec2& value, const Quaternion& rotation, Vec4& result);
    static Vec4 Transform(Vec3 value, Quaternion rotation);
    static void Transform(const Vec3& value, const Quaternion& rotation, Vec4& result);
    static Vec4 Transform(Vec4 value, Quaternion rotation);
    static void Transform(const Vec4& value, const Quaternion& rotation, Vec4& result);
    static void Transform(std::span<const Vec4> sourceArray, int32_t sourceIndex, const Matrix& matrix,
                          std::span<Vec4> destinationArray, int32_t destinationIndex, int32_t length);
    static void Transform(std::span<const Vec4> sourceArray, int32_t sourceIndex, const Quaternion& rotation,
                          std::span<Vec4> destinationArray, int32_t destinationIndex, int32_t length);
    static void Transform(std::span<const Vec4> sourceArray, const Matrix& matrix, std::span<Vec4> destinationArray);
    static void Transform(std::span<const Vec4> sourceArray, const Quaternion& rotation,
                          std::span<Vec4> destinationArray);
    // ---- end of transforms ----

    friend Vec4 operator+(Vec4 value1, Vec4 value2);
    friend Vec4 operator-(Vec4 value1, Vec4 value2);
    friend Vec4 operator-(Vec4 value);
    friend Vec4 operator*(Vec4 value1, Vec4 value2);
    friend Vec4 operator*(Vec4 value1, float scaleFactor);
    friend Vec4 operator*(float scaleFactor, Vec4 value1);
    friend Vec4 operator/(Vec4 value1, Vec4 value2);
    friend Vec4 operator/(Vec4 value1, float divider);
    friend bool operator==(Vec4 value1, Vec4 value2);
    friend bool operator!=(Vec4 value1, Vec4 value2);

    float Length() const;
    float LengthSquared() const;
    void Normalize();

    bool Equals(const Vec4& other) const;
    bool Equals(const std::any& obj) const;
    // The float sum ((w + x) + y) + z truncated to 32 bits.
    int32_t GetHashCode() const;
    // {X:x Y:y Z:z W:w} in the current locale's float text.
    std::string ToString() const;

#include "math/swizzle/Vec4Swizzles.inc"

private:
    static const Vec4 zeroVector;
    static const Vec4 unitVector;
    static const Vec4 unitXVector;
    static const Vec4 unitYVector;
    static const Vec4 unitZVector;
    static const Vec4 unitWVector;
};

inline constexpr Vec4 Vec4::zeroVector{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vec4 Vec4::unitVector{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Vec4 Vec4::unitXVector{1.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vec4 Vec4::unitYVector{0.0f, 1.0f, 0.0f, 0.0f};
inline constexpr Vec4 Vec4::unitZVector{0.0f, 0.0f, 1.0f, 0.0f};
inline constexpr Vec4 Vec4::unitWVector{0.0f, 0.0f, 0.0f, 1.0f};

constexpr Vec4 Vec4::Zero() noexcept { return zeroVector; }
constexpr Vec4 Vec4::One() noexcept { return unitVector; }
constexpr Vec4 Vec4::UnitX() noexcept { return unitXVector; }
constexpr Vec4 Vec4::UnitY() noexcept { return unitYVector; }
constexpr Vec4 Vec4::UnitZ() noexcept { return unitZVector; }
constexpr Vec4 Vec4::UnitW() noexcept { return unitWVector; }
