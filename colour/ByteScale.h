#pragma once
// The byte scale: the one rule between a float colour channel and a byte.
// Byte to channel is v / 255.0f; channel to byte is the low 8 bits of
// (channel * 255.0f) truncated to int32, with NaN or a product outside int32
// giving 0. Neither direction clamps.

#include <cstdint>

#include "math/Convert.h"

namespace bytescale {

constexpr float ToChannel(int32_t v) noexcept { return static_cast<float>(v) / 255.0f; }

constexpr uint8_t ToByte(float channel) noexcept {
    return static_cast<uint8_t>(static_cast<uint32_t>(ToInt32(channel * 255.0f)) & 0xFFu);
}

}  // namespace bytescale
