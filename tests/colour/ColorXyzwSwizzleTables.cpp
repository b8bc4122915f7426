// The table of Color's swizzle accessors over x y z w, walked by
// ColorSwizzleTests.cpp.

#include "colour/Color.h"
#include "tests/math/SwizzleWalk.h"

SwizzleTable<Color, Color> ColorXyzwSwizzles() {
    using T = Color;
    static const SwizzleEntry<T, Vec2> two[] = {SWZ_WORDS4_2(SWZ_ENTRY, , x, y, z, w)};
    static const SwizzleEntry<T, Vec3> three[] = {SWZ_WORDS4_3(SWZ_ENTRY, , x, y, z, w)};
    static const SwizzleEntry<T, Color> four[] = {SWZ_WORDS4_4(SWZ_ENTRY, , x, y, z, w)};
    return {{}, two, three, four};
}
