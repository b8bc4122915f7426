#pragma once
// Replaces the global operator new and delete so that a test program can
// count what it allocates: every allocation adds one to `allocationCount`
// and its size to `allocatedBytes`. Include it in exactly one file of a test
// program (the replacements are definitions, one per program).

// GCC cannot see that the replaced operators pair malloc with free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace counting {
inline std::atomic<long> allocationCount{0};
inline std::atomic<std::size_t> allocatedBytes{0};
}  // namespace counting

void* operator new(std::size_t size) {
    counting::allocationCount.fetch_add(1, std::memory_order_relaxed);
    counting::allocatedBytes.fetch_add(size, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
