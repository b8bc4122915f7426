/*
 * Checks the library's transforms against hand-worked results: vectors by a matrix or a
 * quaternion, Vec2 array ranges with their bounds errors, a matrix rotated by a quaternion, a
 * quaternion read back from a rotation matrix, and matrix decomposition. Most checks compare bit
 * patterns through the EXPECT_*_BITS macros, so a result that is off by one rounding step fails.
 * The row-vector convention runs through every expected value: a point is multiplied on the left,
 * and the fourth row carries the translation. The last test requires each declared but
 * unimplemented transform to throw NotImplementedError and leave its outputs untouched.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "math/Errors.h"
#include "math/Matrix.h"
#include "math/Vec2.h"
#include "tests/math/MatrixTestSupport.h"

namespace {

using namespace matrix_test;

// Evaluates `actual` once into a local, and casts each expected value to float so integer literals
// such as 11 are compared as floats. The do-while(0) lets the macro stand as a single statement.
#define EXPECT_VEC2_BITS(ex, ey, actual)            \
    do {                                            \
        const Vec2 v2_ = (actual);                  \
        EXPECT_BITS(static_cast<float>(ex), v2_.x); \
        EXPECT_BITS(static_cast<float>(ey), v2_.y); \
    } while (0)

// Components in (x, y, z, w) order: 0.70710677 is the float nearest the square root of one half,
// the sine and cosine of 45 degrees, so this is a quarter turn about z.
const Quaternion kQuarterZ(0, 0, 0.70710677f, 0.70710677f);

TEST(Transforms, VectorsByAMatrix) {
    const Matrix move = Matrix::CreateTranslation(10, 20, 30);
    EXPECT_VEC2_BITS(11, 22, Vec2::Transform(Vec2(1, 2), move));
    Vec2 v2(1, 2);
    // A normal ignores the translation row, so (1, 2) is unchanged even when the output aliases
    // the input.
    Vec2::TransformNormal(v2, move, v2);
    EXPECT_VEC2_BITS(1, 2, v2);
    Vec2::Transform(v2, move, v2);
    EXPECT_VEC2_BITS(11, 22, v2);

    EXPECT_VEC3_BITS(1, 2, 3, Vec3::Transform(Vec3(1, 2, 3), Matrix::Identity()));
    EXPECT_VEC3_BITS(11, 22, 33, Vec3::Transform(Vec3(1, 2, 3), move));
    EXPECT_VEC3_BITS(1, 2, 3, Vec3::TransformNormal(Vec3(1, 2, 3), move));
    Vec3 v3(1, 2, 3);
    Vec3::Transform(v3, move, v3);
    EXPECT_VEC3_BITS(11, 22, 33, v3);
    Vec3::TransformNormal(v3, Matrix::CreateScale(2), v3);
    EXPECT_VEC3_BITS(22, 44, 66, v3);

    EXPECT_VEC4_BITS(11, 22, 33, 1, Vec4::Transform(Vec3(1, 2, 3), move));
    // A Vec2 is taken as (x, y, 0, 1): z gets only the translation's 30, and w stays 1.
    EXPECT_VEC4_BITS(11, 22, 30, 1, Vec4::Transform(Vec2(1, 2), move));
    Vec4 v4;
    Vec4::Transform(Vec3(1, 2, 3), move, v4);
    EXPECT_VEC4_BITS(11, 22, 33, 1, v4);
    Vec4::Transform(Vec2(1, 2), move, v4);
    EXPECT_VEC4_BITS(11, 22, 30, 1, v4);

    // Every element of a general matrix, in its row and column.
    const Matrix m = Counting();
    // The expected values fit a matrix whose rows count 1..4, 5..8, 9..12 and 13..16. For a point,
    // x = 1*1 + 2*5 + 13 = 24. The normal form at 353 drops the last row: 1*1 + 2*5 = 11.
    EXPECT_VEC2_BITS(24, 28, Vec2::Transform(Vec2(1, 2), m));
    Vec2::TransformNormal(Vec2(1, 2), m, v2);
    EXPECT_VEC2_BITS(11, 14, v2);
    EXPECT_VEC3_BITS(51, 58, 65, Vec3::Transform(Vec3(1, 2, 3), m));
    EXPECT_VEC3_BITS(38, 44, 50, Vec3::TransformNormal(Vec3(1, 2, 3), m));
    EXPECT_VEC4_BITS(24, 28, 32, 36, Vec4::Transform(Vec2(1, 2), m));
    EXPECT_VEC4_BITS(51, 58, 65, 72, Vec4::Transform(Vec3(1, 2, 3), m));
    // With w = 4 the last row counts fully: 1*1 + 2*5 + 3*9 + 4*13 = 90.
    EXPECT_VEC4_BITS(90, 100, 110, 120, Vec4::Transform(Vec4(1, 2, 3, 4), m));
    EXPECT_VEC4_BITS(90, 100, 110, 120, m * Vec4(1, 2, 3, 4));
    v4 = Vec4(1, 2, 3, 4);
    Vec4::Transform(v4, m, v4);
    EXPECT_VEC4_BITS(90, 100, 110, 120, v4);
    // General values against references computed one float operation at a time.
    const Matrix g(0.3f, -1.2f, 0.7f, 0.05f, 1.1f, 0.4f, -0.6f, 0.2f, -0.5f, 0.9f, 1.7f, -0.3f, 2.5f, -3.25f, 0.8f, 1.0f);
    EXPECT_VEC3_BITS(-0.730000019f, -1.67999983f, 6.96000051f, Vec3::Transform(Vec3(0.3f, -1.7f, 2.9f), g));
    EXPECT_VEC4_BITS(-0.730000019f, -1.67999983f, 6.96000051f, -0.195000052f,
                     Vec4::Transform(Vec3(0.3f, -1.7f, 2.9f), g));
    EXPECT_VEC4_BITS(-4.73000002f, 3.52000022f, 5.68000031f, -1.79500008f,
                     Vec4::Transform(Vec4(0.3f, -1.7f, 2.9f, -0.6f), g));
    // No division by the fourth component.
    EXPECT_VEC4_BITS(4, 8, 12, 2, Vec4::Transform(Vec4(1, 2, 3, 1), Matrix::CreateScale(2) * 2.0f));

    // The rotation about x, through the float nearest Pi / 2.
    EXPECT_VEC3_BITS(0, -4.371139e-08f, 1, Vec3::Transform(Vec3(0, 1, 0), Matrix::CreateRotationX(kHalfPi)));
}

TEST(Transforms, Vec2ByAQuaternion) {
    EXPECT_VEC2_BITS(0, 1, Vec2::Transform(Vec2(1, 0), kQuarterZ));
    Vec2 v(1, 0);
    Vec2::Transform(v, kQuarterZ, v);
    EXPECT_VEC2_BITS(0, 1, v);
    EXPECT_VEC2_BITS(3, -2, Vec2::Transform(Vec2(3, -2), Quaternion::Identity()));
    // A half turn about z.
    const Vec2 half = Vec2::Transform(Vec2(2, 1), Quaternion::CreateFromAxisAngle(Vec3(0, 0, 1), kPi));
    EXPECT_NEAR(-2.0, half.x, 1e-6);
    EXPECT_NEAR(-1.0, half.y, 1e-6);
}

class Vec2Arrays : public ::testing::Test {
protected:
    std::vector<Vec2> source{Vec2(1, 2), Vec2(3, 4), Vec2(5, 6)};
    std::vector<Vec2> destination = std::vector<Vec2>(4, Vec2(-1, -1));
    const Matrix move = Matrix::CreateTranslation(10, 20, 30);
};

TEST_F(Vec2Arrays, TransformsARangeAsPoints) {
    // Source index 1, destination index 2, length 2: source[1] and source[2] land in
    // destination[2] and destination[3], and the first two elements keep their -1s.
    Vec2::Transform(source, 1, move, destination, 2, 2);
    EXPECT_VEC2_BITS(-1, -1, destination[0]);
    EXPECT_VEC2_BITS(-1, -1, destination[1]);
    EXPECT_VEC2_BITS(13, 24, destination[2]);
    EXPECT_VEC2_BITS(15, 26, destination[3]);

    // The whole-array form writes only the three source elements, so destination[3] keeps the
    // value from the previous call.
    Vec2::Transform(source, move, destination);
    EXPECT_VEC2_BITS(11, 22, destination[0]);
    EXPECT_VEC2_BITS(13, 24, destination[1]);
    EXPECT_VEC2_BITS(15, 26, destination[2]);
    EXPECT_VEC2_BITS(15, 26, destination[3]);
}

TEST_F(Vec2Arrays, OntoItselfGivesTheSameAsACopy) {
    const std::vector<Vec2> copy = source;
    std::vector<Vec2> expected(3);
    Vec2::Transform(copy, 0, move, expected, 0, 3);
    // Here the destination is the source itself. Each element must be read before its own slot is
    // written for the result to match the copy at 413.
    Vec2::Transform(source, 0, move, source, 0, 3);
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(expected[i] == source[i]) << i;
}

TEST_F(Vec2Arrays, NothingHappensForACountOfZeroOrLess) {
    for (const int32_t length : {0, -1, std::numeric_limits<int32_t>::min()}) {
        for (const int32_t index : {-5, 0, 99}) {
            // A length of zero or less returns before any index is checked, so even -5 and 99 do
            // not throw.
            EXPECT_NO_THROW(Vec2::Transform(source, index, move, destination, index, length));
        }
    }
    for (const Vec2& v : destination) EXPECT_VEC2_BITS(-1, -1, v);
    std::vector<Vec2> none;
    EXPECT_NO_THROW(Vec2::Transform(none, move, destination));
}

TEST_F(Vec2Arrays, AnIndexOutsideItsArrayThrowsAfterTheEarlierElements) {
    // The destination is one element short: all but the last are written.
    std::vector<Vec2> shortDestination(2, Vec2(-1, -1));
    // Elements are written one at a time, so the two that fit are already stored when the third
    // raises the error.
    EXPECT_THROW(Vec2::Transform(source, move, shortDestination), IndexOutOfRangeError);
    EXPECT_VEC2_BITS(11, 22, shortDestination[0]);
    EXPECT_VEC2_BITS(13, 24, shortDestination[1]);

    struct Case {
        const char* name;
        int32_t sourceIndex, destinationIndex, length;
        int written;  // elements stored before the error
    };
    // "source past the end": source has 3 elements, so index 2 with length 2 writes one element
    // before index 3 fails. The near-limit cases expect nothing written, so the range check must
    // not let index plus length overflow and wrap.
    const Case cases[] = {
        {"source past the end", 2, 0, 2, 1},
        {"negative source", -1, 0, 1, 0},
        {"negative destination", 0, -1, 1, 0},
        {"destination past the end", 0, 3, 2, 1},
        {"source start near the 32-bit limit", std::numeric_limits<int32_t>::max(), 0, 2, 0},
        {"destination start near the 32-bit limit", 0, std::numeric_limits<int32_t>::max(), 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vec2> out(4, Vec2(-1, -1));
        EXPECT_THROW(Vec2::Transform(source, c.sourceIndex, move, out, c.destinationIndex, c.length),
                     IndexOutOfRangeError);
        int changed = 0;
        // Each transformed x is 11 or more, so a changed x counts exactly one written element.
        for (const Vec2& v : out) changed += (v.x != -1.0f) ? 1 : 0;
        EXPECT_EQ(c.written, changed);
    }
}

TEST(Transforms, MatrixRotatedByAQuaternion) {
    const Quaternion q = Quaternion::CreateFromYawPitchRoll(0.3f, 0.2f, -0.9f);
    // Rotating the identity must give exactly the rotation matrix of the quaternion.
    EXPECT_TRUE(Matrix::Transform(Matrix::Identity(), q) == Matrix::CreateFromQuaternion(q));
    // The value first, then the rotation: the translation is rotated too.
    const Matrix moved = Matrix::Transform(Matrix::CreateTranslation(1, 0, 0), kQuarterZ);
    // A translation of (1, 0, 0) turned a quarter about z becomes about (0, 1, 0), which is
    // checked at 466 and 467.
    EXPECT_MATRIX_BITS(Matrix::CreateTranslation(1, 0, 0) * Matrix::CreateFromQuaternion(kQuarterZ), moved);
    EXPECT_NEAR(0.0, moved.M41, 1e-6);
    EXPECT_NEAR(1.0, moved.M42, 1e-6);
    Matrix r;
    Matrix::Transform(Matrix::CreateTranslation(1, 0, 0), kQuarterZ, r);
    EXPECT_MATRIX_BITS(moved, r);
    r = Matrix::CreateTranslation(1, 0, 0);
    // The output may alias the input matrix and still gives the same bits.
    Matrix::Transform(r, kQuarterZ, r);
    EXPECT_MATRIX_BITS(moved, r);
}

TEST(Transforms, QuaternionFromRotationMatrix) {
    struct Case {
        const char* name;
        Matrix m;
        Quaternion expected;
    };
    const Case cases[] = {
        {"identity (positive trace)", Matrix::Identity(), Quaternion(0, 0, 0, 1)},
        {"quarter turn about z", Matrix::CreateRotationZ(kHalfPi), Quaternion(0, 0, 0.70710677f, 0.70710677f)},
        {"half turn about x (x largest)", Matrix::CreateRotationX(kPi), Quaternion(1, 0, 0, -4.371139e-08f)},
        {"half turn about y (y largest)", Matrix::CreateRotationY(kPi), Quaternion(0, 1, 0, 4.371139e-08f)},
        {"zero matrix (tie goes to x)", Matrix(), Quaternion(0.5f, 0, 0, 0)},
        {"tie of y and z goes to z", Diagonal(-1, 0.5f, 0.5f, 1), Quaternion(0, 0, 0.70710677f, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Quaternion& e = c.expected;
        EXPECT_QUAT_BITS(e.x, e.y, e.z, e.w, Quaternion::CreateFromRotationMatrix(c.m));
        Quaternion r;
        Quaternion::CreateFromRotationMatrix(c.m, r);
        EXPECT_QUAT_BITS(e.x, e.y, e.z, e.w, r);
    }
    // Round trip through a general rotation (up to sign).
    const Quaternion q = Quaternion::Normalize(Quaternion(0.2f, -0.5f, 0.3f, 0.7f));
    const Quaternion back = Quaternion::CreateFromRotationMatrix(Matrix::CreateFromQuaternion(q));
    // q and -q describe the same rotation, so only the magnitude of the dot product is required to
    // be 1.
    EXPECT_NEAR(1.0, std::fabs(Quaternion::Dot(q, back)), 1e-6);
    // A NaN on the diagonal fails every comparison and ends in step 5 with NaN.
    const Quaternion nan = Quaternion::CreateFromRotationMatrix(Diagonal(fnan, 1, 1, 1));
    EXPECT_TRUE(std::isnan(nan.x) && std::isnan(nan.y) && std::isnan(nan.z) && std::isnan(nan.w));
}

TEST(Transforms, Decompose) {
    // The 9s are sentinels that show which outputs a call overwrites.
    Vec3 scale(9), translation(9);
    Quaternion rotation(9, 9, 9, 9);
    EXPECT_TRUE(Matrix::Identity().Decompose(scale, rotation, translation));
    EXPECT_VEC3_BITS(1, 1, 1, scale);
    EXPECT_QUAT_BITS(0, 0, 0, 1, rotation);
    EXPECT_VEC3_BITS(0, 0, 0, translation);

    // A mirror is not detected: the row products include the zero fourth column.
    EXPECT_TRUE(Matrix::CreateScale(-1, 1, 1).Decompose(scale, rotation, translation));
    EXPECT_VEC3_BITS(1, 1, 1, scale);
    EXPECT_QUAT_BITS(0, 0, 0, 0.70710677f, rotation);
    // It is when the fourth column makes a row's product negative.
    Matrix signed_ = Matrix::Identity();
    signed_.set_Right(Vec3(1, 1, 1));
    signed_.M14 = -1;
    signed_.Decompose(scale, rotation, translation);
    // 1.7320508 is the square root of 3, the length of (1, 1, 1). The negative row product gives
    // it a negative sign.
    EXPECT_BITS(-1.7320508f, scale.x);

    // Scale, rotation and translation come back apart.
    const Quaternion q = Quaternion::CreateFromAxisAngle(Vec3(0, 0, 1), 0.5f);
    // Scale first, then rotation, then translation, matching the row-vector order that Decompose
    // undoes.
    const Matrix composed = Matrix::CreateScale(2, 3, 4) * Matrix::CreateFromQuaternion(q) *
                            Matrix::CreateTranslation(5, 6, 7);
    EXPECT_TRUE(composed.Decompose(scale, rotation, translation));
    EXPECT_NEAR(2.0, scale.x, 1e-6);
    EXPECT_NEAR(3.0, scale.y, 1e-6);
    EXPECT_NEAR(4.0, scale.z, 1e-6);
    EXPECT_NEAR(1.0, Quaternion::Dot(q, rotation), 1e-6);
    // The translation is copied straight out of the matrix, so it alone comes back bit-exact.
    EXPECT_VEC3_BITS(5, 6, 7, translation);

    // A zero scale: false with the identity rotation.
    Matrix flat = Matrix::CreateTranslation(1, 2, 3);
    flat.set_Right(Vec3(0, 0, 0));
    rotation = Quaternion(9, 9, 9, 9);
    EXPECT_FALSE(flat.Decompose(scale, rotation, translation));
    // With the first scale zero the call returns false, but the other scales and the translation
    // are still stored.
    EXPECT_VEC3_BITS(0, 1, 1, scale);
    EXPECT_QUAT_BITS(0, 0, 0, 1, rotation);
    EXPECT_VEC3_BITS(1, 2, 3, translation);

    // NaN in a row product: "NAN" after the translation, nothing else stored.
    Matrix bad = Matrix::CreateTranslation(4, 5, 6);
    bad.M11 = fnan;
    scale = Vec3(9);
    rotation = Quaternion(9, 9, 9, 9);
    translation = Vec3(9);
    try {
        bad.Decompose(scale, rotation, translation);
        ADD_FAILURE() << "no error";
    } catch (const ArithmeticError& e) {
        EXPECT_EQ(std::string("NAN"), e.what());
    }
    // The translation is stored before the NaN is found; scale and rotation keep their sentinel
    // 9s.
    EXPECT_VEC3_BITS(4, 5, 6, translation);
    EXPECT_VEC3_BITS(9, 9, 9, scale);
    EXPECT_QUAT_BITS(9, 9, 9, 9, rotation);
}

TEST(Transforms, DeclaredTransformsAreNotImplemented) {
    const Matrix m = Matrix::Identity();
    const Quaternion q = Quaternion::Identity();
    std::vector<Vec3> v3(2);
    std::vector<Vec4> v4(2);
    Vec3 r3;
    Vec4 r4;
    Plane rp;
    const std::function<void()> calls[] = {
        [&] { Vec3::Transform(Vec3(1, 2, 3), q); },
        [&] { Vec3::Transform(Vec3(1, 2, 3), q, r3); },
        [&] { Vec3::Transform(v3, 0, m, v3, 0, 1); },
        [&] { Vec3::Transform(v3, 0, q, v3, 0, 1); },
        [&] { Vec3::Transform(v3, m, v3); },
        [&] { Vec3::Transform(v3, q, v3); },
        [&] { Vec3::TransformNormal(v3, 0, m, v3, 0, 1); },
        [&] { Vec3::TransformNormal(v3, m, v3); },
        [&] { Vec4::Transform(Vec2(1, 2), q); },
        [&] { Vec4::Transform(Vec2(1, 2), q, r4); },
        [&] { Vec4::Transform(Vec3(1, 2, 3), q); },
        [&] { Vec4::Transform(Vec3(1, 2, 3), q, r4); },
        [&] { Vec4::Transform(Vec4(1, 2, 3, 4), q); },
        [&] { Vec4::Transform(Vec4(1, 2, 3, 4), q, r4); },
        [&] { Vec4::Transform(v4, 0, m, v4, 0, 1); },
        [&] { Vec4::Transform(v4, 0, q, v4, 0, 1); },
        [&] { Vec4::Transform(v4, m, v4); },
        [&] { Vec4::Transform(v4, q, v4); },
        [&] { Plane::Transform(Plane(0, 1, 0, 2), m); },
        [&] { Plane::Transform(Plane(0, 1, 0, 2), m, rp); },
        [&] { Plane::Transform(Plane(0, 1, 0, 2), q); },
        [&] { Plane::Transform(Plane(0, 1, 0, 2), q, rp); },
    };
    int index = 0;
    // Each call must throw NotImplementedError itself; a different exception, or none, fails the
    // expectation.
    for (const auto& call : calls) EXPECT_THROW(call(), NotImplementedError) << "call " << index++;
    // Nothing was computed into the outputs.
    EXPECT_VEC3_BITS(0, 0, 0, r3);
    EXPECT_VEC4_BITS(0, 0, 0, 0, r4);
    EXPECT_VEC3_BITS(0, 0, 0, v3[0]);
    EXPECT_VEC4_BITS(0, 0, 0, 0, v4[0]);
    EXPECT_TRUE(rp == Plane());
}

}  // namespace
