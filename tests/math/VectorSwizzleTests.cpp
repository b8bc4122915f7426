// Swizzle accessors of Vec2, Vec3 and Vec4: every word walked and checked by
// index arithmetic, the names that must not exist, and worked examples.

#include <array>

#include "tests/math/SwizzleWalk.h"

// In their own files, so that the compiler handles the 1,352 accessors of
// Vec4 in two halves side by side.
SwizzleTable<Vec4> Vec4PositionSwizzles();  // words over x y z w
// Both tables feed one walk in Vec4EveryWord, whose total of 1352 is 4 colour letters plus 16 + 64
// + 256 words in each alphabet, or 676 words, each with a getter and a setter.
SwizzleTable<Vec4> Vec4ColourSwizzles();    // r g b a and the words over them

namespace {

// 20 is 10 words, 2 colour letters plus 4 two-letter words in each alphabet, each with a get and a
// set.
TEST(VectorSwizzles, Vec2EveryWord) {
    using T = Vec2;
    // Single letters come only from r and g, because the probes below show that x and y have no
    // single-letter accessors.
    static const SwizzleEntry<T, float> letters[] = {SWZ_WORDS2_1(SWZ_ENTRY, , r, g)};
    static const SwizzleEntry<T, Vec2> two[] = {SWZ_WORDS2_2(SWZ_ENTRY, , x, y) SWZ_WORDS2_2(SWZ_ENTRY, , r, g)};
    SwizzleWalk<T> walk;
    // The four tables hold words of lengths 1 to 4; the empty ones stand for the lengths Vec2 does
    // not have.
    walk.Walk({letters, two, {}, {}});
    walk.ExpectEveryWord(true, 20);
}

TEST(VectorSwizzles, Vec3EveryWord) {
    using T = Vec3;
    static const SwizzleEntry<T, float> letters[] = {SWZ_WORDS3_1(SWZ_ENTRY, , r, g, b)};
    static const SwizzleEntry<T, Vec2> two[] = {
        SWZ_WORDS3_2(SWZ_ENTRY, , x, y, z) SWZ_WORDS3_2(SWZ_ENTRY, , r, g, b)};
    static const SwizzleEntry<T, Vec3> three[] = {
        SWZ_WORDS3_3(SWZ_ENTRY, , x, y, z) SWZ_WORDS3_3(SWZ_ENTRY, , r, g, b)};
    SwizzleWalk<T> walk;
    walk.Walk({letters, two, three, {}});
    // 150 is 3 letters plus 9 two-letter and 27 three-letter words in each alphabet, 75 words,
    // each with a get and a set.
    walk.ExpectEveryWord(true, 150);
}

TEST(VectorSwizzles, Vec4EveryWord) {
    SwizzleWalk<Vec4> walk;
    walk.Walk(Vec4PositionSwizzles());
    walk.Walk(Vec4ColourSwizzles());
    // Both Walk calls add to the same walk, so the count covers the two tables together.
    walk.ExpectEveryWord(true, 1352);
}

// Names outside the rule: single position letters, letters beyond the type,
// words longer than the type, words mixing the alphabets.
SWZ_PROBE(get_xy)
SWZ_PROBE(set_xyz)
SWZ_PROBE(get_x)
SWZ_PROBE(set_x)
SWZ_PROBE(get_w)
SWZ_PROBE(get_z)
SWZ_PROBE(get_b)
SWZ_PROBE(set_b)
SWZ_PROBE(get_a)
SWZ_PROBE(get_xz)
SWZ_PROBE(set_rb)
SWZ_PROBE(get_xxx)
SWZ_PROBE(get_xw)
SWZ_PROBE(set_ra)
SWZ_PROBE(get_xxxx)
SWZ_PROBE(get_xyzwx)
SWZ_PROBE(set_rgbar)
SWZ_PROBE(get_xg)
SWZ_PROBE(set_rgz)
SWZ_PROBE(get_rgbw)

static_assert(Has_get_xy<Vec2> && Has_set_xyz<Vec3> && Has_get_a<Vec4>, "the probes see members");
// The positive check above shows that the probes can see real members, so these negatives cannot
// pass just because a probe is blind.
static_assert(!Has_get_x<Vec2> && !Has_set_x<Vec3> && !Has_get_x<Vec4> && !Has_get_w<Vec4>);
// z and b name a third component, which Vec2 does not have, whether alone or inside a word.
static_assert(!Has_get_z<Vec2> && !Has_get_b<Vec2> && !Has_set_b<Vec2> && !Has_get_xz<Vec2> && !Has_set_rb<Vec2>);
// Three letters are one more than Vec2 holds, even when each letter is valid.
static_assert(!Has_get_xxx<Vec2> && !Has_set_xyz<Vec2>);
static_assert(!Has_get_a<Vec3> && !Has_get_xw<Vec3> && !Has_set_ra<Vec3> && !Has_get_xxxx<Vec3>);
static_assert(!Has_get_xyzwx<Vec4> && !Has_set_rgbar<Vec4>);
// A word may not mix position and colour letters, even when every index exists.
static_assert(!Has_get_xg<Vec3> && !Has_set_rgz<Vec3> && !Has_get_xg<Vec4> && !Has_get_rgbw<Vec4>);

// Each overload checks the components in order with EXPECT_BITS, so a mismatch names the component
// that differs.
void ExpectVec(const std::array<float, 2>& e, Vec2 v) {
    EXPECT_BITS(e[0], v.x);
    EXPECT_BITS(e[1], v.y);
}
void ExpectVec(const std::array<float, 3>& e, Vec3 v) {
    EXPECT_BITS(e[0], v.x);
    EXPECT_BITS(e[1], v.y);
    EXPECT_BITS(e[2], v.z);
}
void ExpectVec(const std::array<float, 4>& e, Vec4 v) {
    EXPECT_BITS(e[0], v.x);
    EXPECT_BITS(e[1], v.y);
    EXPECT_BITS(e[2], v.z);
    EXPECT_BITS(e[3], v.w);
}

TEST(VectorSwizzles, Vec3WorkedExamples) {
    const Vec3 v(1, 2, 3);
    ExpectVec({3, 2, 1}, v.get_zyx());
    ExpectVec({1, 1, 2}, v.get_xxy());
    ExpectVec({3, 2}, v.get_bg());
    ExpectVec({3, 3, 3}, v.get_zzz());
    // Getters leave the source untouched.
    ExpectVec({1, 2, 3}, v);

    Vec3 t = v;
    t.set_xz(Vec2(7, 8));
    ExpectVec({7, 2, 8}, t);
    t = v;
    // A setter writes its argument's components in order, so a repeated letter keeps the last one:
    // z gets 7 and then 8, giving (1, 2, 8).
    t.set_zz(Vec2(7, 8));
    ExpectVec({1, 2, 8}, t);
    t = v;
    // x gets 7, y gets 8, then x gets 9, giving (9, 8, 3).
    t.set_xyx(Vec3(7, 8, 9));
    ExpectVec({9, 8, 3}, t);
    t = v;
    t.set_rr(Vec2(7, 8));
    ExpectVec({8, 2, 3}, t);
    t = v;
    // get_xy returns (1, 2) before the setter runs, so y becomes 1 and x becomes 2.
    t.set_yx(t.get_xy());
    ExpectVec({2, 1, 3}, t);
    t = v;
    t.set_b(5);
    ExpectVec({1, 2, 5}, t);
    EXPECT_BITS(5.0f, t.z);

    Vec3 a = v, b = v;
    // Colour and position words for the same indices must write alike.
    a.set_bgr(Vec3(4, 5, 6));
    b.set_zyx(Vec3(4, 5, 6));
    ExpectVec({6, 5, 4}, a);
    ExpectVec({6, 5, 4}, b);
}

TEST(VectorSwizzles, Vec2WorkedExamples) {
    Vec2 v(1, 2);
    ExpectVec({2, 1}, v.get_gr());
    // Both components go to x, so 6 wins and y keeps 2.
    v.set_xx(Vec2(5, 6));
    ExpectVec({6, 2}, v);
    v.set_gg(Vec2(7, 8));
    ExpectVec({6, 8}, v);
    // The sign of zero must survive both the setter and the getter.
    v.set_r(-0.0f);
    EXPECT_BITS(-0.0f, v.get_r());
    EXPECT_BITS(-0.0f, v.x);
}

TEST(VectorSwizzles, Vec4Getters) {
    const Vec4 v(1, 2, 3, 4);
    ExpectVec({1, 2, 3, 4}, v.get_xyzw());
    ExpectVec({1, 2, 3, 4}, v.get_rgba());
    ExpectVec({4, 3, 2, 1}, v.get_wzyx());
    ExpectVec({4, 3, 2, 1}, v.get_abgr());
    ExpectVec({1, 1, 1, 1}, v.get_rrrr());
    ExpectVec({1, 1, 1, 1}, v.get_xxxx());
    ExpectVec({3, 4}, v.get_ba());
    ExpectVec({4, 3}, v.get_ab());
    // a, r and g read w, x and y: (4, 1, 2).
    ExpectVec({4, 1, 2}, v.get_arg());
    ExpectVec({1, 1, 4}, v.get_xxw());
    ExpectVec({4, 4, 2, 1}, v.get_aagr());
    ExpectVec({4, 4, 2, 1}, v.get_wwyx());
    EXPECT_EQ(1.0f, v.get_r());
    EXPECT_EQ(2.0f, v.get_g());
    EXPECT_EQ(3.0f, v.get_b());
    EXPECT_EQ(4.0f, v.get_a());

    // The swap must carry this NaN's exact bits, and the sign of -0.0f, through to the result.
    const float nan = std::bit_cast<float>(0x7fc0'0123u);
    const Vec2 swapped = Vec4(-0.0f, nan, 0, 0).get_yx();
    EXPECT_BITS(nan, swapped.x);
    EXPECT_BITS(-0.0f, swapped.y);
}

TEST(VectorSwizzles, Vec4SettersOverColourLetters) {
    const Vec4 start(1, 2, 3, 4);
    struct Case {
        const char* name;
        void (*write)(Vec4&);
        std::array<float, 4> expected;
    };
    const Case cases[] = {
        {"abgr", [](Vec4& v) { v.set_abgr(Vec4(5, 6, 7, 8)); }, {8, 7, 6, 5}},
        {"rgba", [](Vec4& v) { v.set_rgba(Vec4(5, 6, 7, 8)); }, {5, 6, 7, 8}},
        {"aaaa", [](Vec4& v) { v.set_aaaa(Vec4(5, 6, 7, 8)); }, {1, 2, 3, 8}},
        {"rgrg", [](Vec4& v) { v.set_rgrg(Vec4(5, 6, 7, 8)); }, {7, 8, 3, 4}},
        {"rrr", [](Vec4& v) { v.set_rrr(Vec3(5, 6, 7)); }, {7, 2, 3, 4}},
        {"bgr", [](Vec4& v) { v.set_bgr(Vec3(5, 6, 7)); }, {7, 6, 5, 4}},
        {"ga", [](Vec4& v) { v.set_ga(Vec2(5, 6)); }, {1, 5, 3, 6}},
        {"ag", [](Vec4& v) { v.set_ag(Vec2(5, 6)); }, {1, 6, 3, 5}},
        {"rr", [](Vec4& v) { v.set_rr(Vec2(5, 6)); }, {6, 2, 3, 4}},
        {"b", [](Vec4& v) { v.set_b(9); }, {1, 2, 9, 4}},
        {"gr from rg", [](Vec4& v) { v.set_gr(v.get_rg()); }, {2, 1, 3, 4}},
    };
    // Every case starts from a fresh copy of start, so no case depends on another; SCOPED_TRACE
    // names the case that fails.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vec4 v = start;
        c.write(v);
        ExpectVec(c.expected, v);
    }

    Vec4 v = start;
    // The second value wins, so x is 6 and get_rr reads it twice.
    v.set_rr(Vec2(5, 6));
    ExpectVec({6, 6}, v.get_rr());
    v = start;
    // w gets 5, y gets 6, then w gets 7, giving (1, 6, 3, 7), so get_aga reads (7, 6, 7).
    v.set_aga(Vec3(5, 6, 7));
    ExpectVec({7, 6, 7}, v.get_aga());
}

TEST(VectorSwizzles, Vec4SettersOverPositionLetters) {
    const Vec4 start(1, 2, 3, 4);
    struct Case {
        const char* name;
        void (*write)(Vec4&);
        std::array<float, 4> expected;
    };
    // For "wzyx from itself", the expected values hold only if the source is read in full before
    // any write; writing in place would set y from the z just rewritten.
    const Case cases[] = {
        {"xy", [](Vec4& v) { v.set_xy(Vec2(5, 6)); }, {5, 6, 3, 4}},
        {"yx", [](Vec4& v) { v.set_yx(Vec2(5, 6)); }, {6, 5, 3, 4}},
        {"ww", [](Vec4& v) { v.set_ww(Vec2(5, 6)); }, {1, 2, 3, 6}},
        {"xzz", [](Vec4& v) { v.set_xzz(Vec3(5, 6, 7)); }, {5, 2, 7, 4}},
        {"zyx", [](Vec4& v) { v.set_zyx(Vec3(5, 6, 7)); }, {7, 6, 5, 4}},
        {"xyzw", [](Vec4& v) { v.set_xyzw(Vec4(5, 6, 7, 8)); }, {5, 6, 7, 8}},
        {"wzyx", [](Vec4& v) { v.set_wzyx(Vec4(5, 6, 7, 8)); }, {8, 7, 6, 5}},
        {"xxxx", [](Vec4& v) { v.set_xxxx(Vec4(5, 6, 7, 8)); }, {8, 2, 3, 4}},
        {"wwxx", [](Vec4& v) { v.set_wwxx(Vec4(5, 6, 7, 8)); }, {8, 2, 3, 6}},
        {"xyxy", [](Vec4& v) { v.set_xyxy(Vec4(5, 6, 7, 8)); }, {7, 8, 3, 4}},
        {"zzzz", [](Vec4& v) { v.set_zzzz(Vec4(5, 6, 7, 8)); }, {1, 2, 8, 4}},
        {"yx from x, y", [](Vec4& v) { v.set_yx(Vec2(v.x, v.y)); }, {2, 1, 3, 4}},
        {"wzyx from itself", [](Vec4& v) { v.set_wzyx(v); }, {4, 3, 2, 1}},
        {"xyzw from itself", [](Vec4& v) { v.set_xyzw(v); }, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vec4 v = start;
        c.write(v);
        ExpectVec(c.expected, v);
    }
}

}  // namespace
