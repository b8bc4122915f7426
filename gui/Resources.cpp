/*
 * Keeps the module handle given to setModuleHandle and looks resources up in that module through
 * the Win32 resource calls. Off Windows these come from win32/Win32.h.
 */
#include "gui/Resources.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include "win32/Win32.h"
#endif

namespace gui {

namespace {
void* moduleHandle = nullptr;
}

void setModuleHandle(void* instance) { moduleHandle = instance; }
void* getModuleHandle() { return moduleHandle; }

bool findResource(int32_t id, const char* type, const unsigned char*& data, size_t& size) {
    HMODULE module = static_cast<HMODULE>(moduleHandle);
    HRSRC info = FindResourceA(module, MAKEINTRESOURCEA(id), type);
    if (!info) return false;
    HGLOBAL loaded = LoadResource(module, info);
    if (!loaded) return false;
    // LockResource points into the loaded module's memory, so nothing is copied and nothing has to
    // be freed.
    data = static_cast<const unsigned char*>(LockResource(loaded));
    size = SizeofResource(module, info);
    return data != nullptr;
}

}  // namespace gui
