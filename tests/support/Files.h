#pragma once
// Reading files and decoding PNG images in tests.

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gui/CBitmap.h"

// The whole file as bytes; empty if it cannot be read.
inline std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// A decoded image: 32-bit pixels, row by row.
struct Image {
    int32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

inline Image DecodePngFile(const std::string& path) {
    const std::string bytes = ReadFile(path);
    Image image;
    gui::CBitmap::decodePng(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), image.width,
                            image.height, image.pixels);
    return image;
}
