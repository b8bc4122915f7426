// The Win32 platform frame: a child window of the host's parent window.
//
// The frame composes its pixels as soon as a rectangle is invalidated; the
// window marks the same rectangle dirty and, on WM_PAINT, copies only the
// dirty part of the composed pixels to the screen. A left-button press
// captures the mouse until the button is released, so a knob drag goes on
// outside the window. The wheel arrives in screen coordinates and is turned
// into frame coordinates. The automation message sets a control by tag.

#include <windows.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>

#include "gui/platform/Automation.h"
#include "gui/platform/IPlatformFrame.h"

namespace gui {

namespace {

constexpr const char* kClassName = "LumenfoldFrame";

HINSTANCE thisModule() {
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&thisModule), &module);
    return module;
}

int32_t buttonsOf(WPARAM keys) {
    int32_t buttons = 0;
    if (keys & MK_LBUTTON) buttons |= kLButton;
    if (keys & MK_RBUTTON) buttons |= kRButton;
    if (keys & MK_SHIFT) buttons |= kShift;
    if (keys & MK_CONTROL) buttons |= kControl;
    return buttons;
}

class Win32PlatformFrame final : public IPlatformFrame {
public:
    Win32PlatformFrame(IPlatformFrameCallback* frame, const CRect& size, void* parent) : frame_(frame) {
        if (!acquireClass()) return;
        window_ = CreateWindowExA(0, kClassName, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                                  static_cast<int>(size.left), static_cast<int>(size.top), frame->platformWidth(),
                                  frame->platformHeight(), static_cast<HWND>(parent), nullptr, thisModule(), this);
        if (!window_) releaseClass();
    }

    ~Win32PlatformFrame() override {
        if (window_) {
            HWND w = window_;
            window_ = nullptr;
            SetWindowLongPtrA(w, GWLP_USERDATA, 0);
            DestroyWindow(w);
        }
        if (classHeld_) releaseClass();
    }

    void* getPlatformRepresentation() const override { return window_; }

    void invalidRect(const CRect& rect) override {
        frame_->platformDrawRect(rect);
        if (!window_) return;
        RECT r;
        r.left = static_cast<LONG>(std::floor(rect.left));
        r.top = static_cast<LONG>(std::floor(rect.top));
        r.right = static_cast<LONG>(std::ceil(rect.right));
        r.bottom = static_cast<LONG>(std::ceil(rect.bottom));
        InvalidateRect(window_, &r, FALSE);
    }

    void takeFocus() override {
        if (window_) SetFocus(window_);
    }

private:
    // One window class for all frames of the library, registered while any
    // frame exists, so that nothing of it outlives an unloaded library.
    static inline int classUsers = 0;

    bool acquireClass() {
        if (classUsers == 0) {
            WNDCLASSEXA wc = {};
            wc.cbSize = sizeof wc;
            wc.lpfnWndProc = &Win32PlatformFrame::windowProc;
            wc.hInstance = thisModule();
            wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
            wc.lpszClassName = kClassName;
            if (!RegisterClassExA(&wc)) return false;
        }
        ++classUsers;
        classHeld_ = true;
        return true;
    }

    void releaseClass() {
        classHeld_ = false;
        if (--classUsers == 0) UnregisterClassA(kClassName, thisModule());
    }

    // Copies the frame's composed pixels inside `clip` (window coordinates)
    // to the device context.
    void blit(HDC dc, const RECT& clip) {
        const int32_t width = frame_->platformWidth();
        const int32_t height = frame_->platformHeight();
        const LONG l = std::max<LONG>(0, clip.left), t = std::max<LONG>(0, clip.top);
        const LONG r = std::min<LONG>(width, clip.right), b = std::min<LONG>(height, clip.bottom);
        if (r <= l || b <= t) return;
        const uint32_t* pixels = frame_->platformDrawRect(CRect(0, 0, 0, 0));
        // The source is the band of rows t to b, whole, so that no source row
        // offset is needed (its origin differs between top-down and
        // bottom-up images).
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -(b - t);  // top row first
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        StretchDIBits(dc, l, t, r - l, b - t, l, 0, r - l, b - t, pixels + static_cast<size_t>(t) * width, &info,
                      DIB_RGB_COLORS, SRCCOPY);
    }

    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
            SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
            return DefWindowProcA(window, message, wParam, lParam);
        }
        auto* self = reinterpret_cast<Win32PlatformFrame*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (!self) return DefWindowProcA(window, message, wParam, lParam);
        IPlatformFrameCallback* frame = self->frame_;
        const CPoint where(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        switch (message) {
            case WM_PAINT: {
                PAINTSTRUCT ps;
                HDC dc = BeginPaint(window, &ps);
                self->blit(dc, ps.rcPaint);
                EndPaint(window, &ps);
                return 0;
            }
            case WM_PRINTCLIENT: {
                RECT all = {0, 0, frame->platformWidth(), frame->platformHeight()};
                self->blit(reinterpret_cast<HDC>(wParam), all);
                return 0;
            }
            case WM_ERASEBKGND:
                return 1;
            case WM_LBUTTONDOWN:
                SetCapture(window);
                frame->platformOnMouseDown(where, buttonsOf(wParam) | kLButton);
                return 0;
            case WM_MOUSEMOVE:
                frame->platformOnMouseMoved(where, buttonsOf(wParam));
                return 0;
            case WM_LBUTTONUP:
                if (GetCapture() == window) ReleaseCapture();
                frame->platformOnMouseUp(where, buttonsOf(wParam));
                return 0;
            case WM_MOUSEWHEEL: {
                POINT p = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
                ScreenToClient(window, &p);
                const float notches =
                    static_cast<float>(GET_WHEEL_DELTA_WPARAM(wParam)) / static_cast<float>(WHEEL_DELTA);
                frame->platformOnMouseWheel(CPoint(p.x, p.y), notches, buttonsOf(GET_KEYSTATE_WPARAM(wParam)));
                return 0;
            }
            case WM_DESTROY:
                // Destroyed with its parent: the frame no longer has a window.
                SetWindowLongPtrA(window, GWLP_USERDATA, 0);
                self->window_ = nullptr;
                return 0;
            default:
                if (message == kAutomationMessage)
                    return frame->platformSetControlValue(static_cast<int32_t>(wParam), automationValue(lParam)) ? 1
                                                                                                                : 0;
                return DefWindowProcA(window, message, wParam, lParam);
        }
    }

    IPlatformFrameCallback* frame_;
    HWND window_ = nullptr;
    bool classHeld_ = false;
};

}  // namespace

IPlatformFrame* IPlatformFrame::create(IPlatformFrameCallback* frame, const CRect& size, void* parentWindow) {
    return new Win32PlatformFrame(frame, size, parentWindow);
}

}  // namespace gui
