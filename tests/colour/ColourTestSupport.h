#pragma once
// Shared checks of the colour tests.

#include <gtest/gtest.h>

#include "colour/Color.h"
#include "colour/ColorRGB.h"
#include "tests/support/Bits.h"

// Every channel of a Color compared bit for bit.
#define EXPECT_COLOR_BITS(er, eg, eb, ea, actual)  \
    do {                                           \
        const Color c_ = (actual);                 \
        EXPECT_BITS(static_cast<float>(er), c_.r); \
        EXPECT_BITS(static_cast<float>(eg), c_.g); \
        EXPECT_BITS(static_cast<float>(eb), c_.b); \
        EXPECT_BITS(static_cast<float>(ea), c_.a); \
    } while (0)

// Every byte of a ColorRGB.
#define EXPECT_RGB(er, eg, eb, ea, actual)          \
    do {                                            \
        const ColorRGB c_ = (actual);               \
        EXPECT_EQ((er), static_cast<int>(c_.r));    \
        EXPECT_EQ((eg), static_cast<int>(c_.g));    \
        EXPECT_EQ((eb), static_cast<int>(c_.b));    \
        EXPECT_EQ((ea), static_cast<int>(c_.a));    \
    } while (0)
