#pragma once
// Where the toolkit finds images: the resources of the module whose handle
// the library's entry point stored (the library itself).

#include <cstddef>
#include <cstdint>

namespace gui {

void setModuleHandle(void* instance);
void* getModuleHandle();

// The bytes of resource `id` of `type` in the stored module; false if there
// is none.
bool findResource(int32_t id, const char* type, const unsigned char*& data, size_t& size);

}  // namespace gui
