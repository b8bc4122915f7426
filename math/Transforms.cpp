// Operations that apply one math type to another: vectors and planes by a
// matrix or a quaternion, a matrix rotated by a quaternion, the split of a
// matrix into scale, rotation and translation, and the quaternion of a
// rotation matrix.

#include "math/Errors.h"
#include "math/Math.h"
#include "math/Matrix.h"
#include "math/Plane.h"
#include "math/Quaternion.h"

// ---- Matrix -------------------------------------------------------------------------

Matrix Matrix::Transform(Matrix value, Quaternion rotation) {
    Matrix result;
    Transform(value, rotation, result);
    return result;
}

void Matrix::Transform(const Matrix& value, const Quaternion& rotation, Matrix& result) {
    const Matrix r = CreateFromQuaternion(rotation);
    Multiply(value, r, result);
}

bool Matrix::Decompose(Vec3& scale, Quaternion& rotation, Vec3& translation) const {
    translation = Vec3(M41, M42, M43);

    // The row products include the fourth column, so a row ending in 0 never
    // counts as mirrored. Math::Sign throws on NaN before anything else is stored.
    const float sx = Math::Sign(((M11 * M12) * M13) * M14) < 0 ? -1.0f : 1.0f;
    const float sy = Math::Sign(((M21 * M22) * M23) * M24) < 0 ? -1.0f : 1.0f;
    const float sz = Math::Sign(((M31 * M32) * M33) * M34) < 0 ? -1.0f : 1.0f;

    const float scaleX = Math::Sqrt((M11 * M11 + M12 * M12) + M13 * M13) * sx;
    scale.x = scaleX;
    const float scaleY = Math::Sqrt((M21 * M21 + M22 * M22) + M23 * M23) * sy;
    scale.y = scaleY;
    const float scaleZ = Math::Sqrt((M31 * M31 + M32 * M32) + M33 * M33) * sz;
    scale.z = scaleZ;

    if (static_cast<double>(scaleX) == 0.0 || static_cast<double>(scaleY) == 0.0 ||
        static_cast<double>(scaleZ) == 0.0) {
        rotation = Quaternion::Identity();
        return false;
    }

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
    if (trace > 0.0f) {
        const float s = Math::Sqrt(trace + 1.0f);
        const float k = 0.5f / s;
        return Quaternion((m.M23 - m.M32) * k, (m.M31 - m.M13) * k, (m.M12 - m.M21) * k, s * 0.5f);
    }
    if (m.M11 >= m.M22 && m.M11 >= m.M33) {
        const float s = Math::Sqrt(((1.0f + m.M11) - m.M22) - m.M33);
        const float k = 0.5f / s;
        return Quaternion(0.5f * s, (m.M12 + m.M21) * k, (m.M13 + m.M31) * k, (m.M23 - m.M32) * k);
    }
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
