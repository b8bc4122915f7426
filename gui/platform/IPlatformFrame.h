#pragma once
// The thin platform part of a frame: a window inside a parent window that
// shows the frame's pixels and feeds it mouse input. Natively it is a window
// of the in-process window table (gui/platform/native), on Windows a Win32
// child window (gui/platform/win32).
//
// Pixels are 32-bit words 0xAARRGGBB, row by row, top row first: the layout
// of a top-down 32-bit DIB.

#include <cstdint>

#include "gui/Geometry.h"

namespace gui {

// Modifier and button state passed with mouse events.
enum CButtonState : int32_t {
    kLButton = 1 << 1,
    kRButton = 1 << 2,
    kShift = 1 << 5,
    kControl = 1 << 6,
};

// What the platform frame calls on its frame.
class IPlatformFrameCallback {
public:
    virtual ~IPlatformFrameCallback() = default;

    // Brings the frame's pixels up to date inside `rect` (frame coordinates)
    // and returns them: width * height words, see above.
    virtual const uint32_t* platformDrawRect(const CRect& rect) = 0;
    virtual int32_t platformWidth() const = 0;
    virtual int32_t platformHeight() const = 0;

    // Mouse input in frame coordinates; `buttons` is a set of CButtonState.
    virtual void platformOnMouseDown(const CPoint& where, int32_t buttons) = 0;
    virtual void platformOnMouseMoved(const CPoint& where, int32_t buttons) = 0;
    virtual void platformOnMouseUp(const CPoint& where, int32_t buttons) = 0;
    // `distance` in wheel notches, positive away from the user.
    virtual void platformOnMouseWheel(const CPoint& where, float distance, int32_t buttons) = 0;

    // The automation message (gui/platform/Automation.h): sets the control
    // with `tag` to `value` and notifies its listener. False when the frame
    // has no such control.
    virtual bool platformSetControlValue(int32_t tag, float value) = 0;
};

class IPlatformFrame {
public:
    // Opens the platform window of `frame` inside `parentWindow` at `size`.
    // Defined once per platform.
    static IPlatformFrame* create(IPlatformFrameCallback* frame, const CRect& size, void* parentWindow);

    // Closes the window.
    virtual ~IPlatformFrame() = default;

    // The window handle (HWND); null once the window is gone.
    virtual void* getPlatformRepresentation() const = 0;
    // The frame's pixels changed inside `rect`: show them (now or at the next paint).
    virtual void invalidRect(const CRect& rect) = 0;
    // Gives the window the keyboard focus.
    virtual void takeFocus() = 0;
};

}  // namespace gui
