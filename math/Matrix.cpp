/*
 * Implements a 4 by 4 float matrix whose sixteen named fields M11 to M44 are reached by row and
 * column through a table of pointers to members. Componentwise arithmetic runs a lambda over every
 * element through EachElement; products, transpose, comparison and text form walk the same table
 * by index. Each overload taking a result reference computes through the by-value form and then
 * assigns, so the result may be one of the inputs. Division by a matrix multiplies by the inverse
 * from Invert, which yields infinities or NaN rather than throwing when the determinant is zero.
 */
#include "math/Matrix.h"

#include "math/Errors.h"
#include "math/FloatText.h"

namespace {

using Element = float Matrix::*;

// The elements by row and column.
constexpr Element kElement[4][4] = {
    {&Matrix::M11, &Matrix::M12, &Matrix::M13, &Matrix::M14},
    {&Matrix::M21, &Matrix::M22, &Matrix::M23, &Matrix::M24},
    {&Matrix::M31, &Matrix::M32, &Matrix::M33, &Matrix::M34},
    {&Matrix::M41, &Matrix::M42, &Matrix::M43, &Matrix::M44},
};

// Applies `f` to each element of `a` (and `b`), in row-major order.
template <typename F>
Matrix EachElement(const Matrix& a, F f) {
    // All sixteen entries of kElement are written, so the initial values of r never reach the
    // result.
    Matrix r;
    for (const auto& row : kElement) {
        // Elements are visited in row-major order, M11 to M14 first and M44 last.
        for (Element e : row) r.*e = f(a.*e);
    }
    return r;
}

template <typename F>
Matrix EachElement(const Matrix& a, const Matrix& b, F f) {
    // Same traversal as the one-matrix form, pairing the same element of a and b.
    Matrix r;
    for (const auto& row : kElement) {
        for (Element e : row) r.*e = f(a.*e, b.*e);
    }
    return r;
}

}  // namespace

// ---- rows ------------------------------------------------------------------------

Vec3 Matrix::get_Right() const { return Vec3(M11, M12, M13); }
// Only the first three elements of the row are written; M14 keeps its value, and likewise M24, M34
// and M44 in the setters below.
void Matrix::set_Right(Vec3 value) {
    M11 = value.x;
    M12 = value.y;
    M13 = value.z;
}
// Left, Down and Forward are the negated Right, Up and Backward rows, so after set_Left(v),
// get_Right() returns -v.
Vec3 Matrix::get_Left() const { return Vec3(-M11, -M12, -M13); }
void Matrix::set_Left(Vec3 value) {
    M11 = -value.x;
    M12 = -value.y;
    M13 = -value.z;
}
Vec3 Matrix::get_Up() const { return Vec3(M21, M22, M23); }
void Matrix::set_Up(Vec3 value) {
    M21 = value.x;
    M22 = value.y;
    M23 = value.z;
}
Vec3 Matrix::get_Down() const { return Vec3(-M21, -M22, -M23); }
void Matrix::set_Down(Vec3 value) {
    M21 = -value.x;
    M22 = -value.y;
    M23 = -value.z;
}
Vec3 Matrix::get_Backward() const { return Vec3(M31, M32, M33); }
void Matrix::set_Backward(Vec3 value) {
    M31 = value.x;
    M32 = value.y;
    M33 = value.z;
}
// For the identity matrix Forward is (0, 0, -1) and Backward is (0, 0, 1).
Vec3 Matrix::get_Forward() const { return Vec3(-M31, -M32, -M33); }
void Matrix::set_Forward(Vec3 value) {
    M31 = -value.x;
    M32 = -value.y;
    M33 = -value.z;
}
Vec3 Matrix::get_Translation() const { return Vec3(M41, M42, M43); }
void Matrix::set_Translation(Vec3 value) {
    M41 = value.x;
    M42 = value.y;
    M43 = value.z;
}

// Column-major order: array index k holds row k % 4 + 1 of column k / 4 + 1, so index 1 is M21 and
// index 4 is M12.
std::array<float, 16> Matrix::get_array() const {
    return {M11, M21, M31, M41, M12, M22, M32, M42, M13, M23, M33, M43, M14, M24, M34, M44};
}

// ---- componentwise arithmetic ------------------------------------------------

Matrix Matrix::Add(Matrix matrix1, Matrix matrix2) {
    return EachElement(matrix1, matrix2, [](float a, float b) { return a + b; });
}
// Add takes its arguments by value, so result may be the same object as either input. The other
// result-reference forms work the same way.
void Matrix::Add(const Matrix& matrix1, const Matrix& matrix2, Matrix& result) { result = Add(matrix1, matrix2); }

Matrix Matrix::Subtract(Matrix matrix1, Matrix matrix2) {
    return EachElement(matrix1, matrix2, [](float a, float b) { return a - b; });
}
void Matrix::Subtract(const Matrix& matrix1, const Matrix& matrix2, Matrix& result) {
    result = Subtract(matrix1, matrix2);
}

Matrix Matrix::Multiply(Matrix matrix1, float scaleFactor) {
    return EachElement(matrix1, [scaleFactor](float a) { return a * scaleFactor; });
}
void Matrix::Multiply(const Matrix& matrix1, float scaleFactor, Matrix& result) {
    result = Multiply(matrix1, scaleFactor);
}

Matrix Matrix::Divide(Matrix matrix1, float divider) {
    // Multiplies by the reciprocal, so results can differ in the last bit from dividing each
    // element. A zero divider makes r infinite, and zero elements then become NaN.
    const float r = 1.0f / divider;
    return EachElement(matrix1, [r](float a) { return a * r; });
}
void Matrix::Divide(const Matrix& matrix1, float divider, Matrix& result) { result = Divide(matrix1, divider); }

Matrix Matrix::Negate(Matrix matrix) {
    return EachElement(matrix, [](float a) { return -a; });
}
void Matrix::Negate(const Matrix& matrix, Matrix& result) { result = Negate(matrix); }

// ---- products, transpose, inverse ------------------------------------------------

Matrix Matrix::Multiply(Matrix matrix1, Matrix matrix2) {
    // r[i][j] is the sum over k of matrix1[i][k] * matrix2[k][j], added strictly left to right as
    // the parentheses fix.
    Matrix r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            r.*kElement[i][j] = ((matrix1.*kElement[i][0] * matrix2.*kElement[0][j] +
                                  matrix1.*kElement[i][1] * matrix2.*kElement[1][j]) +
                                 matrix1.*kElement[i][2] * matrix2.*kElement[2][j]) +
                                matrix1.*kElement[i][3] * matrix2.*kElement[3][j];
        }
    }
    return r;
}
void Matrix::Multiply(const Matrix& matrix1, const Matrix& matrix2, Matrix& result) {
    result = Multiply(matrix1, matrix2);
}

// A singular matrix2 gives an inverse of infinities or NaN, which then spreads through the
// product.
Matrix Matrix::Divide(Matrix matrix1, Matrix matrix2) { return Multiply(matrix1, Invert(matrix2)); }
void Matrix::Divide(const Matrix& matrix1, const Matrix& matrix2, Matrix& result) {
    result = Divide(matrix1, matrix2);
}

Matrix Matrix::Transpose(Matrix matrix) {
    Matrix r;
    for (int i = 0; i < 4; ++i) {
        // Each element takes the one mirrored across the diagonal, e.g. r.M12 = matrix.M21.
        for (int j = 0; j < 4; ++j) r.*kElement[i][j] = matrix.*kElement[j][i];
    }
    return r;
}
void Matrix::Transpose(const Matrix& matrix, Matrix& result) { result = Transpose(matrix); }

Matrix Matrix::Invert(Matrix matrix) {
    // The copy is both input and output here, which works only because the reference form reads
    // every input element before it stores anything.
    Invert(matrix, matrix);
    return matrix;
}

void Matrix::Invert(const Matrix& matrix, Matrix& result) {
    const float m11 = matrix.M11, m12 = matrix.M12, m13 = matrix.M13, m14 = matrix.M14;
    const float m21 = matrix.M21, m22 = matrix.M22, m23 = matrix.M23, m24 = matrix.M24;
    const float m31 = matrix.M31, m32 = matrix.M32, m33 = matrix.M33, m34 = matrix.M34;
    const float m41 = matrix.M41, m42 = matrix.M42, m43 = matrix.M43, m44 = matrix.M44;

    // 2 by 2 minors of the upper and the lower two rows.
    const float b0 = m11 * m22 - m12 * m21;
    // Both minor sets use the column pairs (1,2), (1,3), (1,4), (2,3), (2,4), (3,4) for indices 0
    // to 5.
    const float b1 = m11 * m23 - m13 * m21;
    const float b2 = m11 * m24 - m14 * m21;
    const float b3 = m12 * m23 - m13 * m22;
    const float b4 = m12 * m24 - m14 * m22;
    const float b5 = m13 * m24 - m14 * m23;
    const float a0 = m31 * m42 - m32 * m41;
    const float a1 = m31 * m43 - m33 * m41;
    const float a2 = m31 * m44 - m34 * m41;
    const float a3 = m32 * m43 - m33 * m42;
    const float a4 = m32 * m44 - m34 * m42;
    const float a5 = m33 * m44 - m34 * m43;

    // Laplace expansion in complementary 2 by 2 minors with alternating signs. For the identity,
    // b0 and a5 are 1 and every other minor is 0, so det is 1.
    const float det = ((((b0 * a5 - b1 * a4) + b2 * a3) + b3 * a2) - b4 * a1) + b5 * a0;
    // A zero determinant makes inv infinite, so the elements become infinities or NaN; nothing
    // here throws.
    const float inv = 1.0f / det;

    // All sixteen are computed from the input before anything is stored.
    const Matrix r(((m22 * a5 - m23 * a4) + m24 * a3) * inv,      //
                   (((-m12) * a5 + m13 * a4) - m14 * a3) * inv,   //
                   ((m42 * b5 - m43 * b4) + m44 * b3) * inv,      //
                   (((-m32) * b5 + m33 * b4) - m34 * b3) * inv,   //
                   (((-m21) * a5 + m23 * a2) - m24 * a1) * inv,   //
                   ((m11 * a5 - m13 * a2) + m14 * a1) * inv,      //
                   (((-m41) * b5 + m43 * b2) - m44 * b1) * inv,   //
                   ((m31 * b5 - m33 * b2) + m34 * b1) * inv,      //
                   ((m21 * a4 - m22 * a2) + m24 * a0) * inv,      //
                   (((-m11) * a4 + m12 * a2) - m14 * a0) * inv,   //
                   ((m41 * b4 - m42 * b2) + m44 * b0) * inv,      //
                   (((-m31) * b4 + m32 * b2) - m34 * b0) * inv,   //
                   (((-m21) * a3 + m22 * a1) - m23 * a0) * inv,   //
                   ((m11 * a3 - m12 * a1) + m13 * a0) * inv,      //
                   (((-m41) * b3 + m42 * b1) - m43 * b0) * inv,   //
                   ((m31 * b3 - m32 * b1) + m33 * b0) * inv);
    // Assigned only after r is complete, so result may alias matrix.
    result = r;
}

Matrix Matrix::Lerp(Matrix, Matrix, float) { throw NotImplementedError(); }
void Matrix::Lerp(const Matrix&, const Matrix&, float, Matrix&) { throw NotImplementedError(); }

// ---- operators ---------------------------------------------------------------

Matrix operator+(Matrix matrix1, Matrix matrix2) { return Matrix::Add(matrix1, matrix2); }
Matrix operator-(Matrix matrix1, Matrix matrix2) { return Matrix::Subtract(matrix1, matrix2); }
Matrix operator*(Matrix matrix1, Matrix matrix2) { return Matrix::Multiply(matrix1, matrix2); }
// Both operand orders scale every element by the same factor.
Matrix operator*(Matrix matrix, float scaleFactor) { return Matrix::Multiply(matrix, scaleFactor); }
Matrix operator*(float scaleFactor, Matrix matrix) { return Matrix::Multiply(matrix, scaleFactor); }
Matrix operator/(Matrix matrix1, Matrix matrix2) { return Matrix::Divide(matrix1, matrix2); }
Matrix operator/(Matrix matrix1, float divider) { return Matrix::Divide(matrix1, divider); }
Matrix operator-(Matrix matrix1) { return Matrix::Negate(matrix1); }
// Equality is element by element, so a matrix holding a NaN never equals itself, and 0 and -0
// compare equal.
bool operator==(Matrix matrix1, Matrix matrix2) { return matrix1.Equals(matrix2); }
bool operator!=(Matrix matrix1, Matrix matrix2) { return !matrix1.Equals(matrix2); }

// ---- instance operations -----------------------------------------------------

float Matrix::Determinant() const {
    // Expanded along the first row; may differ from Invert's determinant in
    // the last bits.
    const float a = M33 * M44 - M34 * M43;
    // a to f are the 2 by 2 minors of rows 3 and 4. Each t is a first-row element times its 3 by 3
    // minor, and the t terms are combined with alternating signs.
    const float b = M32 * M44 - M34 * M42;
    const float c = M32 * M43 - M33 * M42;
    const float d = M31 * M44 - M34 * M41;
    const float e = M31 * M43 - M33 * M41;
    const float f = M31 * M42 - M32 * M41;
    const float t1 = ((M22 * a - M23 * b) + M24 * c) * M11;
    const float t2 = ((M21 * a - M23 * d) + M24 * e) * M12;
    const float t3 = ((M21 * b - M22 * d) + M24 * f) * M13;
    const float t4 = ((M21 * c - M22 * e) + M23 * f) * M14;
    return ((t1 - t2) + t3) - t4;
}

bool Matrix::Equals(const Matrix& other) const {
    for (const auto& row : kElement) {
        for (Element e : row) {
            // Written as a negated equality so that any NaN pair counts as different.
            if (!(this->*e == other.*e)) return false;
        }
    }
    return true;
}

bool Matrix::Equals(const std::any& obj) const {
    // The pointer form of any_cast yields null when obj is empty or holds any type other than
    // Matrix exactly, and the result is then false.
    const Matrix* other = std::any_cast<Matrix>(&obj);
    return other != nullptr && Equals(*other);
}

int32_t Matrix::GetHashCode() const { throw NotImplementedError(); }

std::string Matrix::ToString() const {
    // The labels open each row and close the previous one. The identity prints as "{ {M11:1 M12:0
    // M13:0 M14:0} {M21:0 ... M44:1} }".
    static constexpr const char* kLabel[4][4] = {
        {"{ {M11:", " M12:", " M13:", " M14:"},
        {"} {M21:", " M22:", " M23:", " M24:"},
        {"} {M31:", " M32:", " M33:", " M34:"},
        {"} {M41:", " M42:", " M43:", " M44:"},
    };
    // The locale is read once per call, so all sixteen numbers share one decimal separator; a
    // German locale gives, e.g., "M11:1,5".
    const NumberFormat format = NumberFormat::Current();
    std::string text;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            text += kLabel[i][j];
            // Each element is written with at most 7 significant digits, and -0 is written as "0".
            text += FormatFloat(this->*kElement[i][j], format);
        }
    }
    text += "} }";
    return text;
}
