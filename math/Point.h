#pragma once
// An integer position or offset. All arithmetic wraps around modulo 2^32.
// Point and Vec2 convert into each other implicitly; the conversions are
// declared on Vec2.

#include <cstdint>
#include <string>

struct Vec2;

struct Point {
    int32_t x;
    int32_t y;

    constexpr Point() noexcept : x(0), y(0) {}
    constexpr Point(int32_t xpos, int32_t ypos) noexcept : x(xpos), y(ypos) {}

    // (0, 0).
    static const Point Zero;

    friend constexpr Point operator+(Point a, Point b) noexcept {
        return Point(Wrap(static_cast<uint32_t>(a.x) + static_cast<uint32_t>(b.x)),
                     Wrap(static_cast<uint32_t>(a.y) + static_cast<uint32_t>(b.y)));
    }
    friend constexpr Point operator-(Point a, Point b) noexcept {
        return Point(Wrap(static_cast<uint32_t>(a.x) - static_cast<uint32_t>(b.x)),
                     Wrap(static_cast<uint32_t>(a.y) - static_cast<uint32_t>(b.y)));
    }
    friend constexpr Point operator*(Point a, Point b) noexcept {
        return Point(Wrap(static_cast<uint32_t>(a.x) * static_cast<uint32_t>(b.x)),
                     Wrap(static_cast<uint32_t>(a.y) * static_cast<uint32_t>(b.y)));
    }
    friend constexpr Point operator-(Point value) noexcept {
        return Point(Wrap(0u - static_cast<uint32_t>(value.x)), Wrap(0u - static_cast<uint32_t>(value.y)));
    }
    friend constexpr bool operator==(Point a, Point b) noexcept { return a.x == b.x && a.y == b.y; }
    friend constexpr bool operator!=(Point a, Point b) noexcept { return a.x != b.x || a.y != b.y; }

    // Manhattan distance |dx| + |dy| of the wrapped difference p1 - p2.
    // Throws OverflowError when a coordinate difference is -2147483648.
    static int32_t Dist(Point p1, Point p2);

    // A score growing linearly from 0 at distance 0 to `range` at distance
    // `max` and staying there beyond it; with `inverse` it falls from
    // `range` to 0 instead.
    static float DistScore(Point p1, Point p2, int32_t max, int32_t range = 1, bool inverse = false);
    static float DistScore(float d, int32_t max, int32_t range = 1, bool inverse = false);

    Vec2 ToVec2() const noexcept;

    // "x: 3 y: -4"
    std::string ToString() const;

private:
    static constexpr int32_t Wrap(uint32_t v) noexcept { return static_cast<int32_t>(v); }
};

inline constexpr Point Point::Zero{};
