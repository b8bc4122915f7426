/*
 * Gives the plugin's editor a host window to open in, opens and closes the editor, sets its
 * controls and reads back the window's pixels. On Windows the window is a captioned top-level
 * window. Capture paints it black, has each direct child print its client area at its place into a
 * top-down 32-bit bitmap, and then makes every pixel opaque. Elsewhere lfw_CreateWindow and
 * lfw_CaptureWindow provide the window and its pixels. EditorSession opens the editor on first use
 * and closes it when the session ends.
 */
#include "host/EditorHost.h"

#include <stdexcept>

#include "gui/platform/Automation.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include "win32/Win32.h"
#endif

namespace host {

#if defined(_WIN32)

namespace {

const char* HostWindowClass() {
    // The lambda runs only on the first call. RegisterClassA's result is not checked, so a failed
    // registration shows up as CreateWindowExA failing in the constructor.
    static const char* name = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "LumenfoldHostWindow";
        wc.hbrBackground = reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        RegisterClassA(&wc);
        return wc.lpszClassName;
    }();
    return name;
}

struct PrintTarget {
    HWND parent;
    HDC dc;
};

// Prints a direct child of the target's window at its place.
BOOL CALLBACK PrintChild(HWND child, LPARAM lp) {
    auto* target = reinterpret_cast<PrintTarget*>(lp);
    // EnumChildWindows visits descendants at every depth, so deeper ones are skipped here to avoid
    // printing them twice.
    if (GetParent(child) != target->parent) return TRUE;  // deeper children print with their parent
    RECT r;
    GetWindowRect(child, &r);
    // The two corners are mapped as two POINTs. A child at screen (110,140), with the parent's
    // client origin at screen (100,120), lands at (10,20).
    MapWindowPoints(HWND_DESKTOP, target->parent, reinterpret_cast<POINT*>(&r), 2);
    POINT previous;
    // The child draws its client area from (0,0), which now lands at (10,20). Restoring the origin
    // afterwards keeps the next child's offset from adding to this one.
    SetViewportOrgEx(target->dc, r.left, r.top, &previous);
    SendMessageA(child, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(target->dc), PRF_CLIENT | PRF_CHILDREN);
    SetViewportOrgEx(target->dc, previous.x, previous.y, nullptr);
    return TRUE;
}

}  // namespace

HostWindow::HostWindow(int32_t width, int32_t height) {
    RECT r{0, 0, width, height};
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    // Grows the rectangle so the client area, not the whole window, is width by height (210 by 206
    // by default).
    AdjustWindowRect(&r, style, FALSE);
    handle_ = CreateWindowExA(0, HostWindowClass(), "lumenfold", style, CW_USEDEFAULT, CW_USEDEFAULT,
                              r.right - r.left, r.bottom - r.top, nullptr, nullptr, GetModuleHandleA(nullptr),
                              nullptr);
    // Throwing here means every constructed HostWindow holds a window.
    if (!handle_) throw std::runtime_error("cannot create the host window");
}

HostWindow::~HostWindow() {
    if (handle_) DestroyWindow(static_cast<HWND>(handle_));
}

bool HostWindow::Capture(std::vector<uint32_t>& pixels, int32_t& width, int32_t& height) const {
    HWND window = static_cast<HWND>(handle_);
    RECT client;
    if (!GetClientRect(window, &client)) return false;
    width = client.right - client.left;
    height = client.bottom - client.top;
    // Filled with zeros first, so a failed bitmap still leaves width * height pixels while Capture
    // returns false.
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
    HDC screen = GetDC(window);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool ok = false;
    if (dib) {
        HGDIOBJ old = SelectObject(memory, dib);
        // The host window itself is black; each child (the editor) prints its
        // client area at its place, as the screen would show it.
        PatBlt(memory, 0, 0, width, height, BLACKNESS);
        PrintTarget print{window, memory};
        EnumChildWindows(window, &PrintChild, reinterpret_cast<LPARAM>(&print));
        // GDI may batch drawing, so it must finish before the bits are read directly.
        GdiFlush();
        const auto* src = static_cast<const uint32_t*>(bits);
        // A 32-bit BI_RGB pixel's top byte is not alpha, so it is forced to 0xff.
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = src[i] | 0xff000000u;
        SelectObject(memory, old);
        DeleteObject(dib);
        ok = true;
    }
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return ok;
}

#else

HostWindow::HostWindow(int32_t width, int32_t height) {
    handle_ = lfw_CreateWindow(nullptr, 0, 0, width, height, nullptr, nullptr);
    if (!handle_) throw std::runtime_error("cannot create the host window");
}

HostWindow::~HostWindow() {
    if (handle_) DestroyWindow(static_cast<HWND>(handle_));
}

bool HostWindow::Capture(std::vector<uint32_t>& pixels, int32_t& width, int32_t& height) const {
    pixels = lfw_CaptureWindow(static_cast<HWND>(handle_), width, height);
    return !pixels.empty();
}

#endif

EditorSession::EditorSession(TSynthPlug& plug, int32_t width, int32_t height)
    : plug_(plug), window_(width, height) {}

EditorSession::~EditorSession() { Close(); }

void* EditorSession::Open() {
    if (!open_) {
        // open_ keeps repeated Open calls from sending the message again. editorWindow is read on
        // every call and may be null.
        plug_.HandleMessage(0, 0, reinterpret_cast<intptr_t>(window_.get_handle()));
        open_ = true;
    }
    return plug_.editorWindow;
}

void EditorSession::Close() {
    if (!open_) return;
    // Does nothing for a session that never opened, so the destructor is harmless then.
    plug_.HandleMessage(0, 0, 0);
    open_ = false;
}

bool EditorSession::SetControl(int32_t tag, float value) {
    void* editor = Open();
    // Refuses to send to a null window when the editor failed to open.
    if (editor == nullptr) throw std::runtime_error("the plugin's editor did not open");
    // The frame's window procedure answers 1 only when platformSetControlValue succeeds.
    return SendMessageA(static_cast<HWND>(editor), gui::kAutomationMessage, static_cast<WPARAM>(tag),
                        gui::automationLParam(value)) != 0;
}

}  // namespace host
