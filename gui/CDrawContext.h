#pragma once
// Software drawing into a 32-bit pixel buffer (0xAARRGGBB), clipped to a
// rectangle. Bitmaps are composited with their alpha over what is there.

#include <cstdint>

#include "gui/Geometry.h"

namespace gui {

class CBitmap;

class CDrawContext {
public:
    CDrawContext(uint32_t* pixels, int32_t width, int32_t height);

    void setClipRect(const CRect& clip);
    const CRect& getClipRect() const { return clip_; }

    void fillRect(const CRect& rect, const CColor& color);
    // Draws the part of `bitmap` that starts at `source` into `dest`, at most
    // dest's size.
    void drawBitmap(const CBitmap& bitmap, const CRect& dest, const CPoint& source = CPoint());

    // Source over destination, 8 bits per channel.
    static uint32_t blend(uint32_t dst, uint32_t src);

private:
    uint32_t* pixels_;
    int32_t width_;
    int32_t height_;
    CRect clip_;
};

}  // namespace gui
