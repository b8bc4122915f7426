/*
 * Stores a control's clamped value and forwards value and edit notifications to the listener; each
 * call is skipped when there is no listener.
 */
#include "gui/CControl.h"

#include <cmath>

namespace gui {

CControl::CControl(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* background)
    : CView(size), listener_(listener), tag_(tag) {
    if (background) setBackground(background);
}

void CControl::setValue(float value) {
    // NaN fails every comparison, so it needs its own test: -0.2 and NaN become 0, and 1.7 becomes
    // 1.
    if (std::isnan(value) || value < 0.0f) value = 0.0f;
    if (value > 1.0f) value = 1.0f;
    // An unchanged value returns before invalid(), so there is no redraw.
    if (value == value_) return;
    value_ = value;
    invalid();
}

void CControl::valueChanged() {
    if (listener_) listener_->valueChanged(this);
}

void CControl::beginEdit() {
    if (listener_) listener_->controlBeginEdit(this);
}

void CControl::endEdit() {
    if (listener_) listener_->controlEndEdit(this);
}

}  // namespace gui
