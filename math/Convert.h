#pragma once
// Conversion of floating-point values to 32-bit integers.

#include <cstdint>
#include <limits>

// Truncates toward zero. NaN, or a value whose truncation lies outside the
// 32-bit range, gives -2147483648 (a plain cast would be undefined there).
constexpr int32_t ToInt32(double v) noexcept {
    if (!(v > -2147483649.0 && v < 2147483648.0)) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

constexpr int32_t ToInt32(float v) noexcept { return ToInt32(static_cast<double>(v)); }
