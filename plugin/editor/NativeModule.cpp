// The native build's counterpart of what DllMain does on Windows: when the
// library is loaded, the toolkit learns the module whose resources hold the
// editor's images.

#include "gui/Resources.h"
#include "win32/Win32.h"

namespace {

struct StoreModuleHandle {
    StoreModuleHandle() { gui::setModuleHandle(lfw_ModuleOfAddress(reinterpret_cast<const void*>(&gui::setModuleHandle))); }
} storeModuleHandle;

}  // namespace
