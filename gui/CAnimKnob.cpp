/*
 * Implements a knob drawn from a vertical strip of images in its background bitmap, picking the
 * image from the control's value. A drag changes the value relative to where it began, with shift
 * for finer steps, and beginEdit and endEdit bracket it between mouse down and mouse up. The wheel
 * moves one image per unit. Both paths go through userSetValue, which calls valueChanged only when
 * setValue actually changed the value.
 */
#include "gui/CAnimKnob.h"

#include <algorithm>
#include <cmath>

#include "gui/CBitmap.h"
#include "gui/CDrawContext.h"
#include "gui/platform/IPlatformFrame.h"

namespace gui {

CAnimKnob::CAnimKnob(const CRect& size, CControlListener* listener, int32_t tag, int32_t subPixmaps,
                     CCoord heightOfOneImage, CBitmap* background, const CPoint& offset)
    : CControl(size, listener, tag, background),
      subPixmaps_(subPixmaps),
      heightOfOneImage_(heightOfOneImage),
      offset_(offset) {}

int32_t CAnimKnob::getFrameIndex() const {
    if (subPixmaps_ <= 1) return 0;
    // The product is exact in double, so only the rounding to an image
    // happens (a float product could itself round up to a half).
    const double scaled = static_cast<double>(getValue()) * static_cast<double>(subPixmaps_ - 1);
    // lround rounds halves away from zero: with 10 images, a value of 0.5 gives 4.5 and image 5;
    // the clamp keeps values outside 0..1 on the first or last image.
    auto index = static_cast<int32_t>(std::lround(scaled));
    return std::clamp(index, 0, subPixmaps_ - 1);
}

void CAnimKnob::draw(CDrawContext& context) {
    CBitmap* strip = getBackground();
    if (!strip) return;
    // Images stack downwards, so image 3 with a height of 40 starts 120 below offset_.y.
    CPoint source(offset_.x, offset_.y + getFrameIndex() * heightOfOneImage_);
    context.drawBitmap(*strip, getViewSize(), source);
}

void CAnimKnob::userSetValue(float value) {
    float old = getValue();
    setValue(value);
    // Compared after setValue, so a call that leaves the value unchanged reports nothing.
    if (getValue() != old) valueChanged();
}

CMouseEventResult CAnimKnob::onMouseDown(const CPoint& where, int32_t buttons) {
    // Only the left button starts a drag; shift at this moment chooses fine mode.
    if (!(buttons & kLButton)) return kMouseEventNotHandled;
    dragging_ = true;
    dragFine_ = (buttons & kShift) != 0;
    dragStartY_ = where.y;
    dragStartValue_ = getValue();
    beginEdit();
    return kMouseEventHandled;
}

CMouseEventResult CAnimKnob::onMouseMoved(const CPoint& where, int32_t buttons) {
    if (!dragging_) return kMouseEventNotHandled;
    bool fine = (buttons & kShift) != 0;
    if (fine != dragFine_) {
        // Continue from the current value at the current height, so the
        // knob does not jump when shift changes.
        dragFine_ = fine;
        dragStartY_ = where.y;
        dragStartValue_ = getValue();
    }
    float range = dragFine_ ? kDragRange * kFineFactor : kDragRange;
    // Moving up (smaller y) raises the value; a drag of range pixels changes it by exactly 1.
    auto travel = static_cast<float>(dragStartY_ - where.y);
    userSetValue(dragStartValue_ + travel / range);
    return kMouseEventHandled;
}

CMouseEventResult CAnimKnob::onMouseUp(const CPoint& where, int32_t buttons) {
    if (!dragging_) return kMouseEventNotHandled;
    dragging_ = false;
    endEdit();
    return kMouseEventHandled;
}

bool CAnimKnob::onWheel(const CPoint& where, float distance, int32_t buttons) {
    // E.g. 11 images give a step of 0.1 per wheel unit; a single image falls back to 0.1.
    float step = subPixmaps_ > 1 ? 1.0f / static_cast<float>(subPixmaps_ - 1) : 0.1f;
    userSetValue(getValue() + distance * step);
    return true;
}

}  // namespace gui
