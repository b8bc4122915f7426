// Rendering, releasing and killing voices allocate nothing: every allocation
// of this program is counted.

#include "tests/plugin/PluginFixture.h"
#include "tests/support/CountingAllocator.h"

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

    const long before = counting::allocationCount.load();
    int32_t count = 4096;
    plug->RenderFrames(buffer.data(), &count);
    for (int i = 0; i < 128; i += 2) plug->ReleaseVoice(handles[i]);
    for (int i = 1; i < 128; i += 4) plug->KillVoice(handles[i]);
    plug->RenderFrames(buffer.data(), &count);  // notes finish and leave the list
    EXPECT_EQ(before, counting::allocationCount.load());
}

}  // namespace
