/*
 * Rasterises in software into a pixel buffer the caller owns. fillRect and drawBitmap cut their
 * target to the clip rectangle, round it outward to whole pixels and mix each source pixel over
 * the destination through blend. The constructor sets the clip to the whole buffer and setClipRect
 * bounds every new clip to it, which keeps the pixel indexing inside the buffer.
 */
#include "gui/CDrawContext.h"

#include <cmath>

#include "gui/CBitmap.h"

namespace gui {

namespace {

struct IntRect {
    int32_t l, t, r, b;
};

// Rounds outward, so a rectangle from 1.5 to 3.2 covers pixels 1, 2 and 3.
IntRect toPixels(const CRect& rect) {
    return {static_cast<int32_t>(std::floor(rect.left)), static_cast<int32_t>(std::floor(rect.top)),
            static_cast<int32_t>(std::ceil(rect.right)), static_cast<int32_t>(std::ceil(rect.bottom))};
}

}  // namespace

CDrawContext::CDrawContext(uint32_t* pixels, int32_t width, int32_t height)
    : pixels_(pixels), width_(width), height_(height), clip_(0, 0, width, height) {}

void CDrawContext::setClipRect(const CRect& clip) {
    clip_ = clip;
    // A clip that lies wholly outside the buffer becomes empty, and the drawing calls then touch
    // nothing.
    clip_.bound(CRect(0, 0, width_, height_));
}

uint32_t CDrawContext::blend(uint32_t dst, uint32_t src) {
    uint32_t a = src >> 24;
    // Fully opaque and fully transparent sources skip the arithmetic.
    if (a == 255) return src;
    if (a == 0) return dst;
    uint32_t inv = 255 - a;
    auto channel = [&](int shift) {
        uint32_t s = (src >> shift) & 0xff, d = (dst >> shift) & 0xff;
        // Rounded channel mix: with a = 128, source 255 and destination 0 give (255*128 + 127) /
        // 255 = 128.
        return ((s * a + d * inv + 127) / 255) << shift;
    };
    uint32_t da = dst >> 24;
    // The output alpha is the source alpha plus the uncovered share of the destination alpha: a =
    // 128 over an opaque pixel gives 128 + (255*127 + 127) / 255 = 255.
    uint32_t outA = a + (da * inv + 127) / 255;
    return (outA << 24) | channel(16) | channel(8) | channel(0);
}

void CDrawContext::fillRect(const CRect& rect, const CColor& color) {
    CRect r = rect;
    r.bound(clip_);
    if (r.isEmpty()) return;
    IntRect p = toPixels(r);
    uint32_t c = color.toArgb();
    for (int32_t y = p.t; y < p.b; ++y)
        for (int32_t x = p.l; x < p.r; ++x) {
            uint32_t& d = pixels_[static_cast<size_t>(y) * width_ + x];
            d = blend(d, c);
        }
}

void CDrawContext::drawBitmap(const CBitmap& bitmap, const CRect& dest, const CPoint& source) {
    if (!bitmap.isLoaded()) return;
    IntRect d = toPixels(dest);
    int32_t sx0 = static_cast<int32_t>(std::floor(source.x));
    int32_t sy0 = static_cast<int32_t>(std::floor(source.y));
    IntRect c = toPixels(clip_);
    for (int32_t y = std::max(d.t, c.t); y < std::min(d.b, c.b); ++y) {
        // The source row moves with the destination row from the source origin; rows outside the
        // bitmap are skipped rather than clamped.
        int32_t sy = sy0 + (y - d.t);
        if (sy < 0 || sy >= bitmap.getHeight()) continue;
        for (int32_t x = std::max(d.l, c.l); x < std::min(d.r, c.r); ++x) {
            int32_t sx = sx0 + (x - d.l);
            if (sx < 0 || sx >= bitmap.getWidth()) continue;
            uint32_t& px = pixels_[static_cast<size_t>(y) * width_ + x];
            px = blend(px, bitmap.getPixel(sx, sy));
        }
    }
}

}  // namespace gui
