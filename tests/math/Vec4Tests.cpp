/*
 * Pins the exact float results of Vec4: constants and constructors, sums, normalisation, division,
 * arithmetic, component-wise helpers, equality, hashing and text. Every check compares bits, and
 * several cases use 1e8, where float spacing is 8, to show the order in which each method adds.
 * Dot and LengthSquared start at x, while DistanceSquared and the hash start at w. Result forms
 * are called with the output aliasing an input, and the zero vector is shown to normalise to NaN.
 */
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "math/MathHelper.h"
#include "math/Vec2.h"
#include "math/Vec3.h"
#include "math/Vec4.h"
#include "tests/math/LocaleGuard.h"
#include "tests/support/Bits.h"

namespace {

constexpr float fnan = std::numeric_limits<float>::quiet_NaN();
constexpr float finf = std::numeric_limits<float>::infinity();
// The value that hashes fall to when the float sum is NaN or outside int32.
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();

// Evaluates the actual expression once and compares all four components by bits, so signed zeros
// and NaN count.
#define EXPECT_VEC4_BITS(ex, ey, ez, ew, actual)   \
    do {                                           \
        const Vec4 v_ = (actual);                  \
        EXPECT_BITS(static_cast<float>(ex), v_.x); \
        EXPECT_BITS(static_cast<float>(ey), v_.y); \
        EXPECT_BITS(static_cast<float>(ez), v_.z); \
        EXPECT_BITS(static_cast<float>(ew), v_.w); \
    } while (0)

// True only when all four components are NaN, as when zero is normalised and each component
// becomes 0 × inf.
bool AllNaN(const Vec4& v) { return std::isnan(v.x) && std::isnan(v.y) && std::isnan(v.z) && std::isnan(v.w); }

// UnitW and the Vec3-plus-w constructor are checked at compile time.
static_assert(Vec4::UnitW().w == 1.0f && Vec4::UnitW().x == 0.0f);
static_assert(Vec4(Vec3(1.0f, 2.0f, 3.0f), 4.0f).z == 3.0f);

TEST(Vec4, ConstantsAndConstructors) {
    struct Case {
        const char* name;
        Vec4 value;
        float x, y, z, w;
    };
    // The last row passes -0, NaN and inf through the constructor and expects their exact bits
    // back.
    const Case cases[] = {
        {"Zero", Vec4::Zero(), 0, 0, 0, 0},
        {"One", Vec4::One(), 1, 1, 1, 1},
        {"UnitX", Vec4::UnitX(), 1, 0, 0, 0},
        {"UnitY", Vec4::UnitY(), 0, 1, 0, 0},
        {"UnitZ", Vec4::UnitZ(), 0, 0, 1, 0},
        {"UnitW", Vec4::UnitW(), 0, 0, 0, 1},
        {"default", Vec4(), 0, 0, 0, 0},
        {"(float)", Vec4(7.0f), 7, 7, 7, 7},
        {"(Vec3, w)", Vec4(Vec3(1.0f, 2.0f, 3.0f), 4.0f), 1, 2, 3, 4},
        {"(Vec2, z, w)", Vec4(Vec2(1.0f, 2.0f), 3.0f, 4.0f), 1, 2, 3, 4},
        {"(x, y, z, w)", Vec4(-0.0f, fnan, finf, 0.5f), -0.0f, fnan, finf, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_VEC4_BITS(c.x, c.y, c.z, c.w, c.value);
    }
}

TEST(Vec4, LengthDistanceAndDotSumInTheirOrder) {
    // 1 + 4 + 4 + 16 = 25.
    EXPECT_BITS(5.0f, Vec4(1.0f, 2.0f, 2.0f, 4.0f).Length());
    EXPECT_BITS(25.0f, Vec4(1.0f, 2.0f, 2.0f, 4.0f).LengthSquared());
    EXPECT_BITS(0.0f, Vec4::Zero().Length());
    // A difference of 1 in four components gives 4, and its root 2.
    EXPECT_BITS(2.0f, Vec4::Distance(Vec4(1.0f), Vec4(2.0f)));
    EXPECT_BITS(4.0f, Vec4::DistanceSquared(Vec4(1.0f), Vec4(2.0f)));
    // 5 + 12 + 21 + 32 = 70.
    EXPECT_BITS(70.0f, Vec4::Dot(Vec4(1.0f, 2.0f, 3.0f, 4.0f), Vec4(5.0f, 6.0f, 7.0f, 8.0f)));

    // x, y, z, w left to right: (1 + 1e8) loses the 1 before -1e8 comes in.
    EXPECT_BITS(0.0f, Vec4::Dot(Vec4(1.0f, 1e8f, -1e8f, 0.0f), Vec4::One()));
    // With the 1 in w it is added after 1e8 − 1e8 = 0, and it survives.
    EXPECT_BITS(1.0f, Vec4::Dot(Vec4(0.0f, 1e8f, -1e8f, 1.0f), Vec4::One()));
    // The squared length sums x first: 4 + 4 survives next to 1e8.
    const Vec4 d(2.0f, 2.0f, 0.0f, 1e4f);
    // Starting at x, 4 + 4 = 8 is formed first, and 1e8 + 8 = 100000008 is a float.
    EXPECT_BITS(100000008.0f, d.LengthSquared());
    // The squared distance sums w first: 1e8 + 4 rounds back to 1e8, twice.
    EXPECT_BITS(1e8f, Vec4::DistanceSquared(d, Vec4::Zero()));
    // The root of 1e8 is 1e4.
    EXPECT_BITS(1e4f, Vec4::Distance(d, Vec4::Zero()));

    // Starts at -1 so a form that left the output alone would fail.
    float out = -1.0f;
    Vec4::DistanceSquared(d, Vec4::Zero(), out);
    EXPECT_BITS(1e8f, out);
    Vec4::Distance(Vec4(1.0f), Vec4(2.0f), out);
    EXPECT_BITS(2.0f, out);
    Vec4::Dot(Vec4(1.0f, 2.0f, 3.0f, 4.0f), Vec4(5.0f, 6.0f, 7.0f, 8.0f), out);
    EXPECT_BITS(70.0f, out);
}

TEST(Vec4, NormaliseScalesByTheFloatReciprocal) {
    const Vec4 v(3.0f, 0.0f, 4.0f, 0.0f);
    // The length is 5, so components are multiplied by 1/5, and zeros stay zero.
    EXPECT_VEC4_BITS(0.6f, 0, 0.8f, 0, Vec4::Normalize(v));
    Vec4 written;
    Vec4::Normalize(v, written);
    EXPECT_VEC4_BITS(0.6f, 0, 0.8f, 0, written);
    Vec4 inPlace = v;
    inPlace.Normalize();
    EXPECT_VEC4_BITS(0.6f, 0, 0.8f, 0, inPlace);
    Vec4 aliased = v;
    Vec4::Normalize(aliased, aliased);
    EXPECT_VEC4_BITS(0.6f, 0, 0.8f, 0, aliased);

    // (1, 1, 1, 1) has length 2: exactly one half each.
    EXPECT_VEC4_BITS(0.5f, 0.5f, 0.5f, 0.5f, Vec4::Normalize(Vec4::One()));

    // No zero-length test: the zero vector gives NaN in every form.
    EXPECT_TRUE(AllNaN(Vec4::Normalize(Vec4::Zero())));
    // Left at its default and then overwritten by the result form.
    Vec4 r;
    Vec4::Normalize(Vec4::Zero(), r);
    EXPECT_TRUE(AllNaN(r));
    Vec4 self = Vec4::Zero();
    self.Normalize();
    EXPECT_TRUE(AllNaN(self));
    // An infinite length scales by 0: the infinite component becomes NaN.
    const Vec4 infinite = Vec4::Normalize(Vec4(1.0f, 0.0f, -finf, 0.0f));
    // The reciprocal of the infinite length is 0: 1 × 0 = 0 and -inf × 0 = NaN.
    EXPECT_BITS(0.0f, infinite.x);
    EXPECT_TRUE(std::isnan(infinite.z));
}

TEST(Vec4, DivisionByAFloatMultipliesByItsReciprocal) {
    // 1/0 = inf, and multiplying keeps each nonzero component's sign.
    const Vec4 byZero = Vec4(1.0f, -2.0f, 3.0f, 4.0f) / 0.0f;
    EXPECT_VEC4_BITS(finf, -finf, finf, finf, byZero);
    // 0 × inf is NaN in x, while y gives inf.
    const Vec4 zeroX = Vec4::Divide(Vec4(0.0f, 1.0f, 2.0f, 3.0f), 0.0f);
    EXPECT_TRUE(std::isnan(zeroX.x));
    EXPECT_BITS(finf, zeroX.y);

    // 5 / 3 and 5 × (1/3) round differently in float.
    ASSERT_NE(Bits(5.0f / 3.0f), Bits(5.0f * (1.0f / 3.0f)));
    // The components are multiplied by 0.33333334: 3 and -6 times it round to exactly 1 and -2,
    // and 5 gives 1.66666675.
    EXPECT_VEC4_BITS(1.66666675f, 0.333333343f, 1, -2, Vec4(5.0f, 1.0f, 3.0f, -6.0f) / 3.0f);
    Vec4 r(5.0f);
    Vec4::Divide(r, 3.0f, r);
    EXPECT_VEC4_BITS(1.66666675f, 1.66666675f, 1.66666675f, 1.66666675f, r);

    // Vector by vector divides each pair: 1/2, 1/0 = inf, 6/-3 = -2 and 3/10.
    EXPECT_VEC4_BITS(0.5f, finf, -2, 3.0f / 10.0f, Vec4(1.0f, 1.0f, 6.0f, 3.0f) / Vec4(2.0f, 0.0f, -3.0f, 10.0f));
}

TEST(Vec4, ArithmeticOperatorsAndTheirResultForms) {
    const Vec4 a(1.0f, -2.0f, 3.0f, 0.5f);
    const Vec4 b(4.0f, 0.5f, -1.0f, 2.0f);
    EXPECT_VEC4_BITS(5, -1.5f, 2, 2.5f, a + b);
    EXPECT_VEC4_BITS(-3, -2.5f, 4, -1.5f, a - b);
    EXPECT_VEC4_BITS(4, -1, -3, 1, a * b);
    EXPECT_VEC4_BITS(2, -4, 6, 1, a * 2.0f);
    EXPECT_VEC4_BITS(2, -4, 6, 1, 2.0f * a);
    EXPECT_VEC4_BITS(-1, 2, -3, -0.5f, -a);

    // Negated zero: four negative zeros, still equal to Zero.
    const Vec4 negZero = -Vec4::Zero();
    EXPECT_VEC4_BITS(-0.0f, -0.0f, -0.0f, -0.0f, negZero);
    // The bits differ from Zero, but == compares as floats, so the two are equal.
    EXPECT_TRUE(negZero == Vec4::Zero());
    EXPECT_VEC4_BITS(-0.0f, -0.0f, -0.0f, -0.0f, Vec4::Negate(Vec4::Zero()));

    // r is an input and the output in each call below.
    Vec4 r = a;
    Vec4::Add(r, b, r);
    EXPECT_VEC4_BITS(5, -1.5f, 2, 2.5f, r);
    r = b;
    // Subtract(a, r, r) with r = b must read b before overwriting it.
    Vec4::Subtract(a, r, r);
    EXPECT_VEC4_BITS(-3, -2.5f, 4, -1.5f, r);
    r = a;
    Vec4::Multiply(r, b, r);
    EXPECT_VEC4_BITS(4, -1, -3, 1, r);
    r = a;
    Vec4::Multiply(r, 2.0f, r);
    EXPECT_VEC4_BITS(2, -4, 6, 1, r);
    r = b;
    // 1/4, -2/0.5, 3/-1 and 0.5/2.
    Vec4::Divide(a, r, r);
    EXPECT_VEC4_BITS(0.25f, -4, -3, 0.25f, r);
    r = a;
    Vec4::Negate(r, r);
    EXPECT_VEC4_BITS(-1, 2, -3, -0.5f, r);
}

TEST(Vec4, ComponentwiseMathHelperForms) {
    const Vec4 p1(0.0f, 1.0f, -3.0f, 2.0f);
    const Vec4 p2(10.0f, -2.0f, 0.5f, 2.0f);
    const Vec4 p3(4.0f, 8.0f, 2.0f, -6.0f);
    const Vec4 p4(-1.0f, 3.0f, 6.0f, 0.25f);
    const float a = 0.3f;
    auto check = [](const char* name, const Vec4& v, float ex, float ey, float ez, float ew) {
        SCOPED_TRACE(name);
        EXPECT_VEC4_BITS(ex, ey, ez, ew, v);
    };
    // The w components of p1 and p2 are both 2, so Lerp and SmoothStep must give exactly 2 there.
    check("Lerp", Vec4::Lerp(p1, p2, a), MathHelper::Lerp(0.0f, 10.0f, a), MathHelper::Lerp(1.0f, -2.0f, a),
          MathHelper::Lerp(-3.0f, 0.5f, a), MathHelper::Lerp(2.0f, 2.0f, a));
    check("SmoothStep", Vec4::SmoothStep(p1, p2, a), MathHelper::SmoothStep(0.0f, 10.0f, a),
          MathHelper::SmoothStep(1.0f, -2.0f, a), MathHelper::SmoothStep(-3.0f, 0.5f, a),
          MathHelper::SmoothStep(2.0f, 2.0f, a));
    check("Barycentric", Vec4::Barycentric(p1, p2, p3, a, 0.6f), MathHelper::Barycentric(0.0f, 10.0f, 4.0f, a, 0.6f),
          MathHelper::Barycentric(1.0f, -2.0f, 8.0f, a, 0.6f), MathHelper::Barycentric(-3.0f, 0.5f, 2.0f, a, 0.6f),
          MathHelper::Barycentric(2.0f, 2.0f, -6.0f, a, 0.6f));
    check("CatmullRom", Vec4::CatmullRom(p1, p2, p3, p4, a), MathHelper::CatmullRom(0.0f, 10.0f, 4.0f, -1.0f, a),
          MathHelper::CatmullRom(1.0f, -2.0f, 8.0f, 3.0f, a), MathHelper::CatmullRom(-3.0f, 0.5f, 2.0f, 6.0f, a),
          MathHelper::CatmullRom(2.0f, 2.0f, -6.0f, 0.25f, a));
    check("Hermite", Vec4::Hermite(p1, p2, p3, p4, a), MathHelper::Hermite(0.0f, 10.0f, 4.0f, -1.0f, a),
          MathHelper::Hermite(1.0f, -2.0f, 8.0f, 3.0f, a), MathHelper::Hermite(-3.0f, 0.5f, 2.0f, 6.0f, a),
          MathHelper::Hermite(2.0f, 2.0f, -6.0f, 0.25f, a));
    // The y component has min 1 above max -2, and the result is 1, consistent with capping at max
    // and then raising to min. NaN in w passes through both.
    check("Clamp", Vec4::Clamp(Vec4(5.0f, -7.0f, 0.25f, fnan), p1, p2), 5, 1, 0.25f, fnan);
    check("Clamp, min wins", Vec4::Clamp(Vec4(5.0f), Vec4(10.0f), Vec4::Zero()), 10, 10, 10, 10);
    // Max gives NaN in z though only the first argument holds it, and w compares 0 and -0 as equal
    // and takes the second, -0. Min mirrors this: NaN only in the second z still gives NaN, and w
    // takes the second, +0.
    check("Max", Vec4::Max(Vec4(1.0f, 5.0f, fnan, 0.0f), Vec4(2.0f, 3.0f, 0.0f, -0.0f)), 2, 5, fnan, -0.0f);
    check("Min", Vec4::Min(Vec4(1.0f, 5.0f, 0.0f, -0.0f), Vec4(2.0f, 3.0f, fnan, 0.0f)), 1, 3, fnan, 0.0f);
    // Hermite at 0 gives p1 and at 1 gives p3, w included.
    check("Hermite at 0", Vec4::Hermite(p1, p2, p3, p4, 0.0f), 0, 1, -3, 2);
    check("Hermite at 1", Vec4::Hermite(p1, p2, p3, p4, 1.0f), 4, 8, 2, -6);

    Vec4 r = p1;
    Vec4::Lerp(r, p2, 0.5f, r);
    // Halfway from p1 to p2, with p1 aliased as the output.
    check("Lerp result", r, 5, -0.5f, -1.25f, 2);
    r = p2;
    Vec4::SmoothStep(p1, r, 1.0f, r);
    check("SmoothStep result", r, 10, -2, 0.5f, 2);
    r = p3;
    Vec4::Barycentric(p1, p2, r, 0.0f, 1.0f, r);
    check("Barycentric result", r, 4, 8, 2, -6);
    r = p4;
    Vec4::CatmullRom(p1, p2, p3, r, 1.0f, r);
    check("CatmullRom result", r, 4, 8, 2, -6);
    r = p1;
    Vec4::Hermite(r, p2, p3, p4, 1.0f, r);
    check("Hermite result", r, 4, 8, 2, -6);
    r = Vec4(5.0f);
    Vec4::Clamp(r, Vec4(10.0f), Vec4::Zero(), r);
    check("Clamp result", r, 10, 10, 10, 10);
    r = Vec4(1.0f, 5.0f, 7.0f, 0.0f);
    Vec4::Max(r, Vec4(2.0f, 3.0f, 9.0f, -1.0f), r);
    // Max((1,5,7,0), (2,3,9,-1)) = (2,5,9,0), written over the first input.
    check("Max result", r, 2, 5, 9, 0);
    r = Vec4(1.0f, 5.0f, 7.0f, 0.0f);
    Vec4::Min(r, Vec4(2.0f, 3.0f, 9.0f, -1.0f), r);
    check("Min result", r, 1, 3, 7, -1);
}

TEST(Vec4, EqualityComparesComponentsAsFloats) {
    const Vec4 a(1.0f, 2.0f, 3.0f, 4.0f);
    EXPECT_TRUE(a == Vec4(1.0f, 2.0f, 3.0f, 4.0f));
    EXPECT_FALSE(a != Vec4(1.0f, 2.0f, 3.0f, 4.0f));
    // Each vector differs from a in exactly one component, so all four take part in the
    // comparison.
    for (const Vec4 b : {Vec4(0.0f, 2.0f, 3.0f, 4.0f), Vec4(1.0f, 0.0f, 3.0f, 4.0f), Vec4(1.0f, 2.0f, 0.0f, 4.0f),
                         Vec4(1.0f, 2.0f, 3.0f, 0.0f)}) {
        EXPECT_FALSE(a == b);
        EXPECT_TRUE(a != b);
        EXPECT_FALSE(a.Equals(b));
    }
    const Vec4 n(1.0f, 2.0f, 3.0f, fnan);
    EXPECT_FALSE(n == n);
    EXPECT_TRUE(n != n);
    EXPECT_FALSE(n.Equals(n));

    EXPECT_TRUE(a.Equals(std::any(Vec4(1.0f, 2.0f, 3.0f, 4.0f))));
    // Equals on std::any also compares as floats, so negated zero is equal.
    EXPECT_TRUE(Vec4::Zero().Equals(std::any(-Vec4::Zero())));
    EXPECT_FALSE(a.Equals(std::any(Vec4(1.0f, 2.0f, 3.0f, 5.0f))));
    EXPECT_FALSE(Vec4(1.0f, 2.0f, 3.0f, 0.0f).Equals(std::any(Vec3(1.0f, 2.0f, 3.0f))));
    // A string, even one spelling a's components, is not equal; only a held Vec4 can be.
    EXPECT_FALSE(a.Equals(std::any(std::string("{X:1 Y:2 Z:3 W:4}"))));
    EXPECT_FALSE(a.Equals(std::any()));
}

TEST(Vec4, HashTruncatesTheFloatSumStartingWithW) {
    struct Case {
        Vec4 v;
        int32_t hash;
    };
    // The hash is the float sum w + x + y + z truncated toward zero, with NaN and out-of-range
    // sums giving the smallest int. For example, 4 + 1 + 2 + 3 = 10, 0.5 + 0.4 = 0.9 gives 0, -1.5
    // gives -1, and -3e9 is below int32.
    const Case cases[] = {
        {Vec4(1.0f, 2.0f, 3.0f, 4.0f), 10},
        {Vec4(0.5f, 0.4f, 0.0f, 0.0f), 0},
        {Vec4(-1.5f, 0.0f, 0.0f, 0.0f), -1},
        {Vec4(0.0f, 0.0f, 0.0f, fnan), kIntMin},
        {Vec4(3e9f, 0.0f, 0.0f, 0.0f), kIntMin},
        {Vec4(0.0f, 0.0f, 0.0f, -3e9f), kIntMin},
        {Vec4(-0.0f, -0.0f, 0.0f, 0.0f), 0},
        // w + x = 1e8 + 4 rounds back to 1e8, and so does adding y.
        {Vec4(4.0f, 4.0f, 0.0f, 1e8f), 100000000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.hash, c.v.GetHashCode()) << c.v.x << " " << c.v.y << " " << c.v.z << " " << c.v.w;
    }
    // -0 and +0 sum to zero either way, so Zero and its negation hash alike, as they compare
    // equal.
    EXPECT_EQ(Vec4::Zero().GetHashCode(), (-Vec4::Zero()).GetHashCode());
}

TEST(Vec4, TextUsesUpperCaseLettersAndTheLocaleSeparator) {
    {
        ScopedDecimalSeparator point('.');
        // Upper-case letters, as in Vec3.
        EXPECT_EQ("{X:0 Y:0 Z:0 W:1}", Vec4::UnitW().ToString());
        EXPECT_EQ("{X:1 Y:2.5 Z:-3 W:0}", Vec4(1.0f, 2.5f, -3.0f, 0.0f).ToString());
        // 1234567 has 7 digits and prints in full, while 1e-5 goes to exponent form.
        EXPECT_EQ("{X:NaN Y:-Infinity Z:1E-05 W:1234567}", Vec4(fnan, -finf, 1e-5f, 1234567.0f).ToString());
    }
    {
        ScopedDecimalSeparator comma(',');
        // Under ',' both 2.5 and 0.125 take a comma.
        EXPECT_EQ("{X:1 Y:2,5 Z:-3 W:0,125}", Vec4(1.0f, 2.5f, -3.0f, 0.125f).ToString());
    }
}

}  // namespace
