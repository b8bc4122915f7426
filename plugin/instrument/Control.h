#pragma once

#include <cstdint>
#include <memory>

#include "plugin/instrument/Natives.h"
#include "plugin/instrument/Point.h"

namespace quorvel {

// A control of a plugin's editor.
class Control {
public:
    Control(int32_t pX, int32_t pY);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control();

    // The editor has opened: remembers the native plugin object.
    virtual void System_Added(void* pPlatformObject);

protected:
    void* _data = nullptr;  // the control's native view
    int32_t _id = 0;
    std::unique_ptr<Point> _position;

private:
    void* _platformObject = nullptr;  // the native plugin object

    friend void System_AddKnob(Knob*, int32_t, int32_t, int32_t, int32_t);
    friend void System_SetValue(Control*, float);
};

}  // namespace quorvel
