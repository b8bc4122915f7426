// The table of Color's swizzle accessors over r g b a, walked by
// ColorSwizzleTests.cpp.

#include "colour/Color.h"
#include "tests/math/SwizzleWalk.h"

SwizzleTable<Color, Color> ColorRgbaSwizzles() {
    using T = Color;
    static const SwizzleEntry<T, Vec2> two[] = {SWZ_WORDS4_2(SWZ_ENTRY, , r, g, b, a)};
    static const SwizzleEntry<T, Vec3> three[] = {SWZ_WORDS4_3(SWZ_ENTRY, , r, g, b, a)};
    static const SwizzleEntry<T, Color> four[] = {SWZ_WORDS4_4(SWZ_ENTRY, , r, g, b, a)};
    return {{}, two, three, four};
}
