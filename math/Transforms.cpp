// Operations that apply one math type to another: vectors and planes by a
// matrix or a quaternion, a matrix rotated by a quaternion, the split of a
// matrix into scale, rotation and translation, and the quaternion of a
// rotation matrix.

#include <cstddef>
#include <cstdint>
#include <span>

#include "math/Errors.h"
#include "math/Math.h"
#include "math/Matrix.h"
#include "math/Plane.h"
#include "math/Quaternion.h"
#include "math/Vec2.h"
#include "math/Vec3.h"
#include "math/Vec4.h"

namespace {

// Element `start` + `offset` of `array`. The sum is taken in 64 bits, so a
// start near the 32-bit limit is out of range instead of wrapping.
template <typename T>
T& At(std::span<T> array, int32_t start, int32_t offset) {
    const int64_t index = static_cast<int64_t>(start) + offset;
    // Example: a span of 4 with start 2 and offset 2 gives index 4, which throws; a negative sum
    // throws too.
    if (index < 0 || index >= static_cast<int64_t>(array.size())) throw IndexOutOfRangeError();
    return array[static_cast<size_t>(index)];
}

// The number of elements as a 32-bit count; arrays never come near 2^31 here.
template <typename T>
int32_t CountOf(std::span<T> array) {
    return static_cast<int32_t>(array.size());
}

}  // namespace

// ---- Vec2 -------------------------------------------------------------------------------

Vec2 Vec2::Transform(Vec2 position, Matrix matrix) {
    // Treats position as the row vector (x, y, 0, 1): rows 1 and 2 scale and rotate, and row 4
    // translates. Row 3 and column 4 are unused, and no perspective divide happens. Example: the
    // identity with M41 = 5 and M42 = -1 maps (2,3) to (7,2).
    return Vec2((position.x * matrix.M11 + position.y * matrix.M21) + matrix.M41,
                (position.x * matrix.M12 + position.y * matrix.M22) + matrix.M42);
}
void Vec2::Transform(const Vec2& position, const Matrix& matrix, Vec2& result) {
    result = Transform(position, matrix);
}

void Vec2::TransformNormal(const Vec2& position, const Matrix& matrix, Vec2& result) {
    // Leaves out row 4, so a direction is rotated and scaled but never moved: the translation
    // example above leaves (2,3) unchanged.
    result = Vec2(position.x * matrix.M11 + position.y * matrix.M21,
                  position.x * matrix.M12 + position.y * matrix.M22);
}

Vec2 Vec2::Transform(Vec2 position, Quaternion quat) {
    // The point becomes a pure quaternion and is conjugated as quat · v · quat⁻¹. Because the
    // inverse is used rather than the conjugate, any scale of quat cancels between the two
    // factors. The z part of the product is dropped, so a rotation that tips the point out of the
    // xy plane loses that component. Example: quat = (0,0,0.7071,0.7071), a quarter turn about z,
    // sends (1,0) to (0,1).
    Quaternion v(position.x, position.y, 0.0f, 0.0f);
    const Quaternion i = Quaternion::Inverse(quat);
    const Quaternion t = Quaternion::Multiply(quat, v);
    v = Quaternion::Multiply(t, i);
    return Vec2(v.x, v.y);
}
void Vec2::Transform(const Vec2& position, const Quaternion& quat, Vec2& result) {
    result = Transform(position, quat);
}

void Vec2::Transform(std::span<const Vec2> sourceArray, int32_t sourceIndex, const Matrix& matrix,
                     std::span<Vec2> destinationArray, int32_t destinationIndex, int32_t length) {
    // Every index passes through At before use. A range that runs off either array therefore
    // throws after the elements before it have been written, and a length of 0 or less does
    // nothing. Each source element is copied out before its destination slot is written, so one
    // array with equal indices is transformed in place.
    for (int32_t i = 0; i < length; ++i) {
        const Vec2 source = At(sourceArray, sourceIndex, i);
        Vec2& destination = At(destinationArray, destinationIndex, i);
        destination = Transform(source, matrix);
    }
}

void Vec2::Transform(std::span<const Vec2> sourceArray, const Matrix& matrix, std::span<Vec2> destinationArray) {
    // The count comes from the source, so a shorter destination throws at its first missing slot.
    Transform(sourceArray, 0, matrix, destinationArray, 0, CountOf(sourceArray));
}

// ---- Vec3 -------------------------------------------------------------------------------

Vec3 Vec3::Transform(Vec3 position, Matrix matrix) {
    // The same row-vector rule as the Vec2 form with z added: w is taken as 1 and column 4 is
    // ignored, so a perspective matrix gives no divide.
    return Vec3(((position.x * matrix.M11 + position.y * matrix.M21) + position.z * matrix.M31) + matrix.M41,
                ((position.x * matrix.M12 + position.y * matrix.M22) + position.z * matrix.M32) + matrix.M42,
                ((position.x * matrix.M13 + position.y * matrix.M23) + position.z * matrix.M33) + matrix.M43);
}
void Vec3::Transform(const Vec3& position, const Matrix& matrix, Vec3& result) {
    result = Transform(position, matrix);
}

Vec3 Vec3::TransformNormal(Vec3 position, Matrix matrix) {
    // Row 4 is skipped, so only the upper-left 3 by 3 block acts.
    return Vec3((position.x * matrix.M11 + position.y * matrix.M21) + position.z * matrix.M31,
                (position.x * matrix.M12 + position.y * matrix.M22) + position.z * matrix.M32,
                (position.x * matrix.M13 + position.y * matrix.M23) + position.z * matrix.M33);
}
void Vec3::TransformNormal(const Vec3& position, const Matrix& matrix, Vec3& result) {
    result = TransformNormal(position, matrix);
}

Vec3 Vec3::Transform(Vec3, Quaternion) { throw NotImplementedError(); }
void Vec3::Transform(const Vec3&, const Quaternion&, Vec3&) { throw NotImplementedError(); }
void Vec3::Transform(std::span<const Vec3>, int32_t, const Matrix&, std::span<Vec3>, int32_t, int32_t) {
    throw NotImplementedError();
}
void Vec3::Transform(std::span<const Vec3>, int32_t, const Quaternion&, std::span<Vec3>, int32_t, int32_t) {
    throw NotImplementedError();
}
void Vec3::Transform(std::span<const Vec3>, const Matrix&, std::span<Vec3>) { throw NotImplementedError(); }
void Vec3::Transform(std::span<const Vec3>, const Quaternion&, std::span<Vec3>) { throw NotImplementedError(); }
void Vec3::TransformNormal(std::span<const Vec3>, int32_t, const Matrix&, std::span<Vec3>, int32_t, int32_t) {
    throw NotImplementedError();
}
void Vec3::TransformNormal(std::span<const Vec3>, const Matrix&, std::span<Vec3>) { throw NotImplementedError(); }

// ---- Vec4 -------------------------------------------------------------------------------

Vec4 Vec4::Transform(Vec2 position, Matrix matrix) {
    // Unlike the Vec2 and Vec3 results, column 4 is kept as w, so a projection matrix yields the
    // homogeneous point before any divide. On input z is 0 and w is 1.
    return Vec4((position.x * matrix.M11 + position.y * matrix.M21) + matrix.M41,
                (position.x * matrix.M12 + position.y * matrix.M22) + matrix.M42,
                (position.x * matrix.M13 + position.y * matrix.M23) + matrix.M43,
                (position.x * matrix.M14 + position.y * matrix.M24) + matrix.M44);
}
void Vec4::Transform(const Vec2& position, const Matrix& matrix, Vec4& result) {
    result = Transform(position, matrix);
}

Vec4 Vec4::Transform(Vec3 position, Matrix matrix) {
    // As above, with z taken from position; w on input is still 1.
    return Vec4(((position.x * matrix.M11 + position.y * matrix.M21) + position.z * matrix.M31) + matrix.M41,
                ((position.x * matrix.M12 + position.y * matrix.M22) + position.z * matrix.M32) + matrix.M42,
                ((position.x * matrix.M13 + position.y * matrix.M23) + position.z * matrix.M33) + matrix.M43,
                ((position.x * matrix.M14 + position.y * matrix.M24) + position.z * matrix.M34) + matrix.M44);
}
void Vec4::Transform(const Vec3& position, const Matrix& matrix, Vec4& result) {
    result = Transform(position, matrix);
}

Vec4 Vec4::Transform(Vec4 vector, Matrix matrix) {
    const Vec4& v = vector;
    // The full product of the row vector (x, y, z, w) with the matrix: w = 0 gives a direction and
    // w = 1 a point.
    return Vec4(((v.x * matrix.M11 + v.y * matrix.M21) + v.z * matrix.M31) + v.w * matrix.M41,
                ((v.x * matrix.M12 + v.y * matrix.M22) + v.z * matrix.M32) + v.w * matrix.M42,
                ((v.x * matrix.M13 + v.y * matrix.M23) + v.z * matrix.M33) + v.w * matrix.M43,
                ((v.x * matrix.M14 + v.y * matrix.M24) + v.z * matrix.M34) + v.w * matrix.M44);
}
void Vec4::Transform(const Vec4& vector, const Matrix& matrix, Vec4& result) {
    result = Transform(vector, matrix);
}

// The matrix is written first, but the product is still the row vector times the matrix.
Vec4 operator*(Matrix matrix1, Vec4 vec) { return Vec4::Transform(vec, matrix1); }

Vec4 Vec4::Transform(Vec2, Quaternion) { throw NotImplementedError(); }
void Vec4::Transform(const Vec2&, const Quaternion&, Vec4&) { throw NotImplementedError(); }
Vec4 Vec4::Transform(Vec3, Quaternion) { throw NotImplementedError(); }
void Vec4::Transform(const Vec3&, const Quaternion&, Vec4&) { throw NotImplementedError(); }
Vec4 Vec4::Transform(Vec4, Quaternion) { throw NotImplementedError(); }
void Vec4::Transform(const Vec4&, const Quaternion&, Vec4&) { throw NotImplementedError(); }
void Vec4::Transform(std::span<const Vec4>, int32_t, const Matrix&, std::span<Vec4>, int32_t, int32_t) {
    throw NotImplementedError();
}
void Vec4::Transform(std::span<const Vec4>, int32_t, const Quaternion&, std::span<Vec4>, int32_t, int32_t) {
    throw NotImplementedError();
}
void Vec4::Transform(std::span<const Vec4>, const Matrix&, std::span<Vec4>) { throw NotImplementedError(); }
void Vec4::Transform(std::span<const Vec4>, const Quaternion&, std::span<Vec4>) { throw NotImplementedError(); }

// ---- Matrix -------------------------------------------------------------------------

Matrix Matrix::Transform(Matrix value, Quaternion rotation) {
    Matrix result;
    Transform(value, rotation, result);
    return result;
}

void Matrix::Transform(const Matrix& value, const Quaternion& rotation, Matrix& result) {
    // Converts rotation to a matrix first, then passes value and that matrix, in that order, to
    // Multiply, which writes result.
    const Matrix r = CreateFromQuaternion(rotation);
    Multiply(value, r, result);
}

bool Matrix::Decompose(Vec3& scale, Quaternion& rotation, Vec3& translation) const {
    // Translation is stored first, so it is set even when the method later returns false.
    translation = Vec3(M41, M42, M43);

    // The row products include the fourth column, so a row ending in 0 never
    // counts as mirrored. Math::Sign throws on NaN before anything else is stored.
    const float sx = Math::Sign(((M11 * M12) * M13) * M14) < 0 ? -1.0f : 1.0f;
    const float sy = Math::Sign(((M21 * M22) * M23) * M24) < 0 ? -1.0f : 1.0f;
    const float sz = Math::Sign(((M31 * M32) * M33) * M34) < 0 ? -1.0f : 1.0f;

    // Each scale is the length of the row's first three entries, with the row's sign attached.
    // Example: diag(2,3,4,1) with translation (5,6,7) gives scale (2,3,4), since a product
    // containing a zero is not negative.
    const float scaleX = Math::Sqrt((M11 * M11 + M12 * M12) + M13 * M13) * sx;
    scale.x = scaleX;
    const float scaleY = Math::Sqrt((M21 * M21 + M22 * M22) + M23 * M23) * sy;
    scale.y = scaleY;
    const float scaleZ = Math::Sqrt((M31 * M31 + M32 * M32) + M33 * M33) * sz;
    scale.z = scaleZ;

    // A zero scale would divide by zero below, so the rotation falls back to identity and false is
    // returned. Scale and translation keep their computed values.
    if (static_cast<double>(scaleX) == 0.0 || static_cast<double>(scaleY) == 0.0 ||
        static_cast<double>(scaleZ) == 0.0) {
        rotation = Quaternion::Identity();
        return false;
    }

    // Dividing each row by its signed scale leaves unit rows and flips back any row whose sign was
    // negative. In the example r is the identity, giving rotation (0,0,0,1).
    const Matrix r(M11 / scaleX, M12 / scaleX, M13 / scaleX, 0.0f,  //
                   M21 / scaleY, M22 / scaleY, M23 / scaleY, 0.0f,  //
                   M31 / scaleZ, M32 / scaleZ, M33 / scaleZ, 0.0f,  //
                   0.0f, 0.0f, 0.0f, 1.0f);
    rotation = Quaternion::CreateFromRotationMatrix(r);
    return true;
}

// ---- Quaternion -----------------------------------------------------------------------

Quaternion Quaternion::CreateFromRotationMatrix(Matrix matrix) {
    const Matrix& m = matrix;
    const float trace = (m.M11 + m.M22) + m.M33;
    // The branch keeps the square-root argument large: it uses the trace when that is positive,
    // and otherwise the largest diagonal entry, so k does not come from a tiny s. Example: the
    // identity has trace 3, s = 2 and k = 0.25, and yields (0,0,0,1).
    if (trace > 0.0f) {
        const float s = Math::Sqrt(trace + 1.0f);
        const float k = 0.5f / s;
        return Quaternion((m.M23 - m.M32) * k, (m.M31 - m.M13) * k, (m.M12 - m.M21) * k, s * 0.5f);
    }
    // Example: a half turn about x, with diagonal (1,-1,-1), has trace -1 and lands here with s =
    // 2 and k = 0.25, giving (1,0,0,0).
    if (m.M11 >= m.M22 && m.M11 >= m.M33) {
        const float s = Math::Sqrt(((1.0f + m.M11) - m.M22) - m.M33);
        const float k = 0.5f / s;
        return Quaternion(0.5f * s, (m.M12 + m.M21) * k, (m.M13 + m.M31) * k, (m.M23 - m.M32) * k);
    }
    // Ties between M22 and M33 fall through to the z branch.
    if (m.M22 > m.M33) {
        const float s = Math::Sqrt(((1.0f + m.M22) - m.M11) - m.M33);
        const float k = 0.5f / s;
        return Quaternion((m.M21 + m.M12) * k, 0.5f * s, (m.M32 + m.M23) * k, (m.M31 - m.M13) * k);
    }
    const float s = Math::Sqrt(((1.0f + m.M33) - m.M11) - m.M22);
    const float k = 0.5f / s;
    return Quaternion((m.M31 + m.M13) * k, (m.M32 + m.M23) * k, 0.5f * s, (m.M12 - m.M21) * k);
}

void Quaternion::CreateFromRotationMatrix(const Matrix& matrix, Quaternion& result) {
    result = CreateFromRotationMatrix(matrix);
}

// ---- Plane (declared without behaviour) ----------------------------------------------------

Plane Plane::Transform(Plane, Matrix) { throw NotImplementedError(); }
void Plane::Transform(const Plane&, const Matrix&, Plane&) { throw NotImplementedError(); }
Plane Plane::Transform(Plane, Quaternion) { throw NotImplementedError(); }
void Plane::Transform(const Plane&, const Quaternion&, Plane&) { throw NotImplementedError(); }
