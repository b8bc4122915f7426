// Swizzle accessors of Color: every word walked and checked by index
// arithmetic, the names that must not exist, and worked examples.

#include <array>
#include <bit>
#include <limits>
#include <type_traits>

#include "colour/Color.h"
#include "tests/math/SwizzleWalk.h"

// Comps and FromComps map a Color to four floats and back, with index 0 for r through 3 for a; the
// std::type_identity tag picks the FromComps overload by its result type.
inline std::array<float, 4> Comps(const Color& c) { return {c.r, c.g, c.b, c.a}; }
inline Color FromComps(std::type_identity<Color>, std::array<float, 4> v) {
    Color c;
    c.r = v[0];
    c.g = v[1];
    c.b = v[2];
    c.a = v[3];
    return c;
}

// In their own files, so that the compiler handles the two halves of the
// 1,344 accessors side by side.
SwizzleTable<Color, Color> ColorRgbaSwizzles();
SwizzleTable<Color, Color> ColorXyzwSwizzles();

namespace {

TEST(ColorSwizzles, EveryWord) {
    SwizzleWalk<Color, Color> walk;
    // Both halves feed one walk, and only after that is the total checked.
    walk.Walk(ColorRgbaSwizzles());
    walk.Walk(ColorXyzwSwizzles());
    // 1344 = two alphabets, rgba and xyzw, each with 16 + 64 + 256 words of two to four letters,
    // and each word with a getter and a setter.
    walk.ExpectEveryWord(false, 1344);
}

// No single-letter properties, no x y z w members, no mixed or long words,
// and four-letter words are Color.
SWZ_PROBE(get_rgba)
SWZ_PROBE(get_r)
SWZ_PROBE(set_r)
SWZ_PROBE(get_a)
SWZ_PROBE(get_x)
SWZ_PROBE(set_w)
SWZ_PROBE(x)
SWZ_PROBE(w)
SWZ_PROBE(get_rgbw)
SWZ_PROBE(set_xg)
SWZ_PROBE(get_rgbar)
SWZ_PROBE(get_xyzwx)

static_assert(Has_get_rgba<Color> && Has_x<Vec4>, "the probes see members");
static_assert(!Has_get_r<Color> && !Has_set_r<Color> && !Has_get_a<Color> && !Has_get_x<Color> && !Has_set_w<Color>);
static_assert(!Has_x<Color> && !Has_w<Color>);
static_assert(!Has_get_rgbw<Color> && !Has_set_xg<Color> && !Has_get_rgbar<Color> && !Has_get_xyzwx<Color>);
// Three-letter words return Vec3 and two-letter words Vec2.
static_assert(std::is_same_v<decltype(Color().get_wzyx()), Color> && std::is_same_v<decltype(Color().get_rgb()), Vec3> &&
              std::is_same_v<decltype(Color().get_ab()), Vec2>);

// The Expect overloads check each component in order with EXPECT_BITS, which the NaN and -0 cases
// below depend on.
void Expect(const std::array<float, 2>& e, Vec2 v) {
    EXPECT_BITS(e[0], v.x);
    EXPECT_BITS(e[1], v.y);
}
void Expect(const std::array<float, 3>& e, Vec3 v) {
    EXPECT_BITS(e[0], v.x);
    EXPECT_BITS(e[1], v.y);
    EXPECT_BITS(e[2], v.z);
}
void Expect(const std::array<float, 4>& e, Color c) {
    EXPECT_BITS(e[0], c.r);
    EXPECT_BITS(e[1], c.g);
    EXPECT_BITS(e[2], c.b);
    EXPECT_BITS(e[3], c.a);
}

// Four distinct channel values, so every reordering gives a different result.
const Color kStart(0.1f, 0.2f, 0.3f, 0.4f);

TEST(ColorSwizzles, Getters) {
    const Color c = kStart;
    Expect({0.1f, 0.2f}, c.get_rg());
    Expect({0.2f, 0.1f}, c.get_gr());
    Expect({0.4f, 0.4f}, c.get_aa());
    Expect({0.4f, 0.4f}, c.get_ww());
    Expect({0.3f, 0.2f, 0.1f}, c.get_bgr());
    Expect({0.3f, 0.1f, 0.2f}, c.get_zxy());
    Expect({0.1f, 0.2f, 0.3f, 0.4f}, c.get_rgba());
    Expect({0.1f, 0.2f, 0.3f, 0.4f}, c.get_xyzw());
    Expect({0.4f, 0.3f, 0.2f, 0.1f}, c.get_abgr());
    Expect({0.4f, 0.3f, 0.2f, 0.1f}, c.get_wzyx());
    Expect({0.2f, 0.3f, 0.4f, 0.1f}, c.get_gbar());
    Expect({0.1f, 0.1f, 0.1f, 0.1f}, c.get_xxxx());
    Expect({0.1f, 0.2f, 0.3f, 0.4f}, c);

    // Nothing is clamped.
    Expect({1.5f, -0.25f}, Color(1.5f, -0.25f, 0.3f, 0.4f).get_rg());

    // Every getter that reads a must hand back this NaN unchanged, however many times the word
    // repeats the letter.
    const float nan = std::bit_cast<float>(0xffc0'0042u);
    const Color n(0.1f, 0.2f, 0.3f, nan);
    Expect({nan, nan}, n.get_aa());
    Expect({nan, nan, nan}, n.get_aaa());
    Expect({nan, nan, nan, nan}, n.get_aaaa());
}

TEST(ColorSwizzles, Setters) {
    struct Case {
        const char* name;
        void (*write)(Color&);
        std::array<float, 4> expected;
    };
    // Repeated letters write in order, so the last write wins: rrg writes r = 1, then r = 2, then
    // g = 3, giving r 2 and g 3; gaga ends with g 3 and a 4.
    const Case cases[] = {
        {"rg", [](Color& c) { c.set_rg(Vec2(1, 2)); }, {1, 2, 0.3f, 0.4f}},
        {"gr", [](Color& c) { c.set_gr(Vec2(1, 2)); }, {2, 1, 0.3f, 0.4f}},
        {"rr", [](Color& c) { c.set_rr(Vec2(1, 2)); }, {2, 0.2f, 0.3f, 0.4f}},
        {"xx", [](Color& c) { c.set_xx(Vec2(1, 2)); }, {2, 0.2f, 0.3f, 0.4f}},
        {"xy unclamped", [](Color& c) { c.set_xy(Vec2(-5, 300)); }, {-5, 300, 0.3f, 0.4f}},
        {"rrg", [](Color& c) { c.set_rrg(Vec3(1, 2, 3)); }, {2, 3, 0.3f, 0.4f}},
        {"bgr", [](Color& c) { c.set_bgr(Vec3(1, 2, 3)); }, {3, 2, 1, 0.4f}},
        {"www", [](Color& c) { c.set_www(Vec3(1, 2, 3)); }, {0.1f, 0.2f, 0.3f, 3}},
        {"wzw", [](Color& c) { c.set_wzw(Vec3(1, 2, 3)); }, {0.1f, 0.2f, 2, 3}},
        {"rgba", [](Color& c) { c.set_rgba(Color(1.0f, 2.0f, 3.0f, 4.0f)); }, {1, 2, 3, 4}},
        {"xyzw", [](Color& c) { c.set_xyzw(Color(1.0f, 2.0f, 3.0f, 4.0f)); }, {1, 2, 3, 4}},
        {"abgr", [](Color& c) { c.set_abgr(Color(1.0f, 2.0f, 3.0f, 4.0f)); }, {4, 3, 2, 1}},
        {"wzyx", [](Color& c) { c.set_wzyx(Color(1.0f, 2.0f, 3.0f, 4.0f)); }, {4, 3, 2, 1}},
        {"gaga", [](Color& c) { c.set_gaga(Color(1.0f, 2.0f, 3.0f, 4.0f)); }, {0.1f, 3, 0.3f, 4}},
        {"xxxx", [](Color& c) { c.set_xxxx(Color(1.0f, 2.0f, 3.0f, 4.0f)); }, {4, 0.2f, 0.3f, 0.4f}},
        {"zwzw", [](Color& c) { c.set_zwzw(Color(1.0f, 2.0f, 3.0f, 4.0f)); }, {0.1f, 0.2f, 3, 4}},
        {"abgr from itself", [](Color& c) { c.set_abgr(c); }, {0.4f, 0.3f, 0.2f, 0.1f}},
        {"wxyz from itself", [](Color& c) { c.set_wxyz(c); }, {0.2f, 0.3f, 0.4f, 0.1f}},
        {"rgba from itself", [](Color& c) { c.set_rgba(c); }, {0.1f, 0.2f, 0.3f, 0.4f}},
        {"gr from rg", [](Color& c) { c.set_gr(c.get_rg()); }, {0.2f, 0.1f, 0.3f, 0.4f}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Color c = kStart;
        // Each case writes a fresh copy of kStart. The from-itself cases expect the source to be
        // read whole first. So abgr from itself gives 0.4, 0.3, 0.2, 0.1, whereas writing in place
        // would read b and a after they were overwritten.
        test.write(c);
        Expect(test.expected, c);
    }

    // Special values are stored bit for bit; unnamed channels keep a NaN.
    const float nan = std::bit_cast<float>(0x7fc0'1234u);
    const float inf = std::numeric_limits<float>::infinity();
    Color c(nan, 0.2f, 0.3f, 0.4f);
    // a takes -0 and b takes the NaN, with their bits intact.
    c.set_ab(Vec2(-0.0f, nan));
    // g is written twice and ends as infinity; r, which is never named, keeps its NaN.
    c.set_gg(Vec2(1.0f, inf));
    Expect({nan, inf, nan, -0.0f}, c);
}

}  // namespace
