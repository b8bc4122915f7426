#pragma once
// 4 by 4 single-precision matrix, row-major, used with row vectors: a point
// (x, y, z) transforms as the row (x, y, z, 1) times the matrix, so the
// fourth row holds the translation and the product matrix1 × matrix2 applies
// matrix1 first.
//
// Every static operation comes in a value form and a form writing `result`.
// The `result` forms compute the whole matrix before they store it, so
// `result` may be the same matrix as an input.

#include <any>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "math/Plane.h"
#include "math/Quaternion.h"
#include "math/Vec3.h"

struct Rectangle;

struct Matrix {
    float M11 = 0.0f, M12 = 0.0f, M13 = 0.0f, M14 = 0.0f;
    float M21 = 0.0f, M22 = 0.0f, M23 = 0.0f, M24 = 0.0f;
    float M31 = 0.0f, M32 = 0.0f, M33 = 0.0f, M34 = 0.0f;
    float M41 = 0.0f, M42 = 0.0f, M43 = 0.0f, M44 = 0.0f;

    // All sixteen elements 0.
    constexpr Matrix() noexcept = default;
    constexpr Matrix(float m11, float m12, float m13, float m14, float m21, float m22, float m23, float m24,
                     float m31, float m32, float m33, float m34, float m41, float m42, float m43,
                     float m44) noexcept
        : M11(m11), M12(m12), M13(m13), M14(m14), M21(m21), M22(m22), M23(m23), M24(m24), M31(m31), M32(m32),
          M33(m33), M34(m34), M41(m41), M42(m42), M43(m43), M44(m44) {}

    // A copy of the identity matrix.
    static constexpr Matrix Identity() noexcept;

    // ---- rows as vectors (the fourth column is reached by none) ----
    Vec3 get_Right() const;
    void set_Right(Vec3 value);
    Vec3 get_Left() const;
    void set_Left(Vec3 value);
    Vec3 get_Up() const;
    void set_Up(Vec3 value);
    Vec3 get_Down() const;
    void set_Down(Vec3 value);
    Vec3 get_Backward() const;
    void set_Backward(Vec3 value);
    Vec3 get_Forward() const;
    void set_Forward(Vec3 value);
    Vec3 get_Translation() const;
    void set_Translation(Vec3 value);

    // The sixteen elements column after column (M11, M21, M31, M41, M12, ...).
    // A new array on every read.
    std::array<float, 16> get_array() const;

    // ---- arithmetic ----
    static Matrix Add(Matrix matrix1, Matrix matrix2);
    static void Add(const Matrix& matrix1, const Matrix& matrix2, Matrix& result);
    static Matrix Subtract(Matrix matrix1, Matrix matrix2);
    static void Subtract(const Matrix& matrix1, const Matrix& matrix2, Matrix& result);
    static Matrix Multiply(Matrix matrix1, float scaleFactor);
    static void Multiply(const Matrix& matrix1, float scaleFactor, Matrix& result);
    // Multiplies every element by the reciprocal of `divider`, computed once.
    static Matrix Divide(Matrix matrix1, float divider);
    static void Divide(const Matrix& matrix1, float divider, Matrix& result);
    static Matrix Negate(Matrix matrix);
    static void Negate(const Matrix& matrix, Matrix& result);
    // The matrix product matrix1 × matrix2.
    static Matrix Multiply(Matrix matrix1, Matrix matrix2);
    static void Multiply(const Matrix& matrix1, const Matrix& matrix2, Matrix& result);
    // matrix1 times the inverse of matrix2 (not componentwise).
    static Matrix Divide(Matrix matrix1, Matrix matrix2);
    static void Divide(const Matrix& matrix1, const Matrix& matrix2, Matrix& result);
    static Matrix Transpose(Matrix matrix);
    static void Transpose(const Matrix& matrix, Matrix& result);
    // No singularity test: a zero determinant gives infinities and NaN.
    static Matrix Invert(Matrix matrix);
    static void Invert(const Matrix& matrix, Matrix& result);
    // Declared without behaviour: throws NotImplementedError.
    static Matrix Lerp(Matrix matrix1, Matrix matrix2, float amount);
    static void Lerp(const Matrix& matrix1, const Matrix& matrix2, float amount, Matrix& result);

    // ---- builders ----
    static Matrix CreateRotationX(float radians);
    static void CreateRotationX(float radians, Matrix& result);
    static Matrix CreateRotationY(float radians);
    static void CreateRotationY(float radians, Matrix& result);
    static Matrix CreateRotationZ(float radians);
    static void CreateRotationZ(float radians, Matrix& result);
    static Matrix CreateScale(float scale);
    static void CreateScale(float scale, Matrix& result);
    static Matrix CreateScale(float xScale, float yScale, float zScale);
    static void CreateScale(float xScale, float yScale, float zScale, Matrix& result);
    static Matrix CreateScale(Vec3 scales);
    static void CreateScale(const Vec3& scales, Matrix& result);
    static Matrix CreateTranslation(float xPosition, float yPosition, float zPosition);
    static void CreateTranslation(float xPosition, float yPosition, float zPosition, Matrix& result);
    static Matrix CreateTranslation(Vec3 position);
    static void CreateTranslation(const Vec3& position, Matrix& result);
    // The quaternion is used as given, not normalised.
    static Matrix CreateFromQuaternion(Quaternion quaternion);
    static void CreateFromQuaternion(const Quaternion& quaternion, Matrix& result);
    static Matrix CreateFromYawPitchRoll(float yaw, float pitch, float roll);
    static void CreateFromYawPitchRoll(float yaw, float pitch, float roll, Matrix& result);
    static Matrix CreateLookAt(Vec3 cameraPosition, Vec3 cameraTarget, Vec3 cameraUpVector);
    static void CreateLookAt(const Vec3& cameraPosition, const Vec3& cameraTarget, const Vec3& cameraUpVector,
                             Matrix& result);
    static Matrix CreateWorld(Vec3 position, Vec3 forward, Vec3 up);
    static void CreateWorld(const Vec3& position, const Vec3& forward, const Vec3& up, Matrix& result);
    // `cameraForwardVector` is accepted and never read.
    static Matrix CreateBillboard(Vec3 objectPosition, Vec3 cameraPosition, Vec3 cameraUpVector,
                                  std::optional<Vec3> cameraForwardVector = std::nullopt);
    static void CreateBillboard(const Vec3& objectPosition, const Vec3& cameraPosition, const Vec3& cameraUpVector,
                                std::optional<Vec3> cameraForwardVector, Matrix& result);
    static Matrix CreateOrthographic(float width, float height, float zNearPlane, float zFarPlane);
    static void CreateOrthographic(float width, float height, float zNearPlane, float zFarPlane, Matrix& result);
    // Computed in double and narrowed once per element; `pFlip` has no effect.
    static Matrix CreateOrthographicOffCenter(float left, float right, float bottom, float top, float zNearPlane,
                                              float zFarPlane, bool pFlip = false);
    static void CreateOrthographicOffCenter(float left, float right, float bottom, float top, float zNearPlane,
                                            float zFarPlane, Matrix& result, bool pFlip = false);
    // The same with the left, right, bottom and top edges of `viewingVolume`
    // (top is its smaller y), so a rectangle whose y grows downwards maps its
    // top edge to +1.
    static Matrix CreateOrthographicOffCenter(Rectangle viewingVolume, float zNearPlane, float zFarPlane,
                                              bool pFlip = false);
    // Throws ArgumentOutOfRangeError for a field of view outside [0, Pi), a
    // plane distance that is not positive, or near not below far; the form
    // with `result` leaves it all zero then.
    static Matrix CreatePerspectiveFieldOfView(float fieldOfView, float aspectRatio, float nearPlaneDistance,
                                               float farPlaneDistance);
    static void CreatePerspectiveFieldOfView(float fieldOfView, float aspectRatio, float nearPlaneDistance,
                                             float farPlaneDistance, Matrix& result);
    // Reflection in the normalised plane.
    static Matrix CreateReflection(Plane value);
    static void CreateReflection(const Plane& value, Matrix& result);
    // Flattens geometry onto the normalised plane along the light direction.
    static Matrix CreateShadow(Vec3 lightDirection, Plane plane);
    static void CreateShadow(const Vec3& lightDirection, const Plane& plane, Matrix& result);

    // Declared without behaviour: every form throws NotImplementedError.
    static Matrix CreateConstrainedBillboard(Vec3 objectPosition, Vec3 cameraPosition, Vec3 rotateAxis,
                                             std::optional<Vec3> cameraForwardVector = std::nullopt,
                                             std::optional<Vec3> objectForwardVector = std::nullopt);
    static void CreateConstrainedBillboard(const Vec3& objectPosition, const Vec3& cameraPosition,
                                           const Vec3& rotateAxis, std::optional<Vec3> cameraForwardVector,
                                           std::optional<Vec3> objectForwardVector, Matrix& result);
    static Matrix CreateFromAxisAngle(Vec3 axis, float angle);
    static void CreateFromAxisAngle(const Vec3& axis, float angle, Matrix& result);
    static Matrix CreatePerspective(float width, float height, float nearPlaneDistance, float farPlaneDistance);
    static void CreatePerspective(float width, float height, float nearPlaneDistance, float farPlaneDistance,
                                  Matrix& result);
    static Matrix CreatePerspectiveOffCenter(float left, float right, float bottom, float top, float zNearPlane,
                                             float zFarPlane);
    static void CreatePerspectiveOffCenter(float left, float right, float bottom, float top,
                                           float nearPlaneDistance, float farPlaneDistance, Matrix& result);

    // ---- transforms ----
    // `value` first, then the rotation of `rotation`.
    static Matrix Transform(Matrix value, Quaternion rotation);
    static void Transform(const Matrix& value, const Quaternion& rotation, Matrix& result);
    // Splits the matrix into scale, rotation and translation. Stores the
    // translation first; false (with the identity rotation) when a scale is 0.
    // Throws ArithmeticError("NAN") when a row product is NaN.
    bool Decompose(Vec3& scale, Quaternion& rotation, Vec3& translation) const;

    // ---- operators ----
    friend Matrix operator+(Matrix matrix1, Matrix matrix2);
    friend Matrix operator-(Matrix matrix1, Matrix matrix2);
    friend Matrix operator*(Matrix matrix1, Matrix matrix2);
    friend Matrix operator*(Matrix matrix, float scaleFactor);
    friend Matrix operator*(float scaleFactor, Matrix matrix);
    friend Matrix operator/(Matrix matrix1, Matrix matrix2);
    friend Matrix operator/(Matrix matrix1, float divider);
    friend Matrix operator-(Matrix matrix1);
    friend bool operator==(Matrix matrix1, Matrix matrix2);
    friend bool operator!=(Matrix matrix1, Matrix matrix2);

    float Determinant() const;
    bool Equals(const Matrix& other) const;
    bool Equals(const std::any& obj) const;
    // There is no hash of a matrix: throws NotImplementedError.
    int32_t GetHashCode() const;
    // { {M11:.. M12:.. M13:.. M14:..} {M21:.. ...} ... } in the current locale.
    std::string ToString() const;

private:
    static const Matrix identity;
};

inline constexpr Matrix Matrix::identity{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                                         0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};

constexpr Matrix Matrix::Identity() noexcept { return identity; }
