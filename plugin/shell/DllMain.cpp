// The library's entry point on Windows: the toolkit finds the editor's images
// in the resources of the module whose handle is stored here.

#include <windows.h>

#include "gui/Resources.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    (void)reason;
    (void)reserved;
    gui::setModuleHandle(instance);
    return TRUE;
}
