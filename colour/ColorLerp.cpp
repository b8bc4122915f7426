// The colour forms of Lerp: a colour is a point in four dimensions (r, g, b,
// a), moved with the Vec4 operations.

#include "colour/Color.h"
#include "math/Lerp.h"

Color Lerp::Value(Color current, Color to, float amount) {
    const Vec4 c = current.ToVector4();
    const Vec4 t = to.ToVector4();
    Vec4 d = t - c;
    // A NaN length fails this test and goes on: the result is then all NaN.
    if (0.0001f > d.Length()) return current;
    d.Normalize();
    Vec4 n = c + d * amount;
    // Never past the target in any component.
    const auto limit = [](float current, float target, float& next) {
        if (target > current && next > target) {
            next = target;
        } else if (current > target && target > next) {
            next = target;
        }
    };
    limit(c.x, t.x, n.x);
    limit(c.y, t.y, n.y);
    limit(c.z, t.z, n.z);
    limit(c.w, t.w, n.w);
    return Color(n.x, n.y, n.z, n.w);
}

Color Lerp::ValueSmooth(Color current, Color to, float amount) {
    const Vec4 c = current.ToVector4();
    const Vec4 t = to.ToVector4();
    const Vec4 n = c + (t - c) * amount;
    return Color(n.x, n.y, n.z, n.w);
}
