#pragma once
// Rotation quaternion (x, y, z) vector part, w scalar part. Multiply(a, b) is
// the Hamilton product a·b; a vector v is rotated as q·v·q⁻¹, so the
// right-hand factor of a product is the rotation applied first.
//
// Every static operation comes in a value form and a form writing `result`;
// the `result` forms compute the whole value before they store it, so
// `result` may be the same variable as an input.

#include <any>
#include <cstdint>
#include <string>

#include "math/Vec3.h"

struct Matrix;

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Quaternion() noexcept = default;
    constexpr Quaternion(float x, float y, float z, float w) noexcept : x(x), y(y), z(z), w(w) {}
    constexpr Quaternion(Vec3 vectorPart, float scalarPart) noexcept
        : x(vectorPart.x), y(vectorPart.y), z(vectorPart.z), w(scalarPart) {}

    // (0, 0, 0, 1), returned as a copy.
    static constexpr Quaternion Identity() noexcept;

    static Quaternion Add(Quaternion quaternion1, Quaternion quaternion2);
    static void Add(const Quaternion& quaternion1, const Quaternion& quaternion2, Quaternion& result);
    static Quaternion Subtract(Quaternion quaternion1, Quaternion quaternion2);
    static void Subtract(const Quaternion& quaternion1, const Quaternion& quaternion2, Quaternion& result);
    // The Hamilton product quaternion1 · quaternion2.
    static Quaternion Multiply(Quaternion quaternion1, Quaternion quaternion2);
    static void Multiply(const Quaternion& quaternion1, const Quaternion& quaternion2, Quaternion& result);
    static Quaternion Multiply(Quaternion quaternion1, float scaleFactor);
    static void Multiply(const Quaternion& quaternion1, float scaleFactor, Quaternion& result);
    // quaternion1 times the inverse of quaternion2.
    static Quaternion Divide(Quaternion quaternion1, Quaternion quaternion2);
    static void Divide(const Quaternion& quaternion1, const Quaternion& quaternion2, Quaternion& result);
    // The rotation quaternion1 followed by quaternion2: the product quaternion2 · quaternion1.
    static Quaternion Concatenate(Quaternion quaternion1, Quaternion quaternion2);
    static void Concatenate(const Quaternion& quaternion1, const Quaternion& quaternion2, Quaternion& result);
    static Quaternion Conjugate(Quaternion value);
    static void Conjugate(const Quaternion& value, Quaternion& result);
    static Quaternion Negate(Quaternion value);
    static void Negate(const Quaternion& value, Quaternion& result);
    // The conjugate times the reciprocal of the squared length; zero gives NaN.
    static Quaternion Inverse(Quaternion value);
    static void Inverse(const Quaternion& value, Quaternion& result);
    // Each component times the reciprocal of the length; zero gives NaN.
    static Quaternion Normalize(Quaternion value);
    static void Normalize(const Quaternion& value, Quaternion& result);
    static float Dot(Quaternion quaternion1, Quaternion quaternion2);
    static void Dot(const Quaternion& quaternion1, const Quaternion& quaternion2, float& result);
    // Normalised linear blend along the shorter arc; `amount` is not clamped.
    static Quaternion Lerp(Quaternion quaternion1, Quaternion quaternion2, float amount);
    static void Lerp(const Quaternion& quaternion1, const Quaternion& quaternion2, float amount, Quaternion& result);
    // Spherical blend along the shorter arc; the result is not normalised.
    static Quaternion Slerp(Quaternion quaternion1, Quaternion quaternion2, float amount);
    static void Slerp(const Quaternion& quaternion1, const Quaternion& quaternion2, float amount, Quaternion& result);
    // Rotation by `angle` radians about `axis`, which is used as given.
    static Quaternion CreateFromAxisAngle(Vec3 axis, float angle);
    static void CreateFromAxisAngle(const Vec3& axis, float angle, Quaternion& result);
    // Roll about z first, then pitch about x, then yaw about y.
    static Quaternion CreateFromYawPitchRoll(float yaw, float pitch, float roll);
    static void CreateFromYawPitchRoll(float yaw, float pitch, float roll, Quaternion& result);
    // The rotation of the upper-left 3 by 3 block of `matrix`; not normalised.
    static Quaternion CreateFromRotationMatrix(Matrix matrix);
    static void CreateFromRotationMatrix(const Matrix& matrix, Quaternion& result);

    friend Quaternion operator+(Quaternion quaternion1, Quaternion quaternion2);
    friend Quaternion operator-(Quaternion quaternion1, Quaternion quaternion2);
    friend Quaternion operator*(Quaternion quaternion1, Quaternion quaternion2);
    friend Quaternion operator*(Quaternion quaternion1, float scaleFactor);
    friend Quaternion operator/(Quaternion quaternion1, Quaternion quaternion2);
    friend Quaternion operator-(Quaternion quaternion);
    friend bool operator==(Quaternion quaternion1, Quaternion quaternion2);
    friend bool operator!=(Quaternion quaternion1, Quaternion quaternion2);

    // Negates x, y and z in place.
    void Conjugate();
    float Length() const;
    float LengthSquared() const;
    // Scales this quaternion in place to length 1.
    void Normalize();

    bool Equals(const Quaternion& other) const;
    bool Equals(const std::any& obj) const;
    // The bit patterns of x, y, z and w added with wrap-around.
    int32_t GetHashCode() const;
    // {X:x Y:y Z:z W:w} in the current locale's float text.
    std::string ToString() const;

private:
    static const Quaternion identity;
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

constexpr Quaternion Quaternion::Identity() noexcept { return identity; }
