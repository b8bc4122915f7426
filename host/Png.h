#pragma once
// Writing pixels as a PNG file.

#include <cstdint>
#include <string>
#include <vector>

#include "host/Output.h"

namespace host {

// Writes width * height pixels 0xAARRGGBB (row by row) as an 8-bit RGBA PNG
// into `output` and commits it. Throws std::runtime_error when the file
// cannot be written.
void WritePng(OutputFile& output, const std::vector<uint32_t>& pixels, int32_t width, int32_t height);

}  // namespace host
