// The tables of Vec4's swizzle accessors over r g b a, walked by
// VectorSwizzleTests.cpp.

#include "tests/math/SwizzleWalk.h"

SwizzleTable<Vec4> Vec4ColourSwizzles() {
    using T = Vec4;
    static const SwizzleEntry<T, float> letters[] = {SWZ_WORDS4_1(SWZ_ENTRY, , r, g, b, a)};
    static const SwizzleEntry<T, Vec2> two[] = {SWZ_WORDS4_2(SWZ_ENTRY, , r, g, b, a)};
    static const SwizzleEntry<T, Vec3> three[] = {SWZ_WORDS4_3(SWZ_ENTRY, , r, g, b, a)};
    static const SwizzleEntry<T, Vec4> four[] = {SWZ_WORDS4_4(SWZ_ENTRY, , r, g, b, a)};
    return {letters, two, three, four};
}
