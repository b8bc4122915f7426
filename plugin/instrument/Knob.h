#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "plugin/instrument/Control.h"

namespace quorvel {

// A film-strip knob whose value runs from 0 to 1.
class Knob : public Control {
public:
    Knob(int32_t pX, int32_t pY, int32_t pFrameSize, std::string pImage);

    void System_Added(void* pPlatformObject) override;

    // The editor's view of the knob has moved to a new value.
    void HK_ValueChanged(float pNewValue);

    double get_val() const { return _val.load(std::memory_order_relaxed); }
    void set_val(double value);

private:
    int32_t _frameSize;
    std::string _image;
    // Written by the editor, read by the render path: always one whole value.
    std::atomic<double> _val;
    bool _added;
};

}  // namespace quorvel
