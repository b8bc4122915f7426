// The native platform frame: a window of the in-process window table. The
// frame's pixels are copied into the window's pixel buffer as soon as a
// rectangle is invalidated (there is no message loop to paint later), and the
// window procedure turns the Win32-style mouse, wheel and automation messages
// into calls on the frame.

#include <cmath>
#include <cstring>

#include "gui/platform/Automation.h"
#include "gui/platform/IPlatformFrame.h"
#include "win32/Win32.h"

namespace gui {

namespace {

// Turns the key-state flags of a mouse message into CButtonState bits.
int32_t buttonsOf(WPARAM keys) {
    int32_t buttons = 0;
    if (keys & MK_LBUTTON) buttons |= kLButton;
    if (keys & MK_SHIFT) buttons |= kShift;
    if (keys & MK_CONTROL) buttons |= kControl;
    return buttons;
}

class NativePlatformFrame final : public IPlatformFrame {
public:
    NativePlatformFrame(IPlatformFrameCallback* frame, const CRect& size, void* parent) : frame_(frame) {
        // this is passed as the window's user data, which windowProc reads back. The size comes
        // from the frame's buffer so that the two pixel layouts match.
        window_ = lfw_CreateWindow(static_cast<HWND>(parent), static_cast<int32_t>(size.left),
                                   static_cast<int32_t>(size.top), frame->platformWidth(), frame->platformHeight(),
                                   &NativePlatformFrame::windowProc, this);
    }

    ~NativePlatformFrame() override {
        // window_ is cleared before DestroyWindow, so windowProc ignores any message sent while
        // the window is being destroyed.
        if (window_) {
            HWND w = window_;
            window_ = nullptr;
            DestroyWindow(w);
        }
    }

    void* getPlatformRepresentation() const override { return window_; }

    void invalidRect(const CRect& rect) override {
        // With no window the frame's buffer is still brought up to date.
        if (!window_) {
            frame_->platformDrawRect(rect);
            return;
        }
        paint(rect);
    }

    void takeFocus() override {
        if (window_) SetFocus(window_);
    }

private:
    void paint(const CRect& rect) {
        // Draws first, then copies. The copy is skipped when the window has no buffer or a size
        // other than the frame's, because both buffers are indexed with the same row width.
        const uint32_t* src = frame_->platformDrawRect(rect);
        int32_t width = 0, height = 0;
        uint32_t* dst = lfw_GetWindowPixels(window_, &width, &height);
        if (!dst || width != frame_->platformWidth() || height != frame_->platformHeight()) return;
        // The rectangle is rounded outward and clamped: a span from 2.5 to 7.2 copies columns 2
        // through 7.
        auto l = std::max<int32_t>(0, static_cast<int32_t>(std::floor(rect.left)));
        auto t = std::max<int32_t>(0, static_cast<int32_t>(std::floor(rect.top)));
        auto r = std::min<int32_t>(width, static_cast<int32_t>(std::ceil(rect.right)));
        auto b = std::min<int32_t>(height, static_cast<int32_t>(std::ceil(rect.bottom)));
        for (int32_t y = t; y < b; ++y)
            if (r > l)
                std::memcpy(dst + static_cast<size_t>(y) * width + l, src + static_cast<size_t>(y) * width + l,
                            static_cast<size_t>(r - l) * sizeof(uint32_t));
    }

    static LRESULT windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = static_cast<NativePlatformFrame*>(lfw_GetWindowUserData(window));
        // Messages go unanswered when there is no instance or the instance no longer owns this
        // window.
        if (!self || self->window_ != window) return 0;
        IPlatformFrameCallback* frame = self->frame_;
        // Coordinates are unpacked for every message, but only the mouse cases use them.
        CPoint where(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        switch (message) {
            case WM_LBUTTONDOWN:
                // The left button is added explicitly instead of being taken from the key flags.
                frame->platformOnMouseDown(where, buttonsOf(wParam) | kLButton);
                return 0;
            case WM_MOUSEMOVE:
                frame->platformOnMouseMoved(where, buttonsOf(wParam));
                return 0;
            case WM_LBUTTONUP:
                frame->platformOnMouseUp(where, buttonsOf(wParam));
                return 0;
            case WM_MOUSEWHEEL: {
                // Wheel delta in notches of WHEEL_DELTA (120): 240 gives 2 and -120 gives -1.
                float notches = static_cast<float>(GET_WHEEL_DELTA_WPARAM(wParam)) / static_cast<float>(WHEEL_DELTA);
                frame->platformOnMouseWheel(where, notches, buttonsOf(GET_KEYSTATE_WPARAM(wParam)));
                return 0;
            }
            case WM_PAINT:
                // A paint redraws the whole frame and copies it into the window.
                self->paint(CRect(0, 0, frame->platformWidth(), frame->platformHeight()));
                return 0;
            case WM_DESTROY:
                // The window went away with its parent: the frame no longer has one.
                self->window_ = nullptr;
                return 0;
            default:
                if (message == kAutomationMessage)
                    return frame->platformSetControlValue(static_cast<int32_t>(wParam), automationValue(lParam)) ? 1
                                                                                                                : 0;
                return 0;
        }
    }

    IPlatformFrameCallback* frame_;
    HWND window_ = nullptr;
};

}  // namespace

IPlatformFrame* IPlatformFrame::create(IPlatformFrameCallback* frame, const CRect& size, void* parentWindow) {
    return new NativePlatformFrame(frame, size, parentWindow);
}

}  // namespace gui
