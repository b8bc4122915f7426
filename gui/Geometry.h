/*
 * Value types shared by views, frames and the draw context. rectOverlap and bound do the clipping
 * used for drawing and invalidation, and CColor converts to the pixel word the buffers hold.
 */
#pragma once
// Geometry and colour of the editor toolkit: coordinates are doubles, as
// window coordinates in pixels; a rectangle runs from (left, top) inclusive to
// (right, bottom) exclusive.

#include <algorithm>
#include <cstdint>

namespace gui {

using CCoord = double;

struct CPoint {
    CCoord x = 0;
    CCoord y = 0;
    constexpr CPoint() = default;
    constexpr CPoint(CCoord px, CCoord py) : x(px), y(py) {}
    constexpr bool operator==(const CPoint&) const = default;
};

struct CRect {
    CCoord left = 0, top = 0, right = 0, bottom = 0;
    constexpr CRect() = default;
    constexpr CRect(CCoord l, CCoord t, CCoord r, CCoord b) : left(l), top(t), right(r), bottom(b) {}
    constexpr CRect(const CPoint& origin, const CPoint& size)
        : left(origin.x), top(origin.y), right(origin.x + size.x), bottom(origin.y + size.y) {}

    constexpr CCoord getWidth() const { return right - left; }
    constexpr CCoord getHeight() const { return bottom - top; }
    constexpr CPoint getTopLeft() const { return {left, top}; }
    // Written as a negation, so that a rectangle with a NaN coordinate also counts as empty; zero
    // width or height is empty.
    constexpr bool isEmpty() const { return !(right > left && bottom > top); }
    constexpr bool pointInside(const CPoint& p) const {
        // Half-open: the rectangle 0,0,10,10 contains (0,0) but not (10,5).
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    constexpr bool rectOverlap(const CRect& o) const {
        // Rectangles that only touch do not overlap: 0 to 10 and 10 to 20 share no pixel.
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    // Intersection with `o`; empty (all zero) when they do not overlap.
    constexpr CRect& bound(const CRect& o) {
        // 0,0,10,10 bound by 5,5,20,20 gives 5,5,10,10. Disjoint rectangles give all zeros rather
        // than a negative size, so callers test isEmpty.
        if (!rectOverlap(o)) {
            *this = CRect();
        } else {
            left = std::max(left, o.left);
            top = std::max(top, o.top);
            right = std::min(right, o.right);
            bottom = std::min(bottom, o.bottom);
        }
        return *this;
    }
    constexpr CRect& offset(CCoord dx, CCoord dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
        return *this;
    }
    constexpr bool operator==(const CRect&) const = default;
};

struct CColor {
    uint8_t red = 0, green = 0, blue = 0, alpha = 255;
    constexpr CColor() = default;
    constexpr CColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) : red(r), green(g), blue(b), alpha(a) {}
    // As a pixel word 0xAARRGGBB.
    constexpr uint32_t toArgb() const {
        // CColor(255, 128, 0) gives 0xFFFF8000.
        return (uint32_t(alpha) << 24) | (uint32_t(red) << 16) | (uint32_t(green) << 8) | uint32_t(blue);
    }
    constexpr bool operator==(const CColor&) const = default;
};

inline constexpr CColor kWhiteCColor{255, 255, 255, 255};
inline constexpr CColor kBlackCColor{0, 0, 0, 255};

}  // namespace gui
