/*
 * Checks Quaternion's componentwise arithmetic, Hamilton product, concatenation, division, length,
 * normalisation and inverse, its builders, the two interpolations, and equality, hash and text.
 * Most methods are tested in their returning, operator and reference-writing forms. Results are
 * compared bit for bit against float values, with tolerances only where the rounding order
 * differs. Several tests pass the same variable as an input and as the result, and the results
 * show that inputs are read before the result is written. kQuarterZ serves as the common rotation.
 */
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <string>

#include "math/Quaternion.h"
#include "tests/math/LocaleGuard.h"
#include "tests/math/MatrixTestSupport.h"

namespace {

using namespace matrix_test;

// Identity() and the default constructor work in constant expressions, and the default one zeroes
// w.
static_assert(Quaternion::Identity().w == 1.0f);
static_assert(Quaternion().w == 0.0f);

// The quarter turn about +z.
const Quaternion kQuarterZ(0, 0, 0.70710677f, 0.70710677f);

// Prints the quaternion on failure, so that a stray finite component can be seen.
void ExpectAllNaN(const Quaternion& q) {
    EXPECT_TRUE(std::isnan(q.x) && std::isnan(q.y) && std::isnan(q.z) && std::isnan(q.w)) << q.ToString();
}

TEST(Quaternion, ConstructorsAndIdentity) {
    EXPECT_QUAT_BITS(1, 2, 3, 4, Quaternion(1, 2, 3, 4));
    EXPECT_QUAT_BITS(1, 2, 3, 4, Quaternion(Vec3(1, 2, 3), 4));
    EXPECT_QUAT_BITS(0, 0, 0, 0, Quaternion());
    Quaternion id = Quaternion::Identity();
    EXPECT_QUAT_BITS(0, 0, 0, 1, id);
    // Identity() returns a fresh value on each call, so changing a copy does not alter later
    // results.
    id.w = 7;
    EXPECT_QUAT_BITS(0, 0, 0, 1, Quaternion::Identity());
}

TEST(Quaternion, ComponentwiseOperationsInEveryForm) {
    const Quaternion a(1, 2, 3, 4), b(0.5f, -1, 2, 8);
    Quaternion r;
    // a + b = (1.5, 1, 5, 12), a − b = (0.5, 3, 1, −4) and a × 2 = (2, 4, 6, 8).
    EXPECT_QUAT_BITS(1.5f, 1, 5, 12, Quaternion::Add(a, b));
    EXPECT_QUAT_BITS(1.5f, 1, 5, 12, a + b);
    Quaternion::Add(a, b, r);
    EXPECT_QUAT_BITS(1.5f, 1, 5, 12, r);
    EXPECT_QUAT_BITS(0.5f, 3, 1, -4, Quaternion::Subtract(a, b));
    EXPECT_QUAT_BITS(0.5f, 3, 1, -4, a - b);
    Quaternion::Subtract(a, b, r);
    EXPECT_QUAT_BITS(0.5f, 3, 1, -4, r);
    EXPECT_QUAT_BITS(2, 4, 6, 8, Quaternion::Multiply(a, 2.0f));
    EXPECT_QUAT_BITS(2, 4, 6, 8, a * 2.0f);
    Quaternion::Multiply(a, 2.0f, r);
    EXPECT_QUAT_BITS(2, 4, 6, 8, r);

    // Negation flips sign bits: 0 becomes -0, the conjugate keeps w's sign.
    const Quaternion z(0, 0, 0, -0.0f);
    EXPECT_QUAT_BITS(-0.0f, -0.0f, -0.0f, 0.0f, Quaternion::Negate(z));
    EXPECT_QUAT_BITS(-0.0f, -0.0f, -0.0f, 0.0f, -z);
    Quaternion::Negate(z, r);
    EXPECT_QUAT_BITS(-0.0f, -0.0f, -0.0f, 0.0f, r);
    EXPECT_QUAT_BITS(-0.0f, -0.0f, -0.0f, -0.0f, Quaternion::Conjugate(z));
    Quaternion::Conjugate(a, r);
    EXPECT_QUAT_BITS(-1, -2, -3, 4, r);
    Quaternion inPlace = z;
    inPlace.Conjugate();
    EXPECT_QUAT_BITS(-0.0f, -0.0f, -0.0f, -0.0f, inPlace);
}

TEST(Quaternion, HamiltonProductAndConcatenation) {
    const Quaternion i(1, 0, 0, 0), j(0, 1, 0, 0), k(0, 0, 1, 0);
    // i·j = k, j·i = -k: the left factor comes first in Multiply.
    EXPECT_QUAT_BITS(0, 0, 1, 0, Quaternion::Multiply(i, j));
    EXPECT_QUAT_BITS(0, 0, -1, 0, j * i);
    // Since k·k = −1, the product has w −1 and a zero vector part.
    EXPECT_QUAT_BITS(0, 0, 0, -1, k * k);
    // Concatenate(a, b) is b·a.
    EXPECT_QUAT_BITS(0, 0, -1, 0, Quaternion::Concatenate(i, j));

    // General values, against references computed one float operation at a
    // time: the two products group their vector parts differently.
    const Quaternion a(0.1f, -0.7f, 1.3f, 0.45f), b(-0.9f, 0.25f, 0.6f, -1.1f);
    EXPECT_QUAT_BITS(-1.25999999f, -0.347500026f, -1.76499999f, -1.00999999f, a * b);
    // Concatenate(a, b) matches b · a, so its vector part differs from that of a · b while w
    // agrees.
    EXPECT_QUAT_BITS(0.230000019f, 2.11249995f, -0.554999948f, -1.00999999f, Quaternion::Concatenate(a, b));

    const Quaternion half(0, 0, 0.99999994f, 0);
    // Twice a quarter turn is a half turn, but 2 × 0.70710677² rounds just below 1, so z is
    // 0.99999994, while w, 0.70710677² − 0.70710677², is exactly 0.
    EXPECT_QUAT_BITS(0, 0, 0.99999994f, 0, Quaternion::Multiply(kQuarterZ, kQuarterZ));
    EXPECT_QUAT_BITS(0, 0, 0.99999994f, 0, Quaternion::Concatenate(kQuarterZ, kQuarterZ));
    const Quaternion q(0.5f, -1.5f, 2, 3);
    // Concatenating with the identity returns q unchanged, bit for bit.
    EXPECT_QUAT_BITS(q.x, q.y, q.z, q.w, Quaternion::Concatenate(q, Quaternion::Identity()));

    // The result forms may be given an input as `result`.
    Quaternion r = kQuarterZ;
    Quaternion::Multiply(r, kQuarterZ, r);
    EXPECT_TRUE(r == half);
    r = kQuarterZ;
    Quaternion::Concatenate(kQuarterZ, r, r);
    EXPECT_TRUE(r == half);
}

TEST(Quaternion, DivisionScalesTheScalarTermLast) {
    // w = (a.w × b.w) × r: 15 × (1/9) rounds to 1.6666666, where 5 × (3 × 1/9)
    // would give 1.6666667.
    const Quaternion a(1, 2, 3, 5), b(0, 0, 0, 3);
    EXPECT_QUAT_BITS(0.33333334f, 0.6666667f, 1.0f, 1.6666666f, Quaternion::Divide(a, b));
    EXPECT_QUAT_BITS(0.33333334f, 0.6666667f, 1.0f, 1.6666666f, a / b);
    // Here r serves as both the divisor and the result.
    Quaternion r = b;
    Quaternion::Divide(a, r, r);
    EXPECT_QUAT_BITS(0.33333334f, 0.6666667f, 1.0f, 1.6666666f, r);
    // 7 / 7: (7 × 7) × (1/49) is exactly 1.
    const Quaternion seven(0, 0, 0, 7);
    EXPECT_QUAT_BITS(0, 0, 0, 1, seven / seven);
}

TEST(Quaternion, LengthNormaliseAndInverse) {
    const Quaternion q(1, 2, 2, 4);
    // 1 + 4 + 4 + 16 = 25, whose root is exactly 5.
    EXPECT_BITS(25.0f, q.LengthSquared());
    EXPECT_BITS(5.0f, q.Length());
    EXPECT_BITS(25.0f, Quaternion::Dot(q, q));
    float d = 0;
    // The dot product with the identity picks out w, here 4.
    Quaternion::Dot(q, Quaternion::Identity(), d);
    EXPECT_BITS(4.0f, d);

    // Each component times the float reciprocal 0.2.
    Quaternion inPlace = q;
    inPlace.Normalize();
    Quaternion written;
    Quaternion::Normalize(q, written);
    for (const Quaternion& n : {Quaternion::Normalize(q), written, inPlace}) {
        EXPECT_QUAT_BITS(1 * 0.2f, 2 * 0.2f, 2 * 0.2f, 4 * 0.2f, n);
    }
    // The inverse is the conjugate times the reciprocal of the squared length 25, which is the
    // float 0.04.
    EXPECT_QUAT_BITS(-1 * 0.04f, -2 * 0.04f, -2 * 0.04f, 4 * 0.04f, Quaternion::Inverse(q));
    Quaternion inv = q;
    Quaternion::Inverse(inv, inv);
    EXPECT_QUAT_BITS(-1 * 0.04f, -2 * 0.04f, -2 * 0.04f, 4 * 0.04f, inv);

    const Quaternion zero;
    Quaternion z = zero;
    // A zero quaternion has length 0, and every normalising, inverting or dividing form gives NaN
    // in all components.
    z.Normalize();
    ExpectAllNaN(z);
    ExpectAllNaN(Quaternion::Normalize(zero));
    Quaternion::Normalize(zero, z);
    ExpectAllNaN(z);
    ExpectAllNaN(Quaternion::Inverse(zero));
    ExpectAllNaN(Quaternion::Divide(kQuarterZ, zero));
}

TEST(Quaternion, Builders) {
    // Half the angle, π/4, gives the float sine and cosine 0.70710677 on z and w.
    EXPECT_QUAT_BITS(0, 0, 0.70710677f, 0.70710677f, Quaternion::CreateFromAxisAngle(Vec3(0, 0, 1), kHalfPi));
    Quaternion r;
    Quaternion::CreateFromAxisAngle(Vec3(0, 0, 1), kHalfPi, r);
    EXPECT_QUAT_BITS(0, 0, 0.70710677f, 0.70710677f, r);
    // The axis is not normalised.
    EXPECT_QUAT_BITS(0, 0, 2 * 0.70710677f, 0.70710677f, Quaternion::CreateFromAxisAngle(Vec3(0, 0, 2), kHalfPi));

    // Yaw turns about y, pitch about x and roll about z, so each matches the axis-angle form with
    // the half angle 0.25: sin 0.25 and cos 0.25.
    EXPECT_QUAT_BITS(0, 0.24740396f, 0, 0.9689124f, Quaternion::CreateFromYawPitchRoll(0.5f, 0, 0));
    EXPECT_QUAT_BITS(0, 0.24740396f, 0, 0.9689124f, Quaternion::CreateFromAxisAngle(Vec3(0, 1, 0), 0.5f));
    EXPECT_QUAT_BITS(0, 0, 0, 1, Quaternion::CreateFromYawPitchRoll(0, 0, 0));
    Quaternion::CreateFromYawPitchRoll(0, 0.5f, 0, r);
    EXPECT_QUAT_BITS(0.24740396f, 0, 0, 0.9689124f, r);
    EXPECT_QUAT_BITS(0, 0, 0.24740396f, 0.9689124f, Quaternion::CreateFromYawPitchRoll(0, 0, 0.5f));

    // Roll first, then pitch, then yaw: the Hamilton product Y·X·Z.
    const float yaw = 0.3f, pitch = -0.7f, roll = 1.1f;
    const Quaternion composed =
        Quaternion::CreateFromAxisAngle(Vec3(0, 1, 0), yaw) *
        (Quaternion::CreateFromAxisAngle(Vec3(1, 0, 0), pitch) * Quaternion::CreateFromAxisAngle(Vec3(0, 0, 1), roll));
    const Quaternion ypr = Quaternion::CreateFromYawPitchRoll(yaw, pitch, roll);
    // The two routes round differently, so they are compared only within a tolerance.
    EXPECT_NEAR(composed.x, ypr.x, 1e-6);
    EXPECT_NEAR(composed.y, ypr.y, 1e-6);
    EXPECT_NEAR(composed.z, ypr.z, 1e-6);
    EXPECT_NEAR(composed.w, ypr.w, 1e-6);
}

TEST(Quaternion, SlerpTakesTheShorterArc) {
    const Quaternion id = Quaternion::Identity();
    // Halfway from the identity to a quarter turn is an eighth turn, whose components are the sine
    // and cosine of π/8.
    EXPECT_QUAT_BITS(0, 0, 0.38268343f, 0.9238795f, Quaternion::Slerp(id, kQuarterZ, 0.5f));
    // Towards -q: the flip gives the same rotation.
    EXPECT_QUAT_BITS(0, 0, 0.38268343f, 0.9238795f, Quaternion::Slerp(id, -kQuarterZ, 0.5f));
    Quaternion r;
    Quaternion::Slerp(id, kQuarterZ, 0.5f, r);
    EXPECT_QUAT_BITS(0, 0, 0.38268343f, 0.9238795f, r);

    // Parallel: a plain linear blend, (1 - t) × a + t × b, not normalised.
    const Quaternion near(0, 0, 0.001f, 0.9999995f);
    EXPECT_QUAT_BITS(0, 0, 0.0005000000237487257f, 0.9999997615814209f, Quaternion::Slerp(id, near, 0.5f));
    EXPECT_QUAT_BITS(0, 0, 0.70710677f, 0.70710677f, Quaternion::Slerp(kQuarterZ, kQuarterZ, 0.25f));
    // q and −q are parallel once the sign is flipped, so the blend returns q.
    EXPECT_QUAT_BITS(0, 0, 0.70710677f, 0.70710677f, Quaternion::Slerp(kQuarterZ, -kQuarterZ, 0.5f));

    // A NaN input makes every component of the result NaN.
    ExpectAllNaN(Quaternion::Slerp(Quaternion(fnan, 0, 0, 1), id, 0.5f));
}

TEST(Quaternion, LerpNormalisesAlongTheShorterArc) {
    // −q is flipped to q, so the blend is q, and normalising it lands one float step away, at
    // 0.7071068.
    EXPECT_QUAT_BITS(0, 0, 0.7071068f, 0.7071068f, Quaternion::Lerp(kQuarterZ, -kQuarterZ, 0.5f));
    const Quaternion id = Quaternion::Identity();
    const Quaternion mid = Quaternion::Lerp(id, kQuarterZ, 0.5f);
    // Lerp normalises the blend, so it agrees with Slerp's eighth turn only within the tolerance.
    EXPECT_NEAR(1.0, mid.Length(), 1e-6);
    EXPECT_NEAR(0.38268343, mid.z, 1e-6);
    Quaternion r = id;
    Quaternion::Lerp(r, kQuarterZ, 0.5f, r);
    EXPECT_TRUE(r == mid);
    // A blend of length 0 normalises to NaN.
    ExpectAllNaN(Quaternion::Lerp(Quaternion(), Quaternion(), 0.5f));
}

TEST(Quaternion, EqualityHashAndText) {
    const Quaternion n(fnan, 0, 0, 1);
    // A NaN component makes a quaternion unequal to itself under every comparison.
    EXPECT_FALSE(n == n);
    EXPECT_TRUE(n != n);
    EXPECT_FALSE(n.Equals(n));
    // Components compare numerically, so signed zeros are equal.
    EXPECT_TRUE(Quaternion(0, 0, 0, 1) == Quaternion(-0.0f, 0, -0.0f, 1));
    EXPECT_FALSE(Quaternion(1, 2, 3, 4) == Quaternion(1, 2, 3, 5));
    EXPECT_TRUE(kQuarterZ.Equals(std::any(kQuarterZ)));
    EXPECT_FALSE(kQuarterZ.Equals(std::any(Vec4(0, 0, 0.70710677f, 0.70710677f))));
    EXPECT_FALSE(kQuarterZ.Equals(std::any()));

    // The hash adds the components' bit patterns, so the zeros add nothing and only w's pattern is
    // left.
    EXPECT_EQ(1065353216, Quaternion::Identity().GetHashCode());
    // Four times 0x3F800000 wraps to 0xFE000000.
    EXPECT_EQ(-33554432, Quaternion(1, 1, 1, 1).GetHashCode());

    EXPECT_EQ("{X:0 Y:0 Z:0 W:1}", Quaternion::Identity().ToString());
    EXPECT_EQ("{X:1.5 Y:-2 Z:0 W:1}", Quaternion(1.5f, -2, 0, 1).ToString());
    ScopedDecimalSeparator comma(',');
    // Negative zero prints as 0.
    EXPECT_EQ("{X:1,5 Y:-2 Z:0 W:1}", Quaternion(1.5f, -2, -0.0f, 1).ToString());
}

}  // namespace
