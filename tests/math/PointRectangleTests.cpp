/*
 * Checks integer Point arithmetic, which wraps on overflow, its distance and the distance score
 * built on it. It also checks float Rectangle geometry: size normalisation in constructors,
 * setters that leave sizes negative, containment, scaling, equality, clipping and text. RectIs
 * compares a rectangle's four values by bit pattern, so signed zeros and NaN are told apart, and
 * it prints the rectangle on failure. Static asserts check that several of these operations work
 * in constant expressions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

#include "math/Errors.h"
#include "math/Math.h"
#include "math/Point.h"
#include "math/Rectangle.h"
#include "math/Vec2.h"
#include "tests/math/LocaleGuard.h"
#include "tests/support/Bits.h"

namespace {

constexpr float fnan = std::numeric_limits<float>::quiet_NaN();
// Written as a subtraction because the literal 2147483648 does not fit in int, so negating it
// would not give an int-typed constant.
constexpr int32_t kMin = -2147483647 - 1;
constexpr int32_t kMax = 2147483647;

static_assert(Point::Zero == Point(0, 0));
static_assert(Point() == Point::Zero);
// A constant expression rejects signed overflow, so this passing shows that the wrapping add
// avoids it.
static_assert(Point(kMax, kMin) + Point(1, -1) == Point(kMin, kMax));
// Negative width −4 at x 10 becomes x 6, width 4.
static_assert(Rectangle(10.0f, 10.0f, -4.0f, 6.0f).offset.x == 6.0f);
static_assert(Rectangle::Default.size.y == 0.0f);
// Zero and Default are read-only static values, not functions.
static_assert(std::is_same_v<decltype(&Point::Zero), const Point*>);
static_assert(std::is_same_v<decltype(&Rectangle::Default), const Rectangle*>);

// (x, y, width, height) compared bit for bit.
::testing::AssertionResult RectIs(const Rectangle& r, float x, float y, float w, float h) {
    if (Bits(r.get_x()) == Bits(x) && Bits(r.get_y()) == Bits(y) && Bits(r.get_width()) == Bits(w) &&
        Bits(r.get_height()) == Bits(h))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << r.ToString() << ", expected {x:" << x << " y:" << y
                                         << " width:" << w << " height:" << h << "}";
}

TEST(Point, ArithmeticWraps) {
    EXPECT_EQ(Point(4, -2), Point(1, 2) + Point(3, -4));
    EXPECT_EQ(Point(-2, 6), Point(1, 2) - Point(3, -4));
    EXPECT_EQ(Point(3, -8), Point(1, 2) * Point(3, -4));
    EXPECT_EQ(Point(-1, 2), -Point(1, -2));
    EXPECT_EQ(Point(kMin, kMax), Point(kMax, kMin) + Point(1, -1));
    EXPECT_EQ(Point(kMax, kMin), Point(kMin, kMax) - Point(1, -1));
    // −kMin wraps back to kMin.
    EXPECT_EQ(Point(kMin, 0), -Point(kMin, 0));
    // kMax × 2 wraps to −2, and 65536 × 65536 is 2^32, which wraps to 0.
    EXPECT_EQ(Point(-2, 0), Point(kMax, 65536) * Point(2, 65536));
    EXPECT_TRUE(Point(1, 2) != Point(1, 3));
    EXPECT_FALSE(Point(1, 2) != Point(1, 2));
}

TEST(Point, DistAndDistScore) {
    // The distance is the sum of absolute coordinate differences: 3 + 4 = 7.
    EXPECT_EQ(7, Point::Dist(Point(0, 0), Point(3, -4)));
    EXPECT_EQ(kMax, Point::Dist(Point(kMax, 0), Point(0, 0)));
    // the final sum wraps
    EXPECT_EQ(kMin + 1, Point::Dist(Point(kMax, 2), Point(0, 0)));
    // a wrapped difference of -2147483648 has no absolute value
    EXPECT_THROW(Point::Dist(Point(kMin, 0), Point(0, 0)), OverflowError);
    // kMax − (−1) wraps to kMin, so this fails the same way as the case above.
    EXPECT_THROW(Point::Dist(Point(0, kMax), Point(0, -1)), OverflowError);

    // Distance 7 out of 10, scaled to range 100, gives 70. Inverted, (1 − 0.7) × 100 rounds to
    // 30.000002 in float.
    EXPECT_BITS(70.0f, Point::DistScore(Point(0, 0), Point(3, 4), 10, 100, false));
    EXPECT_BITS(30.000002f, Point::DistScore(Point(0, 0), Point(3, 4), 10, 100, true));
    // Distance 20 exceeds 10, so the score is held at the range, 100, and inverted it is 0.
    EXPECT_BITS(100.0f, Point::DistScore(Point(0, 0), Point(20, 0), 10, 100, false));
    EXPECT_BITS(100.0f, Point::DistScore(20.0f, 10, 100, false));
    EXPECT_BITS(0.0f, Point::DistScore(20.0f, 10, 100, true));
    EXPECT_BITS(70.0f, Point::DistScore(7.0f, 10, 100, false));
    EXPECT_BITS(-50.0f, Point::DistScore(-5.0f, 10, 100, false));  // not limited from below
    // Distance 0 over a maximum of 0 gives 0/0, hence NaN.
    EXPECT_TRUE(std::isnan(Point::DistScore(Point(1, 1), Point(1, 1), 0, 100, false)));
    EXPECT_TRUE(std::isnan(Point::DistScore(fnan, 10, 100, false)));
    // defaults: range 1, not inverted
    EXPECT_BITS(0.5f, Point::DistScore(5.0f, 10));
    EXPECT_BITS(0.7f, Point::DistScore(Point(0, 0), Point(3, 4), 10));
}

TEST(Point, TextUsesTheLocaleNegativeSign) {
    EXPECT_EQ("x: 3 y: -4", Point(3, -4).ToString());
    EXPECT_EQ("x: -2147483648 y: 2147483647", Point(kMin, kMax).ToString());
    EXPECT_EQ("x: 0 y: 0", Point::Zero.ToString());
}

TEST(Rectangle, ConstructorsNormaliseTheSize) {
    // A negative size moves the origin and flips the sign: x 10 with width −4 becomes x 6 with
    // width 4, and y 10 with height −6 becomes y 4 with height 6.
    EXPECT_TRUE(RectIs(Rectangle(10.0f, 10.0f, -4.0f, 6.0f), 6, 10, 4, 6));
    EXPECT_TRUE(RectIs(Rectangle(10.0f, 10.0f, 4.0f, -6.0f), 10, 4, 4, 6));
    // The two-corner form takes the smaller coordinates as the origin and the differences as the
    // size: (5,1) and (2,3) give x 2, y 1, width 3, height 2.
    EXPECT_TRUE(RectIs(Rectangle(Vec2(5.0f, 1.0f), Vec2(2.0f, 3.0f)), 2, 1, 3, 2));
    EXPECT_TRUE(RectIs(Rectangle(Vec2(1.0f, 5.0f), Vec2(3.0f, 2.0f)), 1, 2, 2, 3));
    EXPECT_TRUE(RectIs(Rectangle::Default, 0, 0, 0, 0));
    EXPECT_TRUE(RectIs(Rectangle(), 0, 0, 0, 0));
    const Rectangle nanSize(1.0f, 2.0f, fnan, 3.0f);  // NaN is not negative
    EXPECT_BITS(1.0f, nanSize.get_x());
    EXPECT_TRUE(std::isnan(nanSize.get_width()));
}

TEST(Rectangle, EdgeAndCornerSettersNeverNormalise) {
    Rectangle r(0.0f, 0.0f, 10.0f, 10.0f);
    // Moving the left edge keeps the right edge at 10, so x is 20 and width is 10 − 20 = −10.
    r.set_left(20.0f);
    EXPECT_TRUE(RectIs(r, 20, 0, -10, 10));
    EXPECT_BITS(10.0f, r.get_right());

    r = Rectangle(0.0f, 0.0f, 10.0f, 10.0f);
    // The top edge at 4 keeps the bottom at 10, so height is 6. Then right −5 gives width −5 − 0,
    // and bottom 1 gives height 1 − 4 = −3.
    r.set_top(4.0f);
    EXPECT_TRUE(RectIs(r, 0, 4, 10, 6));
    r.set_right(-5.0f);
    EXPECT_TRUE(RectIs(r, 0, 4, -5, 6));
    r.set_bottom(1.0f);
    EXPECT_TRUE(RectIs(r, 0, 4, -5, -3));

    r = Rectangle(0.0f, 0.0f, 10.0f, 10.0f);
    // A corner setter moves two edges and keeps the other two: top-left (2,3) leaves width 10 − 2
    // = 8 and height 10 − 3 = 7.
    r.set_tl(Vec2(2.0f, 3.0f));
    EXPECT_TRUE(RectIs(r, 2, 3, 8, 7));
    r.set_br(Vec2(1.0f, 1.0f));
    EXPECT_TRUE(RectIs(r, 2, 3, -1, -2));
    r = Rectangle(0.0f, 0.0f, 10.0f, 10.0f);
    // Top-right (4,12) sets y to 12 and width to 4, leaving height 10 − 12 = −2.
    r.set_tr(Vec2(4.0f, 12.0f));
    EXPECT_TRUE(RectIs(r, 0, 12, 4, -2));
    r = Rectangle(0.0f, 0.0f, 10.0f, 10.0f);
    r.set_bl(Vec2(11.0f, 5.0f));
    EXPECT_TRUE(RectIs(r, 11, 0, -1, 5));

    r = Rectangle(1.0f, 2.0f, 3.0f, 4.0f);
    // Position and size setters each change one value and keep negative sizes.
    r.set_x(5.0f);
    r.set_y(6.0f);
    EXPECT_TRUE(RectIs(r, 5, 6, 3, 4));
    r.set_width(-1.0f);
    r.set_height(-2.0f);
    EXPECT_TRUE(RectIs(r, 5, 6, -1, -2));

    const Rectangle s(1.0f, 2.0f, 3.0f, 4.0f);
    EXPECT_EQ(Vec2(1.0f, 2.0f), s.get_tl());
    EXPECT_EQ(Vec2(4.0f, 2.0f), s.get_tr());
    EXPECT_EQ(Vec2(1.0f, 6.0f), s.get_bl());
    EXPECT_EQ(Vec2(4.0f, 6.0f), s.get_br());
    // The centre is the origin plus half the size: (1 + 1.5, 2 + 2).
    EXPECT_BITS(2.5f, s.get_center().x);
    EXPECT_BITS(4.0f, s.get_center().y);
}

TEST(Rectangle, OffsetGoesThroughTheConstructor) {
    Rectangle r(0.0f, 0.0f, 10.0f, 10.0f);
    r.set_width(-4.0f);
    // The moved origin (1,1) with width −4 goes through the normalising constructor, giving x −3
    // and width 4.
    const Rectangle moved = r.Offset(Vec2(1.0f, 1.0f));
    EXPECT_TRUE(RectIs(moved, -3, 1, 4, 10));
    EXPECT_TRUE(RectIs(r, 0, 0, -4, 10));  // unchanged
    EXPECT_TRUE(RectIs(r + Vec2(1.0f, 1.0f), -3, 1, 4, 10));
}

TEST(Rectangle, ContainsCountsAllEdges) {
    // Edges are inclusive: x spans 1 to 4 and y spans 2 to 6, and nextafter puts each outside case
    // one float step past an edge.
    const Rectangle r(1.0f, 2.0f, 3.0f, 4.0f);
    const struct {
        Vec2 p;
        bool inside;
    } cases[] = {
        {{1.0f, 2.0f}, true},   {{4.0f, 6.0f}, true},   {{4.0f, 2.0f}, true},   {{1.0f, 6.0f}, true},
        {{2.5f, 4.0f}, true},   {{std::nextafter(1.0f, 0.0f), 3.0f}, false},
        {{2.0f, std::nextafter(2.0f, 0.0f)}, false},     {{std::nextafter(4.0f, 5.0f), 3.0f}, false},
        {{2.0f, std::nextafter(6.0f, 7.0f)}, false},     {{fnan, 3.0f}, true},  // NaN x passes tests 1 and 3
        {{2.0f, fnan}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.inside, r.Contains(c.p)) << c.p.ToString();
    // A NaN in the rectangle behaves like a NaN in the point: a NaN y fails and a NaN x passes.
    EXPECT_FALSE(Rectangle(1.0f, fnan, 3.0f, 4.0f).Contains(Vec2(2.0f, 3.0f)));
    EXPECT_TRUE(Rectangle(fnan, 2.0f, 3.0f, 4.0f).Contains(Vec2(2.0f, 3.0f)));
}

TEST(Rectangle, ScalingAndEquality) {
    const Rectangle r(1.0f, 2.0f, 10.0f, 4.0f);
    // Scaling multiplies the origin and the size alike.
    EXPECT_TRUE(RectIs(r * 2.0f, 2, 4, 20, 8));
    EXPECT_TRUE(RectIs(r * -1.0f, -1, -2, -10, -4));  // not normalised
    // A Vec2 scales x and width by 2, and y and height by 3.
    EXPECT_TRUE(RectIs(r * Vec2(2.0f, 3.0f), 2, 6, 20, 12));
    // Division multiplies by the float reciprocal of 3, so each expected value below is built the
    // same way.
    const Rectangle third = r / 3.0f;
    EXPECT_BITS(3.3333335f, third.get_width());  // times the reciprocal, not 3.3333333
    EXPECT_TRUE(RectIs(third, 1.0f * (1.0f / 3.0f), 2.0f * (1.0f / 3.0f), 10.0f * (1.0f / 3.0f), 4.0f * (1.0f / 3.0f)));

    EXPECT_TRUE(r == Rectangle(1.0f, 2.0f, 10.0f, 4.0f));
    EXPECT_FALSE(r != Rectangle(1.0f, 2.0f, 10.0f, 4.0f));
    // Values compare numerically, so 0 and −0 are equal, while a NaN makes a rectangle unequal to
    // itself.
    EXPECT_TRUE(Rectangle(0.0f, 0.0f, 1.0f, 1.0f) == Rectangle(-0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_TRUE(r != Rectangle(1.0f, 2.0f, 10.0f, 5.0f));
    const Rectangle withNaN(fnan, 0.0f, 1.0f, 1.0f);
    EXPECT_FALSE(withNaN == withNaN);
    EXPECT_TRUE(withNaN != withNaN);
}

TEST(Rectangle, ClipRectangle) {
    const struct {
        Rectangle r, clipTo;
        float x, y, w, h;
    } cases[] = {
        {{100, 10, 30, 30}, {0, 0, 60, 60}, 30, 10, 30, 30},      // moved in, not cut
        {{50, 50, 30, 30}, {0, 0, 60, 60}, 50, 50, 10, 10},       // cut
        {{-10, 0, 20, 20}, {-50, -50, 100, 100}, 0, 0, 20, 20},   // never negative
        {{0, 100, 10, 80}, {0, 0, 60, 60}, 0, 0, 10, 60},         // moved to -20, then to the top, then cut
        {{5, 5, 10, 10}, {20, 20, 10, 10}, 20, 20, 10, 10},       // moved to the left and top edges
        {{5, 5, 100, 10}, {20, 20, 10, 10}, 20, 20, 10, 10},      // moved, then cut
        {{70, 0, 10, 10}, {-50, -50, 10, 10}, 0, 0, 0, 0},        // clip area wholly negative: size 0
    };
    for (const auto& c : cases) {
        // In the first case x 100 lies past the clip area's right edge 60, so the expected x is 60
        // − 30 = 30 with the width kept. In the second case x 50 starts inside, so only the width
        // is cut, to 60 − 50 = 10.
        EXPECT_TRUE(RectIs(Math::ClipRectangle(c.r, c.clipTo), c.x, c.y, c.w, c.h))
            << c.r.ToString() << " into " << c.clipTo.ToString();
    }
    // a NaN makes its steps do nothing
    const Rectangle nanX = Math::ClipRectangle(Rectangle(fnan, 10.0f, 5.0f, 5.0f), Rectangle(0.0f, 0.0f, 60.0f, 60.0f));
    EXPECT_TRUE(std::isnan(nanX.get_x()));
    EXPECT_BITS(5.0f, nanX.get_width());
}

TEST(Rectangle, TextUnderPointAndCommaLocales) {
    EXPECT_EQ("{x:0 y:0 width:0 height:0}", Rectangle::Default.ToString());
    EXPECT_EQ("{x:1.5 y:-2 width:3 height:4}", Rectangle(1.5f, -2.0f, 3.0f, 4.0f).ToString());
    {
        // ScopedDecimalSeparator switches the decimal separator to a comma until this block ends,
        // and the last check shows that the point returns afterwards.
        ScopedDecimalSeparator comma(',');
        EXPECT_EQ("{x:1,5 y:-2 width:3 height:4}", Rectangle(1.5f, -2.0f, 3.0f, 4.0f).ToString());
        EXPECT_EQ("x: 3 y: -4", Point(3, -4).ToString());
    }
    EXPECT_EQ("{x:1.5 y:-2 width:3 height:4}", Rectangle(1.5f, -2.0f, 3.0f, 4.0f).ToString());
}

}  // namespace
