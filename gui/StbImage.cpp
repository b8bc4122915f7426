/*
 * Compiles stb_image, limited to PNG from memory. Buffers that loadRgba returns must go back
 * through freeImage.
 */
#include "gui/StbImage.h"

#include <climits>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb_image.h>

namespace gui::stb {

unsigned char* loadRgba(const unsigned char* data, size_t size, int& width, int& height) {
    // stb takes an int length, so larger inputs are refused instead of truncated.
    if (!data || size == 0 || size > static_cast<size_t>(INT_MAX)) return nullptr;
    int channels = 0;
    return stbi_load_from_memory(data, static_cast<int>(size), &width, &height, &channels, 4);
}

void freeImage(unsigned char* pixels) { stbi_image_free(pixels); }

}  // namespace gui::stb
