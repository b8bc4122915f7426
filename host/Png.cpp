/*
 * Encodes the pixels as a PNG in memory, then writes it to the output in one call and commits, so
 * the file is replaced only after encoding has worked. Each pixel 0xAARRGGBB becomes the bytes R,
 * G, B, A that stb_image_write expects: 0x80FF0000 gives FF 00 00 80.
 */
#include "host/Png.h"

#include <stdexcept>

#include "host/Output.h"
#include "host/Text.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace host {

void WritePng(OutputFile& output, const std::vector<uint32_t>& pixels, int32_t width, int32_t height) {
    const std::string& path = output.get_path();
    // The product is taken in size_t, so a large width * height does not overflow int32 before
    // being compared with the vector's size.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        throw std::runtime_error("no pixels to write to '" + Escaped(path) + "'");
    std::vector<unsigned char> rgba(pixels.size() * 4);
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint32_t p = pixels[i];
        rgba[i * 4 + 0] = static_cast<unsigned char>(p >> 16);
        rgba[i * 4 + 1] = static_cast<unsigned char>(p >> 8);
        rgba[i * 4 + 2] = static_cast<unsigned char>(p);
        rgba[i * 4 + 3] = static_cast<unsigned char>(p >> 24);
    }
    std::vector<unsigned char> png;
    const auto append = [](void* context, void* data, int size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        static_cast<std::vector<unsigned char>*>(context)->insert(
            static_cast<std::vector<unsigned char>*>(context)->end(), bytes, bytes + size);
    };
    // The row stride is width * 4 bytes; a zero return is the encoder's only sign of failure.
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4))
        throw std::runtime_error("cannot encode the PNG for '" + Escaped(path) + "'");
    output.Write(png.data(), png.size());
    output.Commit();
}

}  // namespace host
