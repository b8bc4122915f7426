#pragma once
// PNG decoding through stb_image, kept behind two functions so that only one
// file compiles the decoder.

#include <cstddef>

namespace gui::stb {

// RGBA bytes, 4 per pixel, row by row; null when the data is no PNG.
unsigned char* loadRgba(const unsigned char* data, size_t size, int& width, int& height);
void freeImage(unsigned char* pixels);

}  // namespace gui::stb
