/*
 * Tests the plugin's host-facing shell: instances made by CreatePlugInstance, frame rendering,
 * voice start, release and kill by handle, the fields the host reads, and which slot of the
 * virtual table holds each operation. Most tests use the PluginTest fixture, which supplies plug,
 * host, Start, Render and sharp(). The rest create and destroy their own instances around a
 * TestHost. A voice handle is the note's address cast to intptr_t, so a test can read the note's
 * state and phase right after each call.
 */
#include <cmath>
#include <cstring>
#include <string>

#include "plugin/editor/QVInterface.h"
#include "plugin/shell/PluginInfo.h"
#include "tests/plugin/PluginFixture.h"
#include "tests/support/Bits.h"

using quorvel::NoteSquare;
using quorvel::NoteState;

namespace {

using ShellTest = PluginTest;

TEST_F(ShellTest, ACountOfZeroLeavesTheBufferUntouched) {
    VoiceRecord record(0, 1);
    Start(record);
    Render(10);
    float buffer[4] = {1.5f, -2.5f, 3.5f, -4.5f};
    int32_t count = 0;
    // With a count of 0 no frame may be written, so all four preset values must still be there
    // afterwards.
    plug->RenderFrames(buffer, &count);
    EXPECT_EQ(1.5f, buffer[0]);
    EXPECT_EQ(-2.5f, buffer[1]);
    EXPECT_EQ(3.5f, buffer[2]);
    EXPECT_EQ(-4.5f, buffer[3]);
}

TEST_F(ShellTest, EveryFrameIsOverwrittenNotAddedTo) {
    VoiceRecord record(0, 1);
    Start(record);
    Render(60);
    // Two floats per frame for 32 frames. The fill of 1000 means any output added to the buffer
    // instead of written over it would stay far above the bound of 1 checked below.
    std::vector<float> buffer(2 * 32, 1000.0f);
    int32_t count = 32;
    plug->RenderFrames(buffer.data(), &count);
    for (float v : buffer) EXPECT_LT(std::fabs(v), 1.0f);
}

TEST_F(ShellTest, ReleasingOrKillingAFinishedVoiceOnlyChangesItsState) {
    VoiceRecord record(0, 1);
    NoteSquare* note = Start(record);
    const auto handle = reinterpret_cast<intptr_t>(note);
    Render(10);
    // Killing first leaves the voice finished before the release and the second kill are tried on
    // it.
    plug->KillVoice(handle);
    Render(2);
    // The phase is read after the kill and two more renders. The check at the end requires it
    // unchanged, so neither the state changes nor the later renders advance the finished voice's
    // oscillator.
    const double phase = note->sin;
    plug->ReleaseVoice(handle);
    EXPECT_EQ(NoteState::NoteOff, note->state);
    plug->KillVoice(handle);
    EXPECT_EQ(NoteState::Finished, note->state);
    // A bit-exact check, so the silence must be +0, not -0.
    for (const Frame& f : Render(10)) EXPECT_BITS(0.0f, f.left);
    EXPECT_EQ(phase, note->sin);
}

TEST_F(ShellTest, NullHandlesAndBuffersAreIgnored) {
    plug->ReleaseVoice(0);
    plug->KillVoice(0);
    int32_t count = 4;
    // A null buffer with a real count and a real buffer with a null count must both be ignored;
    // the buffer keeps its 5.
    plug->RenderFrames(nullptr, &count);
    float buffer[2] = {5, 5};
    plug->RenderFrames(buffer, nullptr);
    EXPECT_EQ(5.0f, buffer[0]);
    // A voice started without a record sounds with what the note holds.
    plug->StartVoice(nullptr, 3);
    for (const Frame& f : Render(8)) EXPECT_BITS(0.0f, f.left);
}

TEST_F(ShellTest, TheInstanceIsWiredAsTheHostExpects) {
    EXPECT_EQ(7, plug->instanceTag);
    EXPECT_EQ(&LumenfoldPluginInfo(), plug->pluginInfo);
    EXPECT_EQ(nullptr, plug->editorWindow);
    EXPECT_EQ(101, sharp().GetEditor()->get_backgroundId());
    EXPECT_EQ(44100, sharp().get_sampleRate());
    // Creating the instance sends exactly one request to the host, and it carries the instance's
    // tag of 7.
    ASSERT_EQ(1u, host.requests.size());
    EXPECT_EQ(7, host.requests[0].tag);
    EXPECT_EQ(29, host.requests[0].id);
    EXPECT_EQ(0, host.requests[0].index);
    EXPECT_EQ(0, host.requests[0].value);
    EXPECT_STREQ("C:\\host\\", sharp().get_hostPath());
    // The fields lie directly behind the table of virtual operations.
    auto offset = [&](const void* field) {
        return static_cast<const char*>(field) - reinterpret_cast<const char*>(plug);
    };
    // The first field starts one pointer in, right after the table pointer, and the later fields
    // follow in declaration order.
    EXPECT_EQ(static_cast<ptrdiff_t>(sizeof(void*)), offset(&plug->instanceTag));
    EXPECT_LT(offset(&plug->instanceTag), offset(&plug->pluginInfo));
    EXPECT_LT(offset(&plug->pluginInfo), offset(&plug->editorWindow));
    EXPECT_LT(offset(&plug->editorWindow), offset(&plug->unused));
    // reserved follows unused with no padding, 4 bytes on.
    EXPECT_EQ(offset(&plug->unused) + 4, offset(&plug->reserved));
}

TEST_F(ShellTest, DefaultSlotsDoNothing) {
    // The default parameter handler returns its second argument unchanged.
    EXPECT_EQ(42, plug->HandleParameter(3, 42, 1));
    EXPECT_EQ(0, plug->HandleEvent(1, 2, 3));
    EXPECT_EQ(0, plug->HandleVoiceEvent(0, 1, 2, 3));
    EXPECT_EQ(0, plug->RenderVoice(0, nullptr, 0));
    EXPECT_EQ(0, plug->HandleOutputVoiceEvent(0, 1, 2, 3));
    plug->Idle();
    plug->Tick();
    plug->MidiTick();
}

// The host calls the operations by their place in the table of virtual
// operations, with the object as the first argument.
TEST(VirtualTable, OperationsStandInTheHostsOrder) {
    TestHost host;
    TSynthPlug* plug = CreatePlugInstance(&host, 1);
    // The object's first pointer-sized word is the address of its table of operations.
    void** table = *reinterpret_cast<void***>(plug);
    using HandleParameterFn = int32_t(SDK_CALL*)(TSynthPlug*, int32_t, int32_t, int32_t);
    using RenderFramesFn = void(SDK_CALL*)(TSynthPlug*, float*, int32_t*);
    using StartVoiceFn = intptr_t(SDK_CALL*)(TSynthPlug*, void*, int32_t);
    using VoiceFn = void(SDK_CALL*)(TSynthPlug*, intptr_t);
    using HandleMessageFn = int32_t(SDK_CALL*)(TSynthPlug*, int32_t, intptr_t, intptr_t);
    using DestroyFn = void(SDK_CALL*)(TSynthPlug*);

    EXPECT_EQ(42, reinterpret_cast<HandleParameterFn>(table[6])(plug, 3, 42, 1));
    EXPECT_EQ(0, reinterpret_cast<HandleMessageFn>(table[1])(plug, 5, 0, 0));
    VoiceRecord record(0, 1);
    const intptr_t voice = reinterpret_cast<StartVoiceFn>(table[9])(plug, &record, 12);
    auto* note = reinterpret_cast<quorvel::Note*>(voice);
    EXPECT_EQ(12, note->id);
    EXPECT_EQ(NoteState::NoteOn, note->state);
    float frame[2] = {9, 9};
    int32_t count = 1;
    // Rendering one frame moves the note from NoteOn to Playing. The frame is 0 because the attack
    // starts at 0 on the first sample.
    reinterpret_cast<RenderFramesFn>(table[8])(plug, frame, &count);
    EXPECT_EQ(0.0f, frame[0]);
    EXPECT_EQ(NoteState::Playing, note->state);
    reinterpret_cast<VoiceFn>(table[10])(plug, voice);
    EXPECT_EQ(NoteState::NoteOff, note->state);
    reinterpret_cast<VoiceFn>(table[11])(plug, voice);
    EXPECT_EQ(NoteState::Finished, note->state);
    reinterpret_cast<DestroyFn>(table[0])(plug);
}

TEST(HostPath, IsCopiedBoundedTo260BytesWithTheTerminator) {
    struct Case {
        const char* text;
        std::string expected;
    };
    // 300 bytes is longer than the 260-byte limit, so the copy keeps 259 bytes plus the
    // terminator.
    const std::string longText(300, 'p');
    const Case cases[] = {
        {nullptr, ""},
        {"", ""},
        {"C:\\Program Files\\Host\\", "C:\\Program Files\\Host\\"},
        {longText.c_str(), std::string(259, 'p')},
    };
    for (const Case& c : cases) {
        TestHost host;
        host.path = c.text;
        TSynthPlug* plug = CreatePlugInstance(&host, 1);
        EXPECT_EQ(c.expected, static_cast<QVPluginSharp*>(plug)->get_hostPath());
        plug->Destroy();
    }
    // With no host at all the path is empty.
    TSynthPlug* plug = CreatePlugInstance(nullptr, 1);
    EXPECT_STREQ("", static_cast<QVPluginSharp*>(plug)->get_hostPath());
    plug->Destroy();
}

TEST(PluginInfoRecord, ReadsTheSameAfterManyInstances) {
    TestHost host;
    std::vector<TSynthPlug*> plugs;
    for (int i = 0; i < 100; ++i) plugs.push_back(CreatePlugInstance(&host, i));
    // The even-numbered instances are destroyed first. The odd ones must still share one intact
    // record, so destroying an instance does not free or change it.
    for (size_t i = 0; i < plugs.size(); i += 2) plugs[i]->Destroy();
    const PluginInfo& info = *plugs[1]->pluginInfo;
    EXPECT_EQ(1, info.interfaceVersion);
    EXPECT_STREQ("lumenfold", info.longName);
    // This compares addresses, not text, so both names point at one string.
    EXPECT_EQ(info.longName, info.shortName);
    EXPECT_EQ(0x200031, info.flags);
    EXPECT_EQ(0, info.parameterCount);
    EXPECT_EQ(0, info.defaultPolyphony);
    EXPECT_EQ(0, info.outputControllerCount);
    EXPECT_EQ(0, info.outputVoiceCount);
    for (int32_t word : info.reserved) EXPECT_EQ(0, word);
    for (size_t i = 1; i < plugs.size(); i += 2) {
        EXPECT_EQ(&info, plugs[i]->pluginInfo);
        plugs[i]->Destroy();
    }
}

TEST(LogicLayerStart, RunsOnceBeforeTheFirstInstance) {
    TestHost host;
    TSynthPlug* plug = CreatePlugInstance(&host, 1);
    // The logic layer must have started by the time the first instance is returned.
    EXPECT_TRUE(LogicLayer::started);
    plug->Destroy();
}

}  // namespace
