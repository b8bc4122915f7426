#pragma once
// An axis-aligned float rectangle: a top-left corner and a size. y grows
// from the top edge towards the bottom edge.
//
// The constructors leave a non-negative size; the edge, corner and size
// setters and scaling by a negative factor do not normalise it.

#include <string>

#include "math/Vec2.h"

struct Rectangle {
    Vec2 offset;  // x, left / y, top
    Vec2 size;    // width / height

    constexpr Rectangle() noexcept = default;

    // A negative width or height keeps the given point as the right or
    // bottom edge and makes the size positive.
    constexpr Rectangle(float pX, float pY, float pWidth, float pHeight) noexcept {
        if (pWidth < 0.0f) {
            pX = pX + pWidth;
            pWidth = -pWidth;
        }
        if (pHeight < 0.0f) {
            pY = pY + pHeight;
            pHeight = -pHeight;
        }
        offset = Vec2(pX, pY);
        size = Vec2(pWidth, pHeight);
    }

    // From two corners, in either order.
    constexpr Rectangle(Vec2 pTL, Vec2 pBR) noexcept {
        if (pTL.x > pBR.x) {
            const float t = pTL.x;
            pTL.x = pBR.x;
            pBR.x = t;
        }
        if (pTL.y > pBR.y) {
            const float t = pTL.y;
            pTL.y = pBR.y;
            pBR.y = t;
        }
        offset = pTL;
        size = Vec2(pBR.x - pTL.x, pBR.y - pTL.y);
    }

    // (0, 0, 0, 0), through the four-float constructor.
    static const Rectangle Default;

    float get_x() const noexcept { return offset.x; }
    void set_x(float v) noexcept { offset.x = v; }
    float get_y() const noexcept { return offset.y; }
    void set_y(float v) noexcept { offset.y = v; }
    float get_width() const noexcept { return size.x; }
    void set_width(float v) noexcept { size.x = v; }
    float get_height() const noexcept { return size.y; }
    void set_height(float v) noexcept { size.y = v; }

    float get_left() const noexcept { return offset.x; }
    // Keeps the right edge.
    void set_left(float v) noexcept {
        size.x = get_right() - v;
        offset.x = v;
    }
    float get_top() const noexcept { return offset.y; }
    // Keeps the bottom edge.
    void set_top(float v) noexcept {
        size.y = get_bottom() - v;
        offset.y = v;
    }
    float get_right() const noexcept { return size.x + offset.x; }
    // Keeps the left edge.
    void set_right(float v) noexcept { size.x = v - offset.x; }
    float get_bottom() const noexcept { return size.y + offset.y; }
    // Keeps the top edge.
    void set_bottom(float v) noexcept { size.y = v - offset.y; }

    Vec2 get_tl() const noexcept { return Vec2(offset.x, offset.y); }
    void set_tl(Vec2 v) noexcept {
        set_left(v.x);
        set_top(v.y);
    }
    Vec2 get_tr() const noexcept { return Vec2(offset.x + size.x, offset.y); }
    void set_tr(Vec2 v) noexcept {
        set_right(v.x);
        set_top(v.y);
    }
    Vec2 get_bl() const noexcept { return Vec2(offset.x, offset.y + size.y); }
    void set_bl(Vec2 v) noexcept {
        set_left(v.x);
        set_bottom(v.y);
    }
    Vec2 get_br() const noexcept { return Vec2(offset.x + size.x, offset.y + size.y); }
    void set_br(Vec2 v) noexcept {
        set_right(v.x);
        set_bottom(v.y);
    }
    Vec2 get_center() const noexcept { return (get_tl() + get_br()) / 2.0f; }

    // A copy built through the four-float constructor (so a negative size is
    // normalised first), moved by pOffset.
    Rectangle Offset(Vec2 pOffset) const noexcept;
    // Inside or on any of the four edges.
    bool Contains(Vec2 p) const noexcept;

    friend Rectangle operator+(const Rectangle& value, Vec2 v) noexcept { return value.Offset(v); }
    // Scaling about the origin: position and size alike.
    friend Rectangle operator*(const Rectangle& value, float s) noexcept;
    friend Rectangle operator*(const Rectangle& value, Vec2 s) noexcept;
    friend Rectangle operator/(const Rectangle& value, float s) noexcept;
    friend bool operator==(const Rectangle& a, const Rectangle& b) noexcept {
        return a.offset.x == b.offset.x && a.offset.y == b.offset.y && a.size.x == b.size.x && a.size.y == b.size.y;
    }
    friend bool operator!=(const Rectangle& a, const Rectangle& b) noexcept { return !(a == b); }

    // "{x:1.5 y:-2 width:3 height:4}" in the general float form of the
    // current locale.
    std::string ToString() const;
};

inline constexpr Rectangle Rectangle::Default{0.0f, 0.0f, 0.0f, 0.0f};
