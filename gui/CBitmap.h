#pragma once
// An image held as 32-bit pixels 0xAARRGGBB (straight alpha), loaded from a
// PNG resource of the library.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gui/CBaseObject.h"

namespace gui {

struct CResourceDescription {
    enum Type { kIntegerType };
    explicit CResourceDescription(int32_t id) : type(kIntegerType) { u.id = id; }
    Type type;
    union {
        int32_t id;
    } u;
};

class CBitmap : public CBaseObject {
public:
    // Loads and decodes the PNG resource with the description's id. A missing
    // or undecodable resource gives an empty bitmap (0 by 0).
    explicit CBitmap(const CResourceDescription& desc);
    // A bitmap of the given pixels (width * height words).
    CBitmap(int32_t width, int32_t height, std::vector<uint32_t> pixels);

    int32_t getWidth() const { return width_; }
    int32_t getHeight() const { return height_; }
    bool isLoaded() const { return width_ > 0 && height_ > 0; }
    const uint32_t* getPixels() const { return pixels_.data(); }
    uint32_t getPixel(int32_t x, int32_t y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const CResourceDescription& getResourceDescription() const { return desc_; }

    // Decodes PNG bytes into width, height and 0xAARRGGBB pixels.
    static bool decodePng(const unsigned char* data, size_t size, int32_t& width, int32_t& height,
                          std::vector<uint32_t>& pixels);

private:
    CResourceDescription desc_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<uint32_t> pixels_;
};

}  // namespace gui
