/*
 * A knob's value lives in an atomic double that both the editor view and the logic layer write.
 * Its native view is made the first time the editor opens.
 */
#include "plugin/instrument/Knob.h"

#include <utility>

#include "plugin/instrument/ResourceMetadata.h"

namespace quorvel {

Knob::Knob(int32_t pX, int32_t pY, int32_t pFrameSize, std::string pImage)
    : Control(pX, pY), _frameSize(pFrameSize), _image(std::move(pImage)), _val(0.0), _added(false) {}

void Knob::System_Added(void* pPlatformObject) {
    Control::System_Added(pPlatformObject);
    // Views outlive a close, so later opens reuse the view made here instead of making another.
    if (_added) return;
    // Throws KeyNotFoundError for an image name missing from the table.
    const int32_t id = ResourceMetadata::Get(_image);
    System_AddKnob(this, _position->x, _position->y, _frameSize, id);
    _added = true;
}

void Knob::HK_ValueChanged(float pNewValue) { _val.store(static_cast<double>(pNewValue), std::memory_order_relaxed); }

void Knob::set_val(double value) {
    _val.store(value, std::memory_order_relaxed);
    // Unlike HK_ValueChanged, this also moves the view on screen.
    System_SetValue(this, static_cast<float>(value));
}

}  // namespace quorvel
