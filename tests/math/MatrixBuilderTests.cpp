/*
 * Checks Matrix's static builders for rotation, scale, translation, quaternion and yaw-pitch-roll,
 * view, world, billboard, projection, reflection and shadow matrices. Expected matrices are
 * written in row-major order M11 to M44, with the translation in the fourth row. Most are compared
 * bit for bit with EXPECT_MATRIX_BITS, so -0 and NaN matter; == is used where only values count.
 * Each form that writes a `result` argument is checked against its value form. Argument errors are
 * checked for parameter name, message text and which check fires first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "math/Errors.h"
#include "math/Matrix.h"
#include "math/Rectangle.h"
#include "tests/math/MatrixTestSupport.h"

namespace {

using namespace matrix_test;

TEST(MatrixBuilders, AxisRotations) {
    const float c = -4.371139e-08f;  // cos of the float nearest Pi / 2
    // Pi / 2 about x puts cos in M22 and M33, +sin in M23 and -sin in M32; sin comes out as
    // exactly 1, so only cos is inexact.
    EXPECT_MATRIX_BITS(Matrix(1, 0, 0, 0, 0, c, 1, 0, 0, -1, c, 0, 0, 0, 0, 1), Matrix::CreateRotationX(kHalfPi));
    // +sin in M13, -sin in M31.
    EXPECT_MATRIX_BITS(Matrix(c, 0, 1, 0, 0, 1, 0, 0, -1, 0, c, 0, 0, 0, 0, 1), Matrix::CreateRotationY(kHalfPi));
    // About z: +sin in M12, -sin in M21.
    EXPECT_MATRIX_BITS(Matrix(c, 1, 0, 0, -1, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1), Matrix::CreateRotationZ(kHalfPi));

    // -s flips the sign bit of sin(0).
    EXPECT_MATRIX_BITS(Matrix(1, 0, 0, 0, 0, 1, 0, 0, 0, -0.0f, 1, 0, 0, 0, 0, 1), Matrix::CreateRotationX(0));

    // One r is reused across the three result forms, so each must overwrite every element;
    // leftovers from the previous rotation would fail the bit check.
    Matrix r;
    Matrix::CreateRotationX(0.3f, r);
    EXPECT_MATRIX_BITS(Matrix::CreateRotationX(0.3f), r);
    Matrix::CreateRotationY(0.3f, r);
    EXPECT_MATRIX_BITS(Matrix::CreateRotationY(0.3f), r);
    Matrix::CreateRotationZ(0.3f, r);
    EXPECT_MATRIX_BITS(Matrix::CreateRotationZ(0.3f), r);
    // r now holds the z rotation by 0.3, whose M11 and M12 equal the double cos and sin of 0.3
    // narrowed to float.
    EXPECT_BITS(static_cast<float>(std::cos(0.3)), r.M11);
    EXPECT_BITS(static_cast<float>(std::sin(0.3)), r.M12);
}

TEST(MatrixBuilders, ScaleAndTranslationForms) {
    Matrix r;
    // Uniform scale sets the three axis entries; M44 stays 1.
    EXPECT_MATRIX_BITS(Diagonal(2, 2, 2, 1), Matrix::CreateScale(2));
    Matrix::CreateScale(2, r);
    EXPECT_MATRIX_BITS(Diagonal(2, 2, 2, 1), r);
    EXPECT_MATRIX_BITS(Diagonal(2, 3, -4, 1), Matrix::CreateScale(2, 3, -4));
    EXPECT_MATRIX_BITS(Diagonal(2, 3, -4, 1), Matrix::CreateScale(Vec3(2, 3, -4)));
    Matrix::CreateScale(2, 3, -4, r);
    EXPECT_MATRIX_BITS(Diagonal(2, 3, -4, 1), r);
    Matrix::CreateScale(Vec3(2, 3, -4), r);
    EXPECT_MATRIX_BITS(Diagonal(2, 3, -4, 1), r);

    EXPECT_MATRIX_BITS(Translated(1, 2, 3), Matrix::CreateTranslation(1, 2, 3));
    EXPECT_MATRIX_BITS(Translated(1, 2, 3), Matrix::CreateTranslation(Vec3(1, 2, 3)));
    Matrix::CreateTranslation(1, 2, 3, r);
    EXPECT_MATRIX_BITS(Translated(1, 2, 3), r);
    Matrix::CreateTranslation(Vec3(1, 2, 3), r);
    EXPECT_MATRIX_BITS(Translated(1, 2, 3), r);
}

TEST(MatrixBuilders, FromQuaternionAndAngles) {
    EXPECT_MATRIX_BITS(Matrix::Identity(), Matrix::CreateFromQuaternion(Quaternion::Identity()));
    EXPECT_MATRIX_BITS(Matrix::Identity(), Matrix::CreateFromYawPitchRoll(0, 0, 0));

    // The quarter turn about z, from the quaternion's own rounding.
    const Quaternion q(0, 0, 0.70710677f, 0.70710677f);
    // With x = y = 0 and z = w, both M12 (2·z·w) and 1 − M11 reduce to 2z², so s and c built this
    // way match bit for bit; M21 is -s.
    const float s = (0.70710677f * 0.70710677f) * 2.0f;
    const float c = 1.0f - s;
    EXPECT_MATRIX_BITS(Matrix(c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1), Matrix::CreateFromQuaternion(q));
    Matrix r;
    Matrix::CreateFromQuaternion(q, r);
    EXPECT_MATRIX_BITS(Matrix::CreateFromQuaternion(q), r);

    // Used as given: (0, 0, 1, 1) is not normalised to the quarter turn.
    const Matrix unnormalised = Matrix::CreateFromQuaternion(Quaternion(0, 0, 1, 1));
    // M11 = 1 − 2·1² = -1 and M12 = 2·1·1 = 2.
    EXPECT_BITS(-1.0f, unnormalised.M11);
    EXPECT_BITS(2.0f, unnormalised.M12);

    const Matrix ypr = Matrix::CreateFromYawPitchRoll(0.4f, -0.2f, 1.3f);
    // The yaw-pitch-roll builder matches building the quaternion first and converting it, bit for
    // bit.
    EXPECT_MATRIX_BITS(Matrix::CreateFromQuaternion(Quaternion::CreateFromYawPitchRoll(0.4f, -0.2f, 1.3f)), ypr);
    Matrix::CreateFromYawPitchRoll(0.4f, -0.2f, 1.3f, r);
    EXPECT_MATRIX_BITS(ypr, r);

    // Yaw turns +z towards +x; CreateRotationY turns it towards -x.
    const float theta = 0.6f;
    const Matrix yaw = Matrix::CreateFromYawPitchRoll(theta, 0, 0);
    const Matrix rotY = Matrix::CreateRotationY(theta);
    // Compared with a tolerance, since only the direction of turn is being checked.
    EXPECT_NEAR(std::sin(theta), yaw.M31, 1e-6);
    EXPECT_NEAR(std::cos(theta), yaw.M33, 1e-6);
    EXPECT_NEAR(-std::sin(theta), rotY.M31, 1e-6);
    EXPECT_NEAR(std::cos(theta), rotY.M33, 1e-6);
}

TEST(MatrixBuilders, LookAtWorldAndBillboard) {
    const Matrix look = Matrix::CreateLookAt(Vec3(0, 0, 5), Vec3(0, 0, 0), Vec3(0, 1, 0));
    // == treats -0 as 0, so the two translation elements that come out as -0 are pinned separately
    // by bits.
    EXPECT_TRUE(look == Translated(0, 0, -5)) << look.ToString();
    EXPECT_BITS(-0.0f, look.M41);
    EXPECT_BITS(-0.0f, look.M42);
    Matrix r;
    Matrix::CreateLookAt(Vec3(0, 0, 5), Vec3(0, 0, 0), Vec3(0, 1, 0), r);
    EXPECT_MATRIX_BITS(look, r);
    // Looking along +x from (1, 2, 3): the view axes are the columns.
    const Matrix side = Matrix::CreateLookAt(Vec3(1, 2, 3), Vec3(4, 2, 3), Vec3(0, 1, 0));
    // The translation row is minus each view axis dotted with the eye: M41 = -(0·1 + 0·2 + 1·3) =
    // -3, M42 = -2 and M43 = -(-1·1) = 1.
    EXPECT_TRUE(side == Matrix(0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, -3, -2, 1, 1)) << side.ToString();

    const Matrix world = Matrix::CreateWorld(Vec3(1, 2, 3), Vec3(0, 0, -1), Vec3(0, 1, 0));
    // Forward -z and up +y give the identity axes, with the position as the translation row.
    EXPECT_TRUE(world == Translated(1, 2, 3)) << world.ToString();
    Matrix::CreateWorld(Vec3(1, 2, 3), Vec3(0, 0, -1), Vec3(0, 1, 0), r);
    EXPECT_MATRIX_BITS(world, r);
    // The axes are normalised; the forward direction need not be.
    const Matrix far = Matrix::CreateWorld(Vec3(0, 0, 0), Vec3(0, 0, -10), Vec3(0, 3, 0));
    // Forward of length 10 and up of length 3 still give unit axes.
    EXPECT_TRUE(far == Matrix::Identity()) << far.ToString();

    const Matrix board = Matrix::CreateBillboard(Vec3(0, 0, -5), Vec3(0, 0, 0), Vec3(0, 1, 0));
    // Object at z = -5 in front of a camera at the origin: the y and z axes come out negated.
    Matrix expected = Diagonal(1, -1, -1, 1);
    expected.set_Translation(Vec3(0, 0, -5));
    EXPECT_TRUE(board == expected) << board.ToString();
    // The forward vector is never read.
    EXPECT_MATRIX_BITS(board, Matrix::CreateBillboard(Vec3(0, 0, -5), Vec3(0, 0, 0), Vec3(0, 1, 0), Vec3(fnan)));
    // std::nullopt leaves out the forward vector in the result form.
    Matrix::CreateBillboard(Vec3(0, 0, -5), Vec3(0, 0, 0), Vec3(0, 1, 0), std::nullopt, r);
    EXPECT_MATRIX_BITS(board, r);
    // The translation is the offset from the camera.
    const Matrix offset = Matrix::CreateBillboard(Vec3(1, 1, -4), Vec3(1, 1, 1), Vec3(0, 1, 0));
    // (1, 1, -4) − (1, 1, 1) = (0, 0, -5).
    EXPECT_VEC3_BITS(0, 0, -5, offset.get_Translation());
    // At the camera: NaN axes, zero translation.
    const Matrix same = Matrix::CreateBillboard(Vec3(2, 2, 2), Vec3(2, 2, 2), Vec3(0, 1, 0));
    for (float e : {same.M11, same.M12, same.M13, same.M21, same.M22, same.M23, same.M31, same.M32, same.M33}) {
        EXPECT_TRUE(std::isnan(e));
    }
    EXPECT_VEC3_BITS(0, 0, 0, same.get_Translation());
    EXPECT_BITS(1.0f, same.M44);
}

TEST(MatrixBuilders, OrthographicProjections) {
    Matrix expected;
    expected.M11 = 1;
    expected.M22 = 1;
    expected.M33 = -1;
    expected.M43 = -0.0f;
    expected.M44 = 1;
    // Width and height 2 give unit x and y scale, and near 0, far 1 give M33 = -1; M43 comes out
    // as -0, which a +0 would fail.
    EXPECT_MATRIX_BITS(expected, Matrix::CreateOrthographic(2, 2, 0, 1));
    Matrix r;
    Matrix::CreateOrthographic(2, 2, 0, 1, r);
    EXPECT_MATRIX_BITS(expected, r);

    Matrix off;
    off.M11 = 0.0025f;
    off.M22 = -0.0033333334f;
    off.M33 = -1;
    off.M41 = -1;
    off.M42 = 1;
    off.M43 = -0.0f;
    off.M44 = 1;
    // By the formulas checked below, M11 = 2 / 800 = 0.0025 and M41 = 800 / -800 = -1; the flipped
    // y range, bottom 600 and top 0, gives M22 = -1/300 and M42 = 1.
    EXPECT_MATRIX_BITS(off, Matrix::CreateOrthographicOffCenter(0, 800, 600, 0, 0, 1));
    // The trailing `true` gives the same matrix for these arguments.
    EXPECT_MATRIX_BITS(off, Matrix::CreateOrthographicOffCenter(0, 800, 600, 0, 0, 1, true));
    Matrix::CreateOrthographicOffCenter(0, 800, 600, 0, 0, 1, r);
    EXPECT_MATRIX_BITS(off, r);
    Matrix::CreateOrthographicOffCenter(0, 800, 600, 0, 0, 1, r, true);
    EXPECT_MATRIX_BITS(off, r);
    // A rectangle whose y grows downwards: top edge to +1.
    EXPECT_MATRIX_BITS(off, Matrix::CreateOrthographicOffCenter(Rectangle(0, 0, 800, 600), 0, 1));
    EXPECT_MATRIX_BITS(off, Matrix::CreateOrthographicOffCenter(Rectangle(0, 0, 800, 600), 0, 1, true));

    // Computed in double and narrowed once: (l + r) / (l - r) for l = 0.1,
    // r = 0.3 differs from the same steps in float.
    const float l = 0.1f, rt = 0.3f;
    const Matrix narrow = Matrix::CreateOrthographicOffCenter(l, rt, -1, 1, 1, 2);
    // Reference: each operand widened to double, divided, narrowed once.
    EXPECT_BITS(static_cast<float>((static_cast<double>(l) + rt) / (static_cast<double>(l) - rt)), narrow.M41);
    // The same steps in float land on different bits, so this pins the double computation.
    EXPECT_NE(Bits((l + rt) / (l - rt)), Bits(narrow.M41));
    EXPECT_BITS(static_cast<float>(2.0 / (static_cast<double>(rt) - l)), narrow.M11);
}

TEST(MatrixBuilders, PerspectiveFieldOfView) {
    // Pi / 2 field of view, aspect 1, near 1, far 100: yScale = 1 / tan(Pi / 4) = 1, and M33 and
    // M43 both come to -100 / 99 ≈ -1.010101; M34 = -1 carries -z into w.
    Matrix expected;
    expected.M11 = 1;
    expected.M22 = 1;
    expected.M33 = -1.010101f;
    expected.M34 = -1;
    expected.M43 = -1.010101f;
    EXPECT_MATRIX_BITS(expected, Matrix::CreatePerspectiveFieldOfView(kHalfPi, 1, 1, 100));
    Matrix r;
    Matrix::CreatePerspectiveFieldOfView(kHalfPi, 1, 1, 100, r);
    EXPECT_MATRIX_BITS(expected, r);
    // xScale is yScale over the aspect ratio.
    EXPECT_BITS(0.5f, Matrix::CreatePerspectiveFieldOfView(kHalfPi, 2, 1, 100).M11);

    // The largest accepted field of view and both zeros pass; tan(-0) is -0.
    EXPECT_NO_THROW(Matrix::CreatePerspectiveFieldOfView(3.1415925f, 1, 1, 2));
    // A zero field of view makes yScale 1 / tan(0): -0 gives -infinity in M22, and +0 gives
    // +infinity, which M11 = yScale / 1 carries.
    EXPECT_BITS(-finf, Matrix::CreatePerspectiveFieldOfView(-0.0f, 1, 1, 2).M22);
    EXPECT_BITS(finf, Matrix::CreatePerspectiveFieldOfView(0.0f, 1, 1, 2).M11);
    // NaN passes every check.
    EXPECT_NO_THROW(Matrix::CreatePerspectiveFieldOfView(fnan, fnan, fnan, fnan));
}

TEST(MatrixBuilders, PerspectiveFieldOfViewRejectsBadArgumentsInOrder) {
    const std::string fovMessage =
        "fieldOfView takes a value between 0 and Pi (180 degrees) in radians. (Parameter 'fieldOfView')";
    const std::string nearMessage =
        "You should specify positive value for nearPlaneDistance. (Parameter 'nearPlaneDistance')";
    const std::string farMessage =
        "You should specify positive value for farPlaneDistance. (Parameter 'farPlaneDistance')";
    const std::string orderMessage =
        "Near plane distance is larger than Far plane distance. Near plane distance must be smaller than Far plane "
        "distance. (Parameter 'nearPlaneDistance')";
    // message refers to the strings declared above, which outlive the cases array.
    struct Case {
        float fov, aspect, n, f;
        const char* param;
        const std::string& message;
    };
    // The field of view must lie strictly between 0 and Pi: kPi itself fails, while 3.1415925
    // passes in the test above. Near and far must be positive, and near equal to far fails like
    // near above far, under nearPlaneDistance.
    const Case cases[] = {
        {kPi, 1, 1, 2, "fieldOfView", fovMessage},
        {-0.001f, 1, 1, 2, "fieldOfView", fovMessage},
        {kPi, 1, -1, -2, "fieldOfView", fovMessage},  // the first failed check wins
        {1, 1, 0, 2, "nearPlaneDistance", nearMessage},
        {1, 1, -1, -2, "nearPlaneDistance", nearMessage},
        {1, 1, 1, 0, "farPlaneDistance", farMessage},
        {1, 1, 2, 2, "nearPlaneDistance", orderMessage},
        {1, 1, 3, 2, "nearPlaneDistance", orderMessage},
    };
    for (const Case& c : cases) {
        // Labels any failure with the case's inputs.
        SCOPED_TRACE(std::string(c.param) + " " + std::to_string(c.fov) + " " + std::to_string(c.n) + " " +
                     std::to_string(c.f));
        try {
            Matrix::CreatePerspectiveFieldOfView(c.fov, c.aspect, c.n, c.f);
            // Reached only if the call returned instead of throwing.
            ADD_FAILURE() << "no error";
        } catch (const ArgumentOutOfRangeError& e) {
            EXPECT_EQ(c.param, e.ParamName());
            EXPECT_EQ(c.message, e.what());
        }
        // The form with `result` zeroes it before it checks.
        Matrix r = Matrix::Identity();
        EXPECT_THROW(Matrix::CreatePerspectiveFieldOfView(c.fov, c.aspect, c.n, c.f, r), ArgumentOutOfRangeError);
        // Matrix() is all +0, so any identity element left untouched fails.
        EXPECT_MATRIX_BITS(Matrix(), r);
    }
}

TEST(MatrixBuilders, ReflectionAndShadow) {
    // Reflecting in y = 0 negates y only.
    EXPECT_TRUE(Matrix::CreateReflection(Plane(Vec3(0, 1, 0), 0)) == Diagonal(1, -1, 1, 1));
    Matrix withD = Diagonal(1, -1, 1, 1);
    // Plane y + 1 = 0 is y = -1; reflecting in it maps y to -y - 2, so the translation row gets
    // M42 = -2.
    withD.M42 = -2;
    EXPECT_TRUE(Matrix::CreateReflection(Plane(Vec3(0, 1, 0), 1)) == withD);
    // The plane is normalised first.
    EXPECT_TRUE(Matrix::CreateReflection(Plane(Vec3(0, 2, 0), 2)) == withD);
    Matrix r;
    Matrix::CreateReflection(Plane(Vec3(0, 1, 0), 1), r);
    EXPECT_MATRIX_BITS(Matrix::CreateReflection(Plane(Vec3(0, 1, 0), 1)), r);

    const Matrix shadow = Matrix::CreateShadow(Vec3(0, -1, 0), Plane(Vec3(0, 1, 0), 0));
    // Light straight down onto y = 0: w becomes -1, so dividing by it restores x and z while y
    // becomes 0.
    EXPECT_TRUE(shadow == Diagonal(-1, 0, -1, -1)) << shadow.ToString();
    Matrix::CreateShadow(Vec3(0, -1, 0), Plane(Vec3(0, 1, 0), 0), r);
    EXPECT_MATRIX_BITS(shadow, r);
    // A slanted light onto y = 1: (x, y, z, 1) lands at y = 1 along the light.
    const Matrix slanted = Matrix::CreateShadow(Vec3(1, -1, 0), Plane(Vec3(0, 2, 0), -2));
    const float x = 3, y = 5, z = -2;
    // Row vector times matrix, summed left to right.
    const float px = ((x * slanted.M11 + y * slanted.M21) + z * slanted.M31) + slanted.M41;
    const float py = ((x * slanted.M12 + y * slanted.M22) + z * slanted.M32) + slanted.M42;
    const float pz = ((x * slanted.M13 + y * slanted.M23) + z * slanted.M33) + slanted.M43;
    const float pw = ((x * slanted.M14 + y * slanted.M24) + z * slanted.M34) + slanted.M44;
    // Near-equality, since the division adds its own rounding.
    EXPECT_FLOAT_EQ(7.0f, px / pw);
    EXPECT_FLOAT_EQ(1.0f, py / pw);
    EXPECT_FLOAT_EQ(-2.0f, pz / pw);

    // A zero normal gives NaN.
    EXPECT_TRUE(std::isnan(Matrix::CreateReflection(Plane(0, 0, 0, 1)).M11));
    EXPECT_TRUE(std::isnan(Matrix::CreateShadow(Vec3(0, -1, 0), Plane(0, 0, 0, 1)).M44));
}

TEST(MatrixBuilders, DeclaredBuildersAreNotImplemented) {
    Matrix r = Matrix::Identity();
    const Vec3 v(1, 2, 3);
    const std::function<void()> calls[] = {
        [&] { Matrix::CreateConstrainedBillboard(v, Vec3(), v); },
        [&] { Matrix::CreateConstrainedBillboard(v, Vec3(), v, v, v); },
        [&] { Matrix::CreateConstrainedBillboard(v, Vec3(), v, std::nullopt, std::nullopt, r); },
        [&] { Matrix::CreateFromAxisAngle(v, 1); },
        [&] { Matrix::CreateFromAxisAngle(v, 1, r); },
        [&] { Matrix::CreatePerspective(2, 2, 1, 10); },
        [&] { Matrix::CreatePerspective(2, 2, 1, 10, r); },
        [&] { Matrix::CreatePerspectiveOffCenter(-1, 1, -1, 1, 1, 10); },
        [&] { Matrix::CreatePerspectiveOffCenter(-1, 1, -1, 1, 1, 10, r); },
    };
    for (const auto& call : calls) EXPECT_THROW(call(), NotImplementedError);
    EXPECT_MATRIX_BITS(Matrix::Identity(), r);
}

}  // namespace
