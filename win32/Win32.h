#pragma once
// The native build's stand-in for the handful of Win32 calls that the plugin,
// the editor toolkit and the host program make: an in-process window table
// (each window has a parent, a rectangle, a message procedure with a user
// pointer and a 32-bit pixel buffer), SetParent/GetParent, SendMessage, and
// the module resources found by id and type.
//
// It is built as one shared library so that the host program and the plugin
// library it loads share a single window table, as they share user32.dll on
// Windows. Only the native build includes this header; the Windows build uses
// the real <windows.h> in .cpp files.

#include <cstddef>
#include <cstdint>
#include <vector>

#if defined(_WIN32)
#error "win32/Win32.h is the native stand-in; include <windows.h> on Windows"
#endif

#define LFW_API __attribute__((visibility("default")))

typedef struct HWND__* HWND;
typedef struct HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;
typedef struct HRSRC__* HRSRC;
typedef void* HGLOBAL;
typedef void* LPVOID;
typedef const char* LPCSTR;
typedef uint32_t UINT;
typedef uint32_t DWORD;
typedef int32_t BOOL;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

#define MAKEINTRESOURCEA(i) (reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(static_cast<uint16_t>(i))))
#define IS_INTRESOURCE(p) ((reinterpret_cast<uintptr_t>(p) >> 16) == 0)
#define LOWORD(l) (static_cast<uint16_t>(static_cast<uintptr_t>(l) & 0xffff))
#define HIWORD(l) (static_cast<uint16_t>((static_cast<uintptr_t>(l) >> 16) & 0xffff))
#define GET_X_LPARAM(lp) (static_cast<int32_t>(static_cast<int16_t>(LOWORD(lp))))
#define GET_Y_LPARAM(lp) (static_cast<int32_t>(static_cast<int16_t>(HIWORD(lp))))
#define GET_WHEEL_DELTA_WPARAM(wp) (static_cast<int16_t>(HIWORD(wp)))
#define GET_KEYSTATE_WPARAM(wp) (LOWORD(wp))
#define MAKELPARAM(l, h) (static_cast<LPARAM>(static_cast<uint32_t>(static_cast<uint16_t>(l)) | (static_cast<uint32_t>(static_cast<uint16_t>(h)) << 16)))
#define MAKEWPARAM(l, h) (static_cast<WPARAM>(static_cast<uint32_t>(static_cast<uint16_t>(l)) | (static_cast<uint32_t>(static_cast<uint16_t>(h)) << 16)))

// Message ids and key-state bits (the Win32 values).
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_APP = 0x8000;
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr int16_t WHEEL_DELTA = 120;

// --- Win32 calls (same names and meaning as the real ones) ---

// Moves `child` into `newParent` (0: a top-level window). Returns the previous
// parent, or 0 when `child` or `newParent` is not a window.
LFW_API HWND SetParent(HWND child, HWND newParent);
LFW_API HWND GetParent(HWND window);
LFW_API BOOL IsWindow(HWND window);
// Destroys the window and, first, all its children; each gets WM_DESTROY.
LFW_API BOOL DestroyWindow(HWND window);
// Calls the window's message procedure; 0 for an unknown window.
// The window with the keyboard focus (the stand-in only records it).
LFW_API HWND SetFocus(HWND window);
LFW_API HWND GetFocus();
LFW_API LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

LFW_API HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
LFW_API DWORD SizeofResource(HMODULE module, HRSRC resource);
LFW_API HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LFW_API LPVOID LockResource(HGLOBAL data);

// --- What the stand-in adds for the native platform frame and the host ---

// Creates a window of the given size at (x, y) inside `parent` (0: a
// top-level window). Its pixels start as 0 (transparent black).
LFW_API HWND lfw_CreateWindow(HWND parent, int32_t x, int32_t y, int32_t width, int32_t height,
                              WNDPROC proc, void* userData);
LFW_API void* lfw_GetWindowUserData(HWND window);
// Position inside the parent and size; false for an unknown window.
LFW_API bool lfw_GetWindowRect(HWND window, int32_t& x, int32_t& y, int32_t& width, int32_t& height);
// The window's own pixel buffer, width * height 0xAARRGGBB words, row by row.
LFW_API uint32_t* lfw_GetWindowPixels(HWND window, int32_t* width = nullptr, int32_t* height = nullptr);
// The window's pixels with its children drawn over them (recursively, in the
// order they were created or moved in), as the screen would show them.
LFW_API std::vector<uint32_t> lfw_CaptureWindow(HWND window, int32_t& width, int32_t& height);
LFW_API size_t lfw_WindowCount();

// Resources of a module, found by FindResourceA. A null module searches every
// registered module.
struct LfwResource {
    uint16_t id;
    const char* type;
    uint16_t language;
    const unsigned char* data;
    uint32_t size;
};
LFW_API void lfw_RegisterModuleResources(HMODULE module, const LfwResource* entries, size_t count);
LFW_API void lfw_UnregisterModuleResources(HMODULE module);
// The handle of the loaded module (program or shared library) that holds `address`.
LFW_API HMODULE lfw_ModuleOfAddress(const void* address);
