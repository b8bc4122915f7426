#pragma once
// A knob drawn from a film strip: the background bitmap holds `subPixmaps`
// images of `heightOfOneImage` pixels stacked top to bottom, the first for
// the value 0 and the last for 1.
//
// A vertical drag turns it, a full sweep over kDragRange pixels (upwards
// raises the value); with shift held the drag is kFineFactor times finer,
// and pressing or releasing shift mid-drag continues from where the knob is.
// A wheel notch moves it by one image of the strip.

#include "gui/CControl.h"

namespace gui {

class CAnimKnob : public CControl {
public:
    static constexpr float kDragRange = 300.0f;
    static constexpr float kFineFactor = 4.0f;

    CAnimKnob(const CRect& size, CControlListener* listener, int32_t tag, int32_t subPixmaps,
              CCoord heightOfOneImage, CBitmap* background, const CPoint& offset = CPoint(0, 0));

    int32_t getNumSubPixmaps() const { return subPixmaps_; }
    CCoord getHeightOfOneImage() const { return heightOfOneImage_; }
    const CPoint& getOffset() const { return offset_; }
    // The image of the strip shown for the current value:
    // round(value * (subPixmaps - 1)).
    int32_t getFrameIndex() const;

    void draw(CDrawContext& context) override;
    CMouseEventResult onMouseDown(const CPoint& where, int32_t buttons) override;
    CMouseEventResult onMouseMoved(const CPoint& where, int32_t buttons) override;
    CMouseEventResult onMouseUp(const CPoint& where, int32_t buttons) override;
    bool onWheel(const CPoint& where, float distance, int32_t buttons) override;

private:
    void userSetValue(float value);

    int32_t subPixmaps_;
    CCoord heightOfOneImage_;
    CPoint offset_;
    bool dragging_ = false;
    bool dragFine_ = false;
    CCoord dragStartY_ = 0;
    float dragStartValue_ = 0.0f;
};

}  // namespace gui
