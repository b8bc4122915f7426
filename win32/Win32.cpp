/*
 * Keeps one process-wide table of windows and of module resources behind a single recursive mutex
 * that every entry point takes. Windows form a tree through their parent handles; a window's
 * procedure is reached only through SendMessageA, which drops the lock before calling it.
 * lfw_CaptureWindow composes a window and its descendants into one buffer by drawing each child
 * over its parent, in sibling order. Resources are copied in per module by
 * lfw_RegisterModuleResources, and FindResourceA hands out pointers to those copies that
 * SizeofResource and LoadResource read back.
 */
#include "win32/Win32.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace {

struct Window {
    HWND parent = nullptr;
    int32_t x = 0, y = 0, width = 0, height = 0;
    WNDPROC proc = nullptr;
    void* userData = nullptr;
    uint64_t order = 0;  // z-order among siblings: later is on top
    std::vector<uint32_t> pixels;
};

struct Module {
    std::vector<LfwResource> entries;
};

struct State {
    std::recursive_mutex mutex;
    std::map<HWND, Window> windows;
    // Handles are 0x10000, 0x10004, 0x10008 and so on, and are never reused, so a destroyed
    // window's handle stays unknown to find.
    uintptr_t nextHandle = 0x10000;
    uint64_t nextOrder = 1;
    std::map<HMODULE, Module> modules;
    HWND focus = nullptr;
};

State& state() {
    static State* s = new State();  // never destroyed: windows may outlive static destructors
    return *s;
}

Window* find(HWND h) {
    auto& s = state();
    auto it = s.windows.find(h);
    return it == s.windows.end() ? nullptr : &it->second;
}

// Integer ids match only by value. Names compare case-insensitively, one byte at a time: "Png"
// matches "PNG", but "PN" does not, because the loop stops with *b still at 'G'.
bool sameType(const char* a, const char* b) {
    if (IS_INTRESOURCE(a) || IS_INTRESOURCE(b)) return a == b;
    for (; *a && *b; ++a, ++b)
        if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b))) return false;
    return *a == *b;
}

// Writes the window's pixels at (ox, oy) in `out`, clipped to outW by outH. For example, a
// 4-pixel-wide window at ox = -2 fills only out columns 0 and 1. Each child is then drawn at its
// offset added to (ox, oy), so offsets accumulate down the tree. Callers must hold the lock.
void compose(HWND h, uint32_t* out, int32_t outW, int32_t outH, int32_t ox, int32_t oy) {
    const Window* w = find(h);
    if (!w) return;
    for (int32_t row = 0; row < w->height; ++row) {
        int32_t ty = oy + row;
        if (ty < 0 || ty >= outH) continue;
        for (int32_t col = 0; col < w->width; ++col) {
            int32_t tx = ox + col;
            if (tx < 0 || tx >= outW) continue;
            out[static_cast<size_t>(ty) * outW + tx] = w->pixels[static_cast<size_t>(row) * w->width + col];
        }
    }
    std::vector<std::pair<uint64_t, HWND>> children;
    for (auto& [ch, cw] : state().windows)
        if (cw.parent == h) children.emplace_back(cw.order, ch);
    // Ascending order draws older siblings first, so the latest created or moved child ends up on
    // top.
    std::sort(children.begin(), children.end());
    for (auto& [order, ch] : children) {
        const Window* cw = find(ch);
        compose(ch, out, outW, outH, ox + cw->x, oy + cw->y);
    }
}

}  // namespace

HWND lfw_CreateWindow(HWND parent, int32_t x, int32_t y, int32_t width, int32_t height, WNDPROC proc,
                      void* userData) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (parent && !find(parent)) return nullptr;
    if (width < 0 || height < 0) return nullptr;
    HWND h = reinterpret_cast<HWND>(s.nextHandle);
    s.nextHandle += 4;
    Window w;
    w.parent = parent;
    w.x = x;
    w.y = y;
    w.width = width;
    w.height = height;
    w.proc = proc;
    w.userData = userData;
    w.order = s.nextOrder++;
    // Zero-filled, so lfw_GetWindowPixels and lfw_CaptureWindow return transparent black until the
    // owner draws.
    w.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
    s.windows.emplace(h, std::move(w));
    return h;
}

BOOL DestroyWindow(HWND h) {
    auto& s = state();
    std::vector<HWND> children;
    {
        std::lock_guard lock(s.mutex);
        if (!find(h)) return FALSE;
        for (auto& [ch, cw] : s.windows)
            if (cw.parent == h) children.push_back(ch);
    }
    // Children are destroyed before the parent gets WM_DESTROY, depth first. The lock is released
    // here, so each procedure runs unlocked.
    for (HWND ch : children) DestroyWindow(ch);
    SendMessageA(h, WM_DESTROY, 0, 0);
    std::lock_guard lock(s.mutex);
    // The window is removed only after its own WM_DESTROY, so its procedure can still look it up
    // while handling that message.
    s.windows.erase(h);
    if (s.focus == h) s.focus = nullptr;
    return TRUE;
}

HWND SetParent(HWND child, HWND newParent) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    Window* w = find(child);
    if (!w) return nullptr;
    if (newParent && !find(newParent)) return nullptr;
    // A window cannot become a child of itself or of one of its descendants.
    for (HWND p = newParent; p; p = find(p)->parent)
        if (p == child) return nullptr;
    HWND old = w->parent;
    w->parent = newParent;
    // A new order puts the moved window above its new siblings when captured.
    w->order = s.nextOrder++;
    return old;
}

HWND GetParent(HWND h) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    Window* w = find(h);
    return w ? w->parent : nullptr;
}

BOOL IsWindow(HWND h) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return find(h) ? TRUE : FALSE;
}

LRESULT SendMessageA(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
    WNDPROC proc = nullptr;
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        Window* w = find(h);
        if (!w) return 0;
        proc = w->proc;
    }
    // The procedure is called without the lock held. A null procedure or unknown window yields 0.
    return proc ? proc(h, message, wParam, lParam) : 0;
}

HWND SetFocus(HWND h) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (h && !find(h)) return nullptr;
    HWND old = s.focus;
    s.focus = h;
    return old;
}

HWND GetFocus() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.focus;
}

void* lfw_GetWindowUserData(HWND h) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    Window* w = find(h);
    return w ? w->userData : nullptr;
}

bool lfw_GetWindowRect(HWND h, int32_t& x, int32_t& y, int32_t& width, int32_t& height) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    Window* w = find(h);
    if (!w) return false;
    x = w->x;
    y = w->y;
    width = w->width;
    height = w->height;
    return true;
}

uint32_t* lfw_GetWindowPixels(HWND h, int32_t* width, int32_t* height) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    Window* w = find(h);
    if (!w) return nullptr;
    if (width) *width = w->width;
    if (height) *height = w->height;
    // Points into the window's vector, which lasts until the window is erased by DestroyWindow.
    return w->pixels.data();
}

std::vector<uint32_t> lfw_CaptureWindow(HWND h, int32_t& width, int32_t& height) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    width = height = 0;
    Window* w = find(h);
    if (!w) return {};
    width = w->width;
    height = w->height;
    std::vector<uint32_t> out(static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
    compose(h, out.data(), width, height, 0, 0);
    return out;
}

size_t lfw_WindowCount() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.windows.size();
}

void lfw_RegisterModuleResources(HMODULE module, const LfwResource* entries, size_t count) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    auto& m = s.modules[module];
    // Copies the entry structs but not the bytes their type and data pointers refer to, so those
    // must outlive the registration. Registering the same module again replaces its earlier list.
    m.entries.assign(entries, entries + count);
}

void lfw_UnregisterModuleResources(HMODULE module) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.modules.erase(module);
}

HMODULE lfw_ModuleOfAddress(const void* address) {
    Dl_info info{};
    if (!dladdr(address, &info)) return nullptr;
    return static_cast<HMODULE>(info.dli_fbase);
}

HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    auto search = [&](Module& m) -> HRSRC {
        for (auto& e : m.entries) {
            // String names never match: only MAKEINTRESOURCEA ids are found.
            bool nameMatches = IS_INTRESOURCE(name) ? reinterpret_cast<uintptr_t>(name) == e.id : false;
            // The handle points into the module's entry vector and stays valid until that module
            // is registered again or unregistered.
            if (nameMatches && sameType(type, e.type)) return reinterpret_cast<HRSRC>(&e);
        }
        return nullptr;
    };
    if (module) {
        auto it = s.modules.find(module);
        return it == s.modules.end() ? nullptr : search(it->second);
    }
    // With no module, modules are searched in ascending handle order, and the first match wins.
    for (auto& [h, m] : s.modules)
        if (HRSRC r = search(m)) return r;
    return nullptr;
}

DWORD SizeofResource(HMODULE, HRSRC resource) {
    return resource ? reinterpret_cast<const LfwResource*>(resource)->size : 0;
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
    if (!resource) return nullptr;
    // No copy is made: the data is the registered bytes, and LockResource below returns the same
    // pointer.
    return const_cast<unsigned char*>(reinterpret_cast<const LfwResource*>(resource)->data);
}

LPVOID LockResource(HGLOBAL data) { return data; }
