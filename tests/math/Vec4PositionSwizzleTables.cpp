// The tables of Vec4's swizzle accessors over x y z w, walked by
// VectorSwizzleTests.cpp.

#include "tests/math/SwizzleWalk.h"

SwizzleTable<Vec4> Vec4PositionSwizzles() {
    using T = Vec4;
    static const SwizzleEntry<T, Vec2> two[] = {SWZ_WORDS4_2(SWZ_ENTRY, , x, y, z, w)};
    static const SwizzleEntry<T, Vec3> three[] = {SWZ_WORDS4_3(SWZ_ENTRY, , x, y, z, w)};
    static const SwizzleEntry<T, Vec4> four[] = {SWZ_WORDS4_4(SWZ_ENTRY, , x, y, z, w)};
    return {{}, two, three, four};
}
