/*
 * Shared by the matrix test files: Elements lays a Matrix out row by row, so SameMatrixBits can
 * compare its sixteen floats through Bits and report the first that differs. The EXPECT_*_BITS
 * macros apply that check, or per-component EXPECT_BITS, to matrices, vectors and quaternions.
 * Small builders and constants supply the expected matrices and edge inputs the tests share.
 */
#pragma once
// Bit-exact checks of the composite math types.

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>

#include "math/Matrix.h"
#include "math/Plane.h"
#include "math/Quaternion.h"
#include "math/Vec3.h"
#include "math/Vec4.h"
#include "tests/support/Bits.h"

namespace matrix_test {

// inline constexpr, so every file including the header shares one definition.
inline constexpr float fnan = std::numeric_limits<float>::quiet_NaN();
inline constexpr float finf = std::numeric_limits<float>::infinity();

// The sixteen elements in row-major order.
inline std::array<float, 16> Elements(const Matrix& m) {
    return {m.M11, m.M12, m.M13, m.M14, m.M21, m.M22, m.M23, m.M24,
            m.M31, m.M32, m.M33, m.M34, m.M41, m.M42, m.M43, m.M44};
}

// The signature EXPECT_PRED_FORMAT2 calls: the two source texts, then the two values; actualExpr
// names the failing argument in the message.
inline ::testing::AssertionResult SameMatrixBits(const char*, const char* actualExpr, const Matrix& expected,
                                                 const Matrix& actual) {
    const auto e = Elements(expected);
    const auto a = Elements(actual);
    for (int i = 0; i < 16; ++i) {
        // Stops at the first differing element; index i reports as row i / 4 + 1, column i % 4 +
        // 1, so i = 6 prints M23.
        if (Bits(e[i]) != Bits(a[i])) {
            return ::testing::AssertionFailure()
                   << actualExpr << ": M" << (i / 4 + 1) << (i % 4 + 1) << " is " << BitsText(a[i])
                   << ", expected " << BitsText(e[i]) << "\n  actual " << actual.ToString() << "\n  expected "
                   << expected.ToString();
        }
    }
    return ::testing::AssertionSuccess();
}

// Every element, bit for bit (so -0 and NaN count).
#define EXPECT_MATRIX_BITS(expected, actual) \
    EXPECT_PRED_FORMAT2(::matrix_test::SameMatrixBits, expected, actual)

// actual is evaluated once into a copy, and the expected components are cast to float so integer
// literals compare as float bits; do-while(0) makes the macro a single statement.
#define EXPECT_VEC3_BITS(ex, ey, ez, actual)           \
    do {                                               \
        const Vec3 v3_ = (actual);                     \
        EXPECT_BITS(static_cast<float>(ex), v3_.x);    \
        EXPECT_BITS(static_cast<float>(ey), v3_.y);    \
        EXPECT_BITS(static_cast<float>(ez), v3_.z);    \
    } while (0)

#define EXPECT_VEC4_BITS(ex, ey, ez, ew, actual)       \
    do {                                               \
        const Vec4 v4_ = (actual);                     \
        EXPECT_BITS(static_cast<float>(ex), v4_.x);    \
        EXPECT_BITS(static_cast<float>(ey), v4_.y);    \
        EXPECT_BITS(static_cast<float>(ez), v4_.z);    \
        EXPECT_BITS(static_cast<float>(ew), v4_.w);    \
    } while (0)

#define EXPECT_QUAT_BITS(ex, ey, ez, ew, actual)       \
    do {                                               \
        const Quaternion q_ = (actual);                \
        EXPECT_BITS(static_cast<float>(ex), q_.x);     \
        EXPECT_BITS(static_cast<float>(ey), q_.y);     \
        EXPECT_BITS(static_cast<float>(ez), q_.z);     \
        EXPECT_BITS(static_cast<float>(ew), q_.w);     \
    } while (0)

// Identity with the given translation row.
inline Matrix Translated(float x, float y, float z) {
    Matrix m = Matrix::Identity();
    m.M41 = x;
    m.M42 = y;
    m.M43 = z;
    return m;
}

// a to d on the main diagonal, zeros elsewhere.
inline Matrix Diagonal(float a, float b, float c, float d) {
    return Matrix(a, 0, 0, 0, 0, b, 0, 0, 0, 0, c, 0, 0, 0, 0, d);
}

// The matrix of the numbers 1 to 16 in field order.
inline Matrix Counting() { return Matrix(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16); }

// The float nearest Pi / 2 and Pi.
inline constexpr float kHalfPi = 1.5707964f;
inline constexpr float kPi = 3.1415927f;

}  // namespace matrix_test
