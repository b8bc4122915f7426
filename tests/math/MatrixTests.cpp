/*
 * Checks Matrix's own arithmetic, row access, inverse, determinant, equality and text form, mostly
 * bit for bit through EXPECT_MATRIX_BITS, so the order of each sum and the sign of each zero are
 * pinned. Counting's distinct entries 1 to 16 make each element's position visible, and General
 * supplies non-round values. Each form that writes a `result` argument is checked against the
 * value form, including calls where an input is the same object as the result. The text-form test
 * swaps the decimal separator under a scoped guard, which restores the locale afterwards.
 */
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <string>

#include "math/Errors.h"
#include "math/Matrix.h"
#include "tests/math/LocaleGuard.h"
#include "tests/math/MatrixTestSupport.h"

namespace {

using namespace matrix_test;

// Identity and the default constructor are usable in constant expressions; the default is all
// zeros.
static_assert(Matrix::Identity().M44 == 1.0f && Matrix::Identity().M41 == 0.0f);
static_assert(Matrix().M11 == 0.0f);

void ExpectAllNaN(const Matrix& m) {
    for (float e : Elements(m)) EXPECT_TRUE(std::isnan(e)) << m.ToString();
}

TEST(Matrix, ConstructionIdentityAndArray) {
    const Matrix m = Counting();
    const auto e = Elements(m);
    // Counting's constructor order is the row-major Elements order.
    for (int i = 0; i < 16; ++i) EXPECT_BITS(static_cast<float>(i + 1), e[i]);
    for (float v : Elements(Matrix())) EXPECT_BITS(0.0f, v);

    Matrix id = Matrix::Identity();
    EXPECT_MATRIX_BITS(Diagonal(1, 1, 1, 1), id);
    // Changing a copy of Identity leaves later Identity() calls untouched.
    id.M12 = 5;
    EXPECT_MATRIX_BITS(Diagonal(1, 1, 1, 1), Matrix::Identity());

    // Column after column; a copy each time.
    auto a = m.get_array();
    // Column-major: index 1 is M21 = 5 and index 4 is M12 = 2.
    const float columns[16] = {1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16};
    for (int i = 0; i < 16; ++i) EXPECT_BITS(columns[i], a[i]);
    a[0] = 99;
    EXPECT_BITS(1.0f, m.M11);
    EXPECT_BITS(1.0f, m.get_array()[0]);
}

TEST(Matrix, RowProperties) {
    Matrix m = Counting();
    // Rows 1 to 4 are Right, Up, Backward and Translation; Left, Down and Forward return the first
    // three negated.
    EXPECT_VEC3_BITS(1, 2, 3, m.get_Right());
    EXPECT_VEC3_BITS(-1, -2, -3, m.get_Left());
    EXPECT_VEC3_BITS(5, 6, 7, m.get_Up());
    EXPECT_VEC3_BITS(-5, -6, -7, m.get_Down());
    EXPECT_VEC3_BITS(9, 10, 11, m.get_Backward());
    EXPECT_VEC3_BITS(-9, -10, -11, m.get_Forward());
    EXPECT_VEC3_BITS(13, 14, 15, m.get_Translation());

    // set_Left stores the negation in row 1; M14, outside the three, stays 4.
    m.set_Left(Vec3(1, 2, 3));
    EXPECT_VEC3_BITS(-1, -2, -3, m.get_Right());
    EXPECT_VEC3_BITS(1, 2, 3, m.get_Left());
    EXPECT_BITS(4.0f, m.M14);

    // Each setter writes its three elements and nothing else; negated
    // setters flip sign bits.
    struct Case {
        const char* name;
        // Pointer to a setter member taking Vec3 by value.
        void (Matrix::*set)(Vec3);
        Matrix expected;
    };
    const Case cases[] = {
        {"Right", &Matrix::set_Right, Matrix(-1, 0, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16)},
        {"Left", &Matrix::set_Left, Matrix(1, -0.0f, -2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16)},
        {"Up", &Matrix::set_Up, Matrix(1, 2, 3, 4, -1, 0, 2, 8, 9, 10, 11, 12, 13, 14, 15, 16)},
        {"Down", &Matrix::set_Down, Matrix(1, 2, 3, 4, 1, -0.0f, -2, 8, 9, 10, 11, 12, 13, 14, 15, 16)},
        {"Backward", &Matrix::set_Backward, Matrix(1, 2, 3, 4, 5, 6, 7, 8, -1, 0, 2, 12, 13, 14, 15, 16)},
        {"Forward", &Matrix::set_Forward, Matrix(1, 2, 3, 4, 5, 6, 7, 8, 1, -0.0f, -2, 12, 13, 14, 15, 16)},
        {"Translation", &Matrix::set_Translation, Matrix(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, -1, 0, 2, 16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Matrix target = Counting();
        (target.*c.set)(Vec3(-1, 0, 2));
        EXPECT_MATRIX_BITS(c.expected, target);
    }
}

TEST(Matrix, ComponentwiseFamilyInEveryForm) {
    const Matrix a = Counting();
    const Matrix b = Matrix::Identity();
    const Matrix sum(2, 2, 3, 4, 5, 7, 7, 8, 9, 10, 12, 12, 13, 14, 15, 17);
    const Matrix diff(0, 2, 3, 4, 5, 5, 7, 8, 9, 10, 10, 12, 13, 14, 15, 15);
    const Matrix twice = Matrix(2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32);
    Matrix r;
    EXPECT_MATRIX_BITS(sum, Matrix::Add(a, b));
    EXPECT_MATRIX_BITS(sum, a + b);
    Matrix::Add(a, b, r);
    EXPECT_MATRIX_BITS(sum, r);
    EXPECT_MATRIX_BITS(diff, Matrix::Subtract(a, b));
    EXPECT_MATRIX_BITS(diff, a - b);
    // r is both an input and the result here.
    r = a;
    Matrix::Subtract(r, b, r);
    EXPECT_MATRIX_BITS(diff, r);
    EXPECT_MATRIX_BITS(twice, Matrix::Multiply(a, 2.0f));
    EXPECT_MATRIX_BITS(twice, a * 2.0f);
    EXPECT_MATRIX_BITS(twice, 2.0f * a);
    Matrix::Multiply(a, 2.0f, r);
    EXPECT_MATRIX_BITS(twice, r);
    // Dividing by 2 multiplies by the exact reciprocal 0.5, so the quotient is Counting again.
    EXPECT_MATRIX_BITS(a, Matrix::Divide(twice, 2.0f));

    // Division by a float multiplies by its rounded reciprocal: 5 × (1/3)
    // is one unit above the correctly rounded 5 / 3.
    Matrix five;
    five.M23 = 5;
    EXPECT_BITS(1.6666667461395264f, (five / 3.0f).M23);
    Matrix::Divide(five, 3.0f, r);
    EXPECT_BITS(1.6666667461395264f, r.M23);
    // Elements that were 0 stay +0 after 0 × (1/3).
    EXPECT_BITS(0.0f, r.M11);
    // Division by 0: infinity for non-zero elements, NaN for zeros.
    const Matrix byZero = five / 0.0f;
    EXPECT_BITS(finf, byZero.M23);
    EXPECT_TRUE(std::isnan(byZero.M11));

    // Negation flips every sign bit: 1 to -1, 0 to -0, and NaN stays NaN.
    Matrix withNaN = Matrix::Identity();
    withNaN.M32 = fnan;
    const Matrix negated = -withNaN;
    EXPECT_BITS(-1.0f, negated.M11);
    EXPECT_BITS(-0.0f, negated.M12);
    EXPECT_TRUE(std::isnan(negated.M32));
    EXPECT_MATRIX_BITS(negated, Matrix::Negate(withNaN));
    Matrix::Negate(withNaN, r);
    EXPECT_MATRIX_BITS(negated, r);
}

TEST(Matrix, ProductAppliesTheLeftMatrixFirst) {
    const Matrix scale = Diagonal(2, 2, 2, 1);
    const Matrix move = Translated(1, 2, 3);
    // Scale, then move: the translation is not scaled.
    Matrix expected = scale;
    expected.set_Translation(Vec3(1, 2, 3));
    EXPECT_MATRIX_BITS(expected, scale * move);
    // Move, then scale: the translation is.
    expected.set_Translation(Vec3(2, 4, 6));
    EXPECT_MATRIX_BITS(expected, Matrix::Multiply(move, scale));
    Matrix r;
    Matrix::Multiply(move, scale, r);
    EXPECT_MATRIX_BITS(expected, r);
    // The result forms compute the whole product before storing it, so an
    // input may be the result.
    r = move;
    Matrix::Multiply(r, scale, r);
    EXPECT_MATRIX_BITS(expected, r);
    r = scale;
    Matrix::Multiply(move, r, r);
    EXPECT_MATRIX_BITS(expected, r);

    // A general product, each element a left-to-right sum of four products.
    const Matrix a = Counting();
    const Matrix product(90, 100, 110, 120, 202, 228, 254, 280, 314, 356, 398, 440, 426, 484, 542, 600);
    EXPECT_MATRIX_BITS(product, a * a);

    EXPECT_TRUE(Matrix::Identity() * a == a);
    // An infinite element turns the rest of its column into NaN (0 × infinity).
    Matrix inf = Matrix::Identity();
    inf.M21 = finf;
    // p.M11 = 1·1 + 0·∞ + 0 + 0 = NaN; p.M21 takes ∞ with weight 1 and keeps it, and column 2
    // never meets ∞, so M22 stays 1.
    const Matrix p = Matrix::Identity() * inf;
    EXPECT_BITS(finf, p.M21);
    EXPECT_TRUE(std::isnan(p.M11) && std::isnan(p.M31) && std::isnan(p.M41));
    EXPECT_BITS(1.0f, p.M22);
}

// Reference values computed separately, one float operation at a time in the
// stated order: they pin the grouping of every sum.
Matrix General() {
    return Matrix(0.3f, -1.2f, 0.7f, 0.05f, 1.1f, 0.4f, -0.6f, 0.2f, -0.5f, 0.9f, 1.7f, -0.3f, 2.5f, -3.25f, 0.8f, 1.0f);
}

TEST(Matrix, GeneralValuesBitForBit) {
    const Matrix m = General();
    EXPECT_MATRIX_BITS(Matrix(-1.45500004f, -0.372500062f, 2.16000009f, -0.38499999f, 1.57000005f, -2.35000014f,
                              -0.330000103f, 0.514999986f, -0.75999999f, 3.46500015f, 1.75999999f, -0.655000091f,
                              -0.725000143f, -6.82999992f, 5.86000013f, 0.234999955f),
                       m * m);
    EXPECT_MATRIX_BITS(Matrix(1.27880144f, 1.26798332f, 0.0616795793f, -0.299032867f, -0.874493539f, 0.112702452f,
                              0.341659546f, 0.123682052f, -0.198601782f, -0.15904285f, 0.520724058f, 0.197955891f,
                              -5.88022566f, -2.67644119f, 0.539615273f, 1.99118435f),
                       Matrix::Invert(m));
    // Determinant expands differently from Invert (whose determinant here
    // would be 1.54832482), so the last bits differ.
    EXPECT_BITS(1.5483253f, m.Determinant());
}

TEST(Matrix, Transpose) {
    // Transposing r into itself must give the same result as the value form.
    const Matrix t(1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16);
    EXPECT_MATRIX_BITS(t, Matrix::Transpose(Counting()));
    Matrix r = Counting();
    Matrix::Transpose(r, r);
    EXPECT_MATRIX_BITS(t, r);
}

TEST(Matrix, InverseAndDeterminant) {
    struct Case {
        const char* name;
        Matrix input;
        Matrix inverse;
        float determinant;
    };
    // Diagonal inverses are the reciprocals and the determinant their product, 2·4·8 = 64; a
    // translation inverts to its negation.
    const Case cases[] = {
        {"diagonal", Diagonal(2, 4, 8, 1), Diagonal(0.5f, 0.25f, 0.125f, 1), 64},
        {"translation", Translated(10, 20, 30), Translated(-10, -20, -30), 1},
        {"identity", Matrix::Identity(), Matrix::Identity(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_MATRIX_BITS(c.inverse, Matrix::Invert(c.input));
        Matrix r;
        Matrix::Invert(c.input, r);
        EXPECT_MATRIX_BITS(c.inverse, r);
        EXPECT_BITS(c.determinant, c.input.Determinant());
    }

    // A general matrix: in place gives the value form, and the product with
    // the original is the identity up to rounding.
    const Matrix m(2, 1, 0, 0, 1, 3, 1, 0, 0, 1, 4, 1, 1, 2, 3, 1);
    const Matrix inv = Matrix::Invert(m);
    Matrix inPlace = m;
    Matrix::Invert(inPlace, inPlace);
    EXPECT_MATRIX_BITS(inv, inPlace);
    const auto product = Elements(m * inv);
    const auto id = Elements(Matrix::Identity());
    // Rounded, so compared with the identity within 1e-6.
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(id[i], product[i], 1e-6) << i;
    EXPECT_NEAR(6.0, m.Determinant(), 1e-5);

    // Singular matrices: no error, infinities and NaN.
    ExpectAllNaN(Matrix::Invert(Matrix()));
    EXPECT_BITS(0.0f, Matrix().Determinant());
    const Matrix flat = Matrix::Invert(Diagonal(1, 1, 1, 0));
    EXPECT_BITS(finf, flat.M44);
    const auto e = Elements(flat);
    // M44 is left out; it was checked above as infinity.
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(std::isnan(e[i])) << i;
}

TEST(Matrix, DivisionByAMatrixMultipliesByItsInverse) {
    const Matrix a = Counting();
    EXPECT_TRUE(a / Matrix::Identity() == a);
    EXPECT_TRUE(Matrix::Divide(a, Matrix::Identity()) == a);
    // Not componentwise: dividing by a diagonal scales columns.
    const Matrix scaled(0.5f, 0.5f, 0.375f, 4, 2.5f, 1.5f, 0.875f, 8, 4.5f, 2.5f, 1.375f, 12, 6.5f, 3.5f, 1.875f, 16);
    EXPECT_MATRIX_BITS(scaled, a / Diagonal(2, 4, 8, 1));
    Matrix r;
    Matrix::Divide(a, Diagonal(2, 4, 8, 1), r);
    EXPECT_MATRIX_BITS(scaled, r);
    r = a;
    Matrix::Divide(r, Diagonal(2, 4, 8, 1), r);
    EXPECT_MATRIX_BITS(scaled, r);
    // A singular divisor carries its NaN into the product.
    const Matrix bad = Matrix::Identity() / Matrix();
    EXPECT_TRUE(std::isnan(bad.M11));
}

TEST(Matrix, EqualityAndAnyValue) {
    Matrix withNaN = Matrix::Identity();
    withNaN.M43 = fnan;
    // == compares floats, so NaN is unequal even to itself, and -0 equals 0.
    EXPECT_FALSE(withNaN == withNaN);
    EXPECT_TRUE(withNaN != withNaN);
    EXPECT_FALSE(withNaN.Equals(withNaN));
    Matrix negZero = Matrix::Identity();
    negZero.M12 = -0.0f;
    EXPECT_TRUE(negZero == Matrix::Identity());
    // Raising each element by 0.5 in turn shows that every one of the sixteen takes part in ==.
    for (int i = 0; i < 16; ++i) {
        Matrix other = Counting();
        float Matrix::*elements[] = {&Matrix::M11, &Matrix::M12, &Matrix::M13, &Matrix::M14,
                                     &Matrix::M21, &Matrix::M22, &Matrix::M23, &Matrix::M24,
                                     &Matrix::M31, &Matrix::M32, &Matrix::M33, &Matrix::M34,
                                     &Matrix::M41, &Matrix::M42, &Matrix::M43, &Matrix::M44};
        other.*elements[i] += 0.5f;
        EXPECT_FALSE(other == Counting()) << i;
    }
    // Equals(std::any) is true for an equal Matrix and false for another type or an empty any.
    EXPECT_TRUE(Counting().Equals(std::any(Counting())));
    EXPECT_FALSE(Counting().Equals(std::any(Quaternion(1, 2, 3, 4))));
    EXPECT_FALSE(Counting().Equals(std::any()));
}

TEST(Matrix, LerpAndHashAreNotImplemented) {
    Matrix r;
    EXPECT_THROW(Matrix::Lerp(Matrix(), Matrix::Identity(), 0.5f), NotImplementedError);
    EXPECT_THROW(Matrix::Lerp(Matrix(), Matrix::Identity(), 0.5f, r), NotImplementedError);
    EXPECT_THROW(Matrix::Identity().GetHashCode(), NotImplementedError);
    EXPECT_MATRIX_BITS(Matrix(), r);
}

TEST(Matrix, TextForm) {
    // Whole numbers print with no decimal part.
    EXPECT_EQ(
        "{ {M11:1 M12:0 M13:0 M14:0} {M21:0 M22:1 M23:0 M24:0} {M31:0 M32:0 M33:1 M34:0} {M41:0 M42:0 M43:0 "
        "M44:1} }",
        Matrix::Identity().ToString());
    Matrix m = Counting();
    m.M12 = -2.5f;
    m.M33 = fnan;
    m.M44 = -finf;
    // The global C++ decimal point becomes ',' until the end of the test; ToString follows it, so
    // -2.5 prints as -2,5, while NaN and -infinity print as words.
    ScopedDecimalSeparator comma(',');
    EXPECT_EQ(
        "{ {M11:1 M12:-2,5 M13:3 M14:4} {M21:5 M22:6 M23:7 M24:8} {M31:9 M32:10 M33:NaN M34:12} {M41:13 M42:14 "
        "M43:15 M44:-Infinity} }",
        m.ToString());
}

}  // namespace
