/*
 * Builds bitmaps either from a PNG resource, found through findResource and decoded by the stb
 * wrapper, or from pixels the caller supplies. Both paths end in an empty 0 by 0 bitmap on
 * failure, so isLoaded() is the one check callers need before drawing.
 */
#include "gui/CBitmap.h"

#include "gui/Resources.h"
#include "gui/StbImage.h"

namespace gui {

CBitmap::CBitmap(const CResourceDescription& desc) : desc_(desc) {
    const unsigned char* data = nullptr;
    size_t size = 0;
    if (findResource(desc.u.id, "PNG", data, size)) decodePng(data, size, width_, height_, pixels_);
}

CBitmap::CBitmap(int32_t width, int32_t height, std::vector<uint32_t> pixels)
    : desc_(0), width_(width), height_(height), pixels_(std::move(pixels)) {
    // A negative size or a pixel count other than width times height resets to empty, so the
    // vector's size matches width times height.
    if (width_ < 0 || height_ < 0 || pixels_.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_)) {
        width_ = height_ = 0;
        pixels_.clear();
    }
}

bool CBitmap::decodePng(const unsigned char* data, size_t size, int32_t& width, int32_t& height,
                        std::vector<uint32_t>& pixels) {
    // The outputs are cleared first so that a failed decode leaves them empty.
    width = height = 0;
    pixels.clear();
    int w = 0, h = 0;
    unsigned char* rgba = stb::loadRgba(data, size, w, h);
    if (!rgba) return false;
    pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (size_t i = 0; i < pixels.size(); ++i) {
        const unsigned char* p = rgba + i * 4;
        // Reorders RGBA bytes into 0xAARRGGBB: bytes 10, 20, 30, 255 give 0xFF0A141E.
        pixels[i] = (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | uint32_t(p[2]);
    }
    stb::freeImage(rgba);
    width = w;
    height = h;
    return true;
}

}  // namespace gui
