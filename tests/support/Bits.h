#pragma once
// Bit-exact comparison of floating-point results: -0 differs from +0 and a
// NaN matches a NaN of the same pattern.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <iomanip>
#include <sstream>
#include <string>

inline uint32_t Bits(float v) { return std::bit_cast<uint32_t>(v); }
inline uint64_t Bits(double v) { return std::bit_cast<uint64_t>(v); }

template <typename T>
std::string BitsText(T v) {
    std::ostringstream out;
    out << std::setprecision(17) << v << " (0x" << std::hex << Bits(v) << ")";
    return out.str();
}

template <typename T>
::testing::AssertionResult SameBits(const char* expectedExpr, const char* actualExpr, T expected, T actual) {
    if (Bits(expected) == Bits(actual)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actualExpr << " is " << BitsText(actual) << ", expected "
                                         << expectedExpr << " = " << BitsText(expected);
}

// EXPECT_BITS(expected, actual): both must be of the same floating type.
#define EXPECT_BITS(expected, actual) EXPECT_PRED_FORMAT2(SameBits, expected, actual)
#define ASSERT_BITS(expected, actual) ASSERT_PRED_FORMAT2(SameBits, expected, actual)
