#pragma once
// Three-component float vector: positions, directions, normals and scale
// factors in a right-handed space (Forward is -z, Right is +x, Up is +y).
//
// Every static operation comes in two forms: one taking its arguments by
// value and returning the result, and one writing an out parameter `result`.
// The `result` form reads all of its inputs before it writes, so `result` may
// be the same variable as an input.

#include <any>
#include <cstdint>
#include <string>

#include "math/Vec2.h"

// ---- transforms (Matrix and Quaternion): declarations for the block below ----
#include <span>

struct Matrix;
struct Quaternion;
// ---- end of transforms ----

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() noexcept = default;
    constexpr Vec3(float x, float y, float z) noexcept : x(x), y(y), z(z) {}
    constexpr explicit Vec3(float value) noexcept : x(value), y(value), z(value) {}
    constexpr Vec3(Vec2 value, float z) noexcept : x(value.x), y(value.y), z(z) {}

    static constexpr Vec3 Zero() noexcept;
    static constexpr Vec3 One() noexcept;
    static constexpr Vec3 UnitX() noexcept;
    static constexpr Vec3 UnitY() noexcept;
    static constexpr Vec3 UnitZ() noexcept;
    static constexpr Vec3 Up() noexcept;
    static constexpr Vec3 Down() noexcept;
    static constexpr Vec3 Right() noexcept;
    static constexpr Vec3 Left() noexcept;
    static constexpr Vec3 Forward() noexcept;
    static constexpr Vec3 Backward() noexcept;

    static Vec3 Add(Vec3 value1, Vec3 value2);
    static void Add(const Vec3& value1, const Vec3& value2, Vec3& result);
    static Vec3 Subtract(Vec3 value1, Vec3 value2);
    static void Subtract(const Vec3& value1, const Vec3& value2, Vec3& result);
    static Vec3 Multiply(Vec3 value1, Vec3 value2);
    static void Multiply(const Vec3& value1, const Vec3& value2, Vec3& result);
    static Vec3 Multiply(Vec3 value1, float scaleFactor);
    static void Multiply(const Vec3& value1, float scaleFactor, Vec3& result);
    static Vec3 Divide(Vec3 value1, Vec3 value2);
    static void Divide(const Vec3& value1, const Vec3& value2, Vec3& result);
    // Multiplies by the reciprocal of `divisor`, computed once.
    static Vec3 Divide(Vec3 value1, float divisor);
    static void Divide(const Vec3& value1, float divisor, Vec3& result);
    static Vec3 Negate(Vec3 value);
    static void Negate(const Vec3& value, Vec3& result);

    // Componentwise MathHelper::Max / Min: a NaN in either input gives NaN.
    static Vec3 Max(Vec3 value1, Vec3 value2);
    static void Max(const Vec3& value1, const Vec3& value2, Vec3& result);
    static Vec3 Min(Vec3 value1, Vec3 value2);
    static void Min(const Vec3& value1, const Vec3& value2, Vec3& result);
    static Vec3 Clamp(Vec3 value1, Vec3 min, Vec3 max);
    static void Clamp(const Vec3& value1, const Vec3& min, const Vec3& max, Vec3& result);
    static Vec3 Lerp(Vec3 value1, Vec3 value2, float amount);
    static void Lerp(const Vec3& value1, const Vec3& value2, float amount, Vec3& result);
    static Vec3 Barycentric(Vec3 value1, Vec3 value2, Vec3 value3, float amount1, float amount2);
    static void Barycentric(const Vec3& value1, const Vec3& value2, const Vec3& value3, float amount1,
                            float amount2, Vec3& result);
    static Vec3 CatmullRom(Vec3 value1, Vec3 value2, Vec3 value3, Vec3 value4, float amount);
    static void CatmullRom(const Vec3& value1, const Vec3& value2, const Vec3& value3, const Vec3& value4,
                           float amount, Vec3& result);
    static Vec3 Hermite(Vec3 value1, Vec3 tangent1, Vec3 value2, Vec3 tangent2, float amount);
    static void Hermite(const Vec3& value1, const Vec3& tangent1, const Vec3& value2, const Vec3& tangent2,
                        float amount, Vec3& result);
    static Vec3 SmoothStep(Vec3 value1, Vec3 value2, float amount);
    static void SmoothStep(const Vec3& value1, const Vec3& value2, float amount, Vec3& result);

    static Vec3 Cross(Vec3 vector1, Vec3 vector2);
    static void Cross(const Vec3& vector1, const Vec3& vector2, Vec3& result);
    static float Distance(Vec3 value1, Vec3 value2);
    static void Distance(const Vec3& value1, const Vec3& value2, float& result);
    static float DistanceSquared(Vec3 value1, Vec3 value2);
    static void DistanceSquared(const Vec3& value1, const Vec3& value2, float& result);
    static float Dot(Vec3 value1, Vec3 value2);
    static void Dot(const Vec3& value1, const Vec3& value2, float& result);
    // No zero-length test: the zero vector normalises to (NaN, NaN, NaN).
    static Vec3 Normalize(Vec3 value);
    static void Normalize(const Vec3& value, Vec3& result);
    // `normal` is used as given; the result is a true mirror image only when
    // it has length 1.
    static Vec3 Reflect(Vec3 vector, Vec3 normal);
    static void Reflect(const Vec3& vector, const Vec3& normal, Vec3& result);

    // ---- transforms by a Matrix or a Quaternion (defined in Transforms.cpp) ----
    // `position` as a point: ((x × M11 + y × M21) + z × M31) + M41, and so on.
    static Vec3 Transform(Vec3 position, Matrix matrix);
    static void Transform(const Vec3& position, const Matrix& matrix, Vec3& result);
    // `position` as a direction: the translation row is ignored.
    static Vec3 TransformNormal(Vec3 position, Matrix matrix);
    static void TransformNormal(const Vec3& position, const Matrix& matrix, Vec3& result);
    // Declared without behaviour: these throw NotImplementedError.
    static Vec3 Transform(Vec3 value, Quaternion rotation);
    static void Transform(const Vec3& value, const Quaternion& rotation, Vec3& result);
    static void Transform(std::span<const Vec3> sourceArray, int32_t sourceIndex, const Matrix& matrix,
                          std::span<Vec3> destinationArray, int32_t destinationIndex, int32_t length);
    static void Transform(std::span<const Vec3> sourceArray, int32_t sourceIndex, const Quaternion& rotation,
                          std::span<Vec3> destinationArray, int32_t destinationIndex, int32_t length);
    static void Transform(std::span<const Vec3> sourceArray, const Matrix& matrix, std::span<Vec3> destinationArray);
    static void Transform(std::span<const Vec3> sourceArray, const Quaternion& rotation,
                          std::span<Vec3> destinationArray);
    static void TransformNormal(std::span<const Vec3> sourceArray, int32_t sourceIndex, const Matrix& matrix,
                                std::span<Vec3> destinationArray, int32_t destinationIndex, int32_t length);
    static void TransformNormal(std::span<const Vec3> sourceArray, const Matrix& matrix,
                                std::span<Vec3> destinationArray);
    // ---- end of transforms ----

    friend Vec3 operator+(Vec3 value1, Vec3 value2);
    friend Vec3 operator-(Vec3 value1, Vec3 value2);
    friend Vec3 operator*(Vec3 value1, Vec3 value2);
    friend Vec3 operator*(Vec3 value, float scaleFactor);
    friend Vec3 operator*(float scaleFactor, Vec3 value);
    friend Vec3 operator/(Vec3 value1, Vec3 value2);
    friend Vec3 operator/(Vec3 value, float divider);
    friend Vec3 operator-(Vec3 value);
    friend bool operator==(Vec3 value1, Vec3 value2);
    friend bool operator!=(Vec3 value1, Vec3 value2);

    float Length() const;
    float LengthSquared() const;
    void Normalize();

    bool Equals(const Vec3& other) const;
    bool Equals(const std::any& obj) const;
    // The float sum (x + y) + z truncated to 32 bits.
    int32_t GetHashCode() const;
    // {X:x Y:y Z:z} in the current locale's float text.
    std::string ToString() const;

#include "math/swizzle/Vec3Swizzles.inc"

private:
    static const Vec3 zero;
    static const Vec3 one;
    static const Vec3 unitX;
    static const Vec3 unitY;
    static const Vec3 unitZ;
    static const Vec3 up;
    static const Vec3 down;
    static const Vec3 right;
    static const Vec3 left;
    static const Vec3 forward;
    static const Vec3 backward;
};

inline constexpr Vec3 Vec3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vec3 Vec3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vec3 Vec3::unitX{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 Vec3::unitY{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 Vec3::unitZ{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 Vec3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 Vec3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vec3 Vec3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 Vec3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vec3 Vec3::forward{0.0f, 0.0f, -1.0f};
inline constexpr Vec3 Vec3::backward{0.0f, 0.0f, 1.0f};

constexpr Vec3 Vec3::Zero() noexcept { return zero; }
constexpr Vec3 Vec3::One() noexcept { return one; }
constexpr Vec3 Vec3::UnitX() noexcept { return unitX; }
constexpr Vec3 Vec3::UnitY() noexcept { return unitY; }
constexpr Vec3 Vec3::UnitZ() noexcept { return unitZ; }
constexpr Vec3 Vec3::Up() noexcept { return up; }
constexpr Vec3 Vec3::Down() noexcept { return down; }
constexpr Vec3 Vec3::Right() noexcept { return right; }
constexpr Vec3 Vec3::Left() noexcept { return left; }
constexpr Vec3 Vec3::Forward() noexcept { return forward; }
constexpr Vec3 Vec3::Backward() noexcept { return backward; }
