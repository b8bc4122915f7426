/*
 * Checks Plane's constructors, its three-point builder, the three dot-product forms,
 * normalisation, equality, hashing and text, mostly bit for bit through EXPECT_BITS and
 * EXPECT_VEC3_BITS. Each method is tested in several forms: returning, writing to a reference and,
 * for Normalize, in place. The tests check that these forms agree. Degenerate inputs show that a
 * NaN plane compares unequal even to itself.
 */
#include <gtest/gtest.h>

#include <any>
#include <bit>
#include <cmath>
#include <string>

#include "math/Plane.h"
#include "tests/math/LocaleGuard.h"
#include "tests/math/MatrixTestSupport.h"

namespace {

using namespace matrix_test;

// Both constructors work in constant expressions, and the default one gives zero d and normal.z.
static_assert(Plane().d == 0.0f && Plane().normal.z == 0.0f);
static_assert(Plane(1, 2, 3, 4).normal.y == 2.0f && Plane(1, 2, 3, 4).d == 4.0f);

TEST(Plane, ConstructorsStoreTheNormalUnchanged) {
    struct Case {
        const char* name;
        Plane plane;
    };
    const Case cases[] = {
        {"four floats", Plane(1, 2, 3, 4)},
        {"Vec4", Plane(Vec4(1, 2, 3, 4))},
        {"normal and d", Plane(Vec3(1, 2, 3), 4)},
    };
    for (const Case& c : cases) {
        // Names the failing constructor in the report, since all three cases expect the same
        // values.
        SCOPED_TRACE(c.name);
        EXPECT_VEC3_BITS(1, 2, 3, c.plane.normal);
        EXPECT_BITS(4.0f, c.plane.d);
    }
}

TEST(Plane, ThroughThreePointsHasAUnitNormalOnTheCounterClockwiseSide) {
    const Vec3 a(0, 0, 1), b(2, 0, 1), c(0, 2, 1);
    // The expected normal is the direction of (b − a) × (c − a) = (2,0,0) × (0,2,0) = (0,0,4), so
    // (0,0,1). With d = −1 each point's DotCoordinate is exactly 0.
    const Plane p(a, b, c);
    EXPECT_VEC3_BITS(0, 0, 1, p.normal);
    EXPECT_BITS(-1.0f, p.d);
    for (const Vec3& point : {a, b, c}) EXPECT_BITS(0.0f, p.DotCoordinate(point));

    // The order of the points decides the side.
    const Plane q(Vec3(0, 0, 0), Vec3(0, 1, 0), Vec3(1, 0, 0));
    // (0,1,0) × (1,0,0) = (0,0,−1); EXPECT_EQ rather than a bit check lets d be either signed
    // zero.
    EXPECT_EQ(Vec3(0, 0, -1), q.normal);
    EXPECT_EQ(0.0f, q.d);

    // A tilted plane: the points lie on it up to rounding.
    const Vec3 u(1, 0, 0), v(0, 1, 0), w(0, 0, 1);
    const Plane t(u, v, w);
    // The normal here is (1,1,1)/√3, which float cannot hold exactly, hence the tolerance.
    EXPECT_NEAR(1.0, t.normal.Length(), 1e-6);
    for (const Vec3& point : {u, v, w}) EXPECT_NEAR(0.0, t.DotCoordinate(point), 1e-6);
}

TEST(Plane, CollinearPointsGiveANaNPlaneUnequalToItself) {
    const Plane p(Vec3(0, 0, 0), Vec3(1, 1, 1), Vec3(2, 2, 2));
    // The cross product of collinear points is zero, and normalising it yields NaN in every
    // component.
    EXPECT_TRUE(std::isnan(p.normal.x) && std::isnan(p.normal.y) && std::isnan(p.normal.z));
    EXPECT_TRUE(std::isnan(p.d));
    // NaN compares unequal, so operator==, operator!= and Equals all treat the plane as differing
    // from itself.
    EXPECT_FALSE(p == p);
    EXPECT_TRUE(p != p);
    EXPECT_FALSE(p.Equals(p));
}

TEST(Plane, DotProductsInBothForms) {
    const Plane p(Vec3(1, 0, 0), 5);
    // With normal (1,0,0) and d 5: 1 × 1 + 5 × 1 = 6, while DotNormal leaves d out and gives 1.
    EXPECT_BITS(6.0f, p.Dot(Vec4(1, 2, 3, 1)));
    EXPECT_BITS(6.0f, p.DotCoordinate(Vec3(1, 2, 3)));
    EXPECT_BITS(1.0f, p.DotNormal(Vec3(1, 2, 3)));
    // w scales d in Dot only.
    EXPECT_BITS(11.0f, p.Dot(Vec4(1, 2, 3, 2)));

    float r = 0;
    p.Dot(Vec4(1, 2, 3, 1), r);
    EXPECT_BITS(6.0f, r);
    p.DotCoordinate(Vec3(1, 2, 3), r);
    EXPECT_BITS(6.0f, r);
    p.DotNormal(Vec3(1, 2, 3), r);
    EXPECT_BITS(1.0f, r);
}

TEST(Plane, NormaliseScalesDByTheChangeOfLengthInEveryForm) {
    // The normal (0,0,2) has length 2, so d 4 becomes 2.
    const Plane p(Vec3(0, 0, 2), 4);
    Plane inPlace = p;
    inPlace.Normalize();
    // Starts as all nines so the check shows that every field is written.
    Plane written(9, 9, 9, 9);
    Plane::Normalize(p, written);
    for (const Plane& r : {inPlace, Plane::Normalize(p), written}) {
        EXPECT_VEC3_BITS(0, 0, 1, r.normal);
        EXPECT_BITS(2.0f, r.d);
    }
    // The same variable as `value` and `result` is measured before it is
    // written, so d is still scaled.
    Plane aliased = p;
    Plane::Normalize(aliased, aliased);
    EXPECT_VEC3_BITS(0, 0, 1, aliased.normal);
    EXPECT_BITS(2.0f, aliased.d);

    // A zero normal gives NaN throughout.
    const Plane zero = Plane::Normalize(Plane(0, 0, 0, 1));
    EXPECT_TRUE(std::isnan(zero.normal.x) && std::isnan(zero.d));
}

TEST(Plane, EqualityHashAndAnyValue) {
    const Plane plus(Vec3(0, 1, 0), 0.0f);
    const Plane minus(Vec3(0, 1, 0), -0.0f);
    EXPECT_TRUE(plus == minus);
    EXPECT_FALSE(plus != minus);
    EXPECT_NE(plus.GetHashCode(), minus.GetHashCode());

    // The normal's hash, exclusive-or the bit pattern of d.
    const Plane p(0, 0, 1, -1);
    EXPECT_EQ(Vec3(0, 0, 1).GetHashCode() ^ std::bit_cast<int32_t>(-1.0f), p.GetHashCode());

    EXPECT_FALSE(Plane(1, 2, 3, 4) == Plane(1, 2, 3, 5));
    EXPECT_FALSE(Plane(1, 2, 3, 4) == Plane(1, 2, 0, 4));
    EXPECT_TRUE(p.Equals(std::any(Plane(0, 0, 1, -1))));
    EXPECT_FALSE(p.Equals(std::any(Vec4(0, 0, 1, -1))));
    EXPECT_FALSE(p.Equals(std::any()));
}

TEST(Plane, TextForm) {
    EXPECT_EQ("{Normal:{X:0 Y:0 Z:1} D:-1}", Plane(0, 0, 1, -1).ToString());
    ScopedDecimalSeparator comma(',');
    EXPECT_EQ("{Normal:{X:0,5 Y:0 Z:1} D:-1,25}", Plane(0.5f, 0, 1, -1.25f).ToString());
}

}  // namespace
