#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "colour/Color.h"
#include "math/Lerp.h"
#include "tests/colour/ColourTestSupport.h"

namespace {

constexpr float fnan = std::numeric_limits<float>::quiet_NaN();

TEST(ColorLerp, ValueStepsAFixedDistanceWithoutOvershoot) {
    const Color black(0.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_COLOR_BITS(0.25f, 0.0f, 0.0f, 1.0f, Lerp::Value(black, Color(1.0f, 0.0f, 0.0f, 1.0f), 0.25f));
    // Along the diagonal: the direction is normalised by the float
    // reciprocal of the float length, then scaled by the step.
    const Color diagonal = Lerp::Value(black, Color(1.0f, 1.0f, 0.0f, 1.0f), 0.5f);
    const float length = static_cast<float>(std::sqrt(2.0));
    const float step = 0.0f + (1.0f * (1.0f / length)) * 0.5f;
    EXPECT_COLOR_BITS(step, step, 0.0f, 1.0f, diagonal);
    EXPECT_EQ("0.3535534 0.3535534 0 1", diagonal.ToString());
    // A step longer than the distance lands exactly on the target.
    EXPECT_COLOR_BITS(1.0f, 1.0f, 0.0f, 1.0f, Lerp::Value(black, Color(1.0f, 1.0f, 0.0f, 1.0f), 10.0f));
    // Overshoot is stopped channel by channel, also when moving down.
    EXPECT_COLOR_BITS(0.2f, 0.9f, 0.5f, 0.5f,
                      Lerp::Value(Color(1.0f, 1.0f, 0.5f, 0.5f), Color(0.2f, 0.9f, 0.5f, 0.5f), 5.0f));

    const Color clear(0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_COLOR_BITS(0.3f, 0.4f, 0.0f, 0.0f, Lerp::Value(clear, Color(0.6f, 0.8f, 0.0f, 0.0f), 0.5f));
    // A negative step moves away, with nothing to stop it.
    EXPECT_COLOR_BITS(-0.3f, -0.4f, 0.0f, 0.0f, Lerp::Value(clear, Color(0.6f, 0.8f, 0.0f, 0.0f), -0.5f));
    // Alpha moves like any channel.
    EXPECT_COLOR_BITS(0.0f, 0.0f, 0.0f, 0.25f, Lerp::Value(clear, Color(0.0f, 0.0f, 0.0f, 1.0f), 0.25f));
}

TEST(ColorLerp, ValueStaysPutWithinTheSnapDistance) {
    const Color here(0.5f, 0.5f, 0.5f, 1.0f);
    for (float amount : {0.0f, 0.25f, 10.0f, -3.0f}) {
        EXPECT_COLOR_BITS(0.5f, 0.5f, 0.5f, 1.0f, Lerp::Value(here, Color(0.50005f, 0.5f, 0.5f, 1.0f), amount));
        EXPECT_COLOR_BITS(0.5f, 0.5f, 0.5f, 1.0f, Lerp::Value(here, here, amount));
    }
    // Just beyond the threshold it moves.
    EXPECT_BITS(0.5f + 0.00015f, Lerp::Value(here, Color(0.5f + 0.00015f, 0.5f, 0.5f, 1.0f), 1.0f).r);
    // current is returned as it was, -0 and all.
    EXPECT_COLOR_BITS(-0.0f, 0.0f, 0.0f, 0.0f, Lerp::Value(Color(-0.0f, 0.0f, 0.0f, 0.0f), Color(), 1.0f));
}

TEST(ColorLerp, ValueWithNaNIsAllNaN) {
    const Color result = Lerp::Value(Color(0.0f, fnan, 0.0f, 1.0f), Color(1.0f, 0.0f, 0.0f, 1.0f), 0.1f);
    EXPECT_TRUE(std::isnan(result.r) && std::isnan(result.g) && std::isnan(result.b) && std::isnan(result.a));
}

TEST(ColorLerp, ValueSmoothMovesAFraction) {
    const Color from(0.2f, 0.4f, 0.6f, 1.0f);
    const Color to(0.6f, 0.0f, 0.7f, 0.5f);
    EXPECT_COLOR_BITS(0.2f, 0.4f, 0.6f, 1.0f, Lerp::ValueSmooth(from, to, 0.0f));
    EXPECT_COLOR_BITS((0.6f - 0.2f) * 0.5f + 0.2f, (0.0f - 0.4f) * 0.5f + 0.4f, (0.7f - 0.6f) * 0.5f + 0.6f,
                      (0.5f - 1.0f) * 0.5f + 1.0f, Lerp::ValueSmooth(from, to, 0.5f));
    // Overshoot is allowed and leaves 0..1.
    EXPECT_COLOR_BITS(0.2f + (0.6f - 0.2f) * 2.0f, 0.4f + (0.0f - 0.4f) * 2.0f, 0.6f + (0.7f - 0.6f) * 2.0f, 0.0f,
                      Lerp::ValueSmooth(from, to, 2.0f));
    EXPECT_BITS(-0.4f, Lerp::ValueSmooth(from, to, 2.0f).g);
    // No snapping: amount 1 is current + (to - current) in float, which need
    // not be `to` itself.
    const Color near = Lerp::ValueSmooth(Color(0.15f, 0.0f, 0.0f, 0.0f), Color(0.7f, 0.0f, 0.0f, 0.0f), 1.0f);
    EXPECT_BITS(0.15f + (0.7f - 0.15f), near.r);
    EXPECT_NE(Bits(0.7f), Bits(near.r));
    // Only the NaN channel is NaN.
    const Color withNaN = Lerp::ValueSmooth(Color(0.0f, fnan, 0.0f, 0.0f), Color(1.0f, 1.0f, 1.0f, 1.0f), 0.5f);
    EXPECT_TRUE(std::isnan(withNaN.g));
    EXPECT_BITS(0.5f, withNaN.r);
}

}  // namespace
