#pragma once

#include <cstdint>

namespace quorvel {

// A position on the editor, in pixels.
class Point {
public:
    Point() = default;

    int32_t x = 0;
    int32_t y = 0;
};

}  // namespace quorvel
