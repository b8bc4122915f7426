// Rendering, releasing and killing voices allocate nothing: every allocation
// of this program is counted.

// GCC cannot see that the replaced operators pair malloc with free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/plugin/PluginFixture.h"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using NoAllocation = PluginTest;

TEST_F(NoAllocation, RenderReleaseAndKillAllocateNothing) {
    std::vector<VoiceRecord> records;
    records.reserve(128);
    std::vector<intptr_t> handles;
    handles.reserve(128);
    for (int i = 0; i < 128; ++i) {
        records.emplace_back(static_cast<float>(i * 25), 0.5f);
        handles.push_back(plug->StartVoice(&records.back(), i));
    }
    knob().HK_ValueChanged(0.7f);
    std::vector<float> buffer(2 * 4096);

    const long before = allocations.load();
    int32_t count = 4096;
    plug->RenderFrames(buffer.data(), &count);
    for (int i = 0; i < 128; i += 2) plug->ReleaseVoice(handles[i]);
    for (int i = 1; i < 128; i += 4) plug->KillVoice(handles[i]);
    plug->RenderFrames(buffer.data(), &count);  // notes finish and leave the list
    EXPECT_EQ(before, allocations.load());
}

}  // namespace
