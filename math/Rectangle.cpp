/*
 * Gives rectangles translation, an inclusive hit test, scaling about the origin and locale text.
 * Math::ClipRectangle pushes one rectangle inside another, moving it first and shrinking it only
 * where moving is not enough.
 */
#include "math/Rectangle.h"

#include "math/FloatText.h"
#include "math/Math.h"

Rectangle Rectangle::Offset(Vec2 pOffset) const noexcept {
    Rectangle r(offset.x, offset.y, size.x, size.y);
    r.offset.x = r.offset.x + pOffset.x;
    r.offset.y = r.offset.y + pOffset.y;
    return r;
}

// Both edges count as inside. A negative width or height left by the setters makes every point
// fail.
bool Rectangle::Contains(Vec2 p) const noexcept {
    if (offset.x > p.x) return false;
    if (offset.y > p.y) return false;
    if (p.x > offset.x + size.x) return false;
    return p.y <= offset.y + size.y;
}

// Example: (1,2,3,4) times 2 is (2,4,6,8).
Rectangle operator*(const Rectangle& value, float s) noexcept {
    Rectangle r;
    r.offset.x = value.offset.x * s;
    r.offset.y = value.offset.y * s;
    r.size.x = value.size.x * s;
    r.size.y = value.size.y * s;
    return r;
}

Rectangle operator*(const Rectangle& value, Vec2 s) noexcept {
    Rectangle r;
    r.offset.x = value.offset.x * s.x;
    r.offset.y = value.offset.y * s.y;
    r.size.x = value.size.x * s.x;
    r.size.y = value.size.y * s.y;
    return r;
}

Rectangle operator/(const Rectangle& value, float s) noexcept {
    // s = 0 makes q infinite, so the result holds infinities or NaN.
    const float q = 1.0f / s;
    return value * q;
}

std::string Rectangle::ToString() const {
    const NumberFormat format = NumberFormat::Current();
    return "{x:" + FormatFloat(offset.x, format) + " y:" + FormatFloat(offset.y, format) +
           " width:" + FormatFloat(size.x, format) + " height:" + FormatFloat(size.y, format) + "}";
}

Rectangle Math::ClipRectangle(Rectangle r, Rectangle clipTo) {
    // Example: r = (90,10,20,5) in clipTo = (0,0,100,50) is not moved, and its width is then
    // trimmed to 100 - 90 = 10. An r at x = 120 would first move to 100 - 20 = 80 and keep its
    // width.
    if (r.get_x() > clipTo.get_right()) r.set_x(clipTo.get_right() - r.get_width());
    if (r.get_y() > clipTo.get_bottom()) r.set_y(clipTo.get_bottom() - r.get_height());
    if (r.get_x() < clipTo.get_left()) r.set_x(clipTo.get_left());
    if (r.get_y() < clipTo.get_top()) r.set_y(clipTo.get_top());
    // The origin clamp applies whatever clipTo is, so a result never starts left of or above 0.
    if (r.get_x() < 0.0f) r.set_x(0.0f);
    if (r.get_y() < 0.0f) r.set_y(0.0f);
    if (r.get_x() + r.get_width() > clipTo.get_x() + clipTo.get_width()) r.set_width(clipTo.get_right() - r.get_x());
    if (r.get_y() + r.get_height() > clipTo.get_y() + clipTo.get_height()) r.set_height(clipTo.get_bottom() - r.get_y());
    if (r.get_width() < 0.0f) r.set_width(0.0f);
    if (r.get_height() < 0.0f) r.set_height(0.0f);
    return r;
}
