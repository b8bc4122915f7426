// The records and the table of virtual operations as the host sees them: on
// the 32-bit target every offset is the host's, checked when compiling; in
// every build each slot of the table is called through a raw table of
// function pointers, as a host does, with the object as the first argument.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "sdk/PluginSdk.h"

// offsetof on a class with virtual operations is conditionally supported;
// GCC gives the offsets the compiler lays out, which is what is checked.
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

#if defined(__i386__)
static_assert(sizeof(void*) == 4);
static_assert(offsetof(PluginInfo, interfaceVersion) == 0);
static_assert(offsetof(PluginInfo, longName) == 4);
static_assert(offsetof(PluginInfo, shortName) == 8);
static_assert(offsetof(PluginInfo, flags) == 12);
static_assert(offsetof(PluginInfo, parameterCount) == 16);
static_assert(offsetof(PluginInfo, defaultPolyphony) == 20);
static_assert(offsetof(PluginInfo, outputControllerCount) == 24);
static_assert(offsetof(PluginInfo, outputVoiceCount) == 28);
static_assert(offsetof(PluginInfo, reserved) == 32);
static_assert(sizeof(PluginInfo::reserved) == 30 * 4);
static_assert(sizeof(PluginInfo) == 32 + 30 * 4);

// The fields lie directly behind the pointer to the table, in this order.
static_assert(offsetof(TSynthPlug, instanceTag) == 4);
static_assert(offsetof(TSynthPlug, pluginInfo) == 8);
static_assert(offsetof(TSynthPlug, editorWindow) == 12);
static_assert(offsetof(TSynthPlug, unused) == 16);
static_assert(offsetof(TSynthPlug, reserved) == 20);
static_assert(sizeof(TSynthPlug::reserved) == 32 * 4);
static_assert(sizeof(TSynthPlug) == 20 + 32 * 4);
#else
// A 64-bit build keeps the order, with pointer-sized pointers.
static_assert(offsetof(TSynthPlug, instanceTag) == sizeof(void*));
static_assert(offsetof(TSynthPlug, pluginInfo) == 2 * sizeof(void*));
static_assert(offsetof(TSynthPlug, editorWindow) == 3 * sizeof(void*));
static_assert(offsetof(TSynthPlug, unused) == 4 * sizeof(void*));
static_assert(offsetof(TSynthPlug, reserved) == 4 * sizeof(void*) + 4);
#endif

#include "host/EditorHost.h"
#include "host/PluginLibrary.h"

namespace {

// Slots 21 and 22 are ordinary member functions: on the 32-bit target they
// take the object in a register (thiscall), the host's slots on the stack.
#if defined(__i386__)
#define MEMBER_CALL __attribute__((thiscall))
#else
#define MEMBER_CALL
#endif

struct Slots {
    explicit Slots(TSynthPlug* p) : plug(p), table(*reinterpret_cast<void***>(p)) {}
    template <typename Fn>
    Fn at(int index) const {
        return reinterpret_cast<Fn>(table[index]);
    }
    TSynthPlug* plug;
    void** table;
};

using VoidFn = void(SDK_CALL*)(TSynthPlug*);
using HandleMessageFn = int32_t(SDK_CALL*)(TSynthPlug*, int32_t, intptr_t, intptr_t);
using ExchangeStateFn = void(SDK_CALL*)(TSynthPlug*, void*, int32_t);
using ItemNameFn = void(SDK_CALL*)(TSynthPlug*, int32_t, int32_t, int32_t, char*);
using HandleEventFn = int32_t(SDK_CALL*)(TSynthPlug*, int32_t, intptr_t, intptr_t);
using HandleParameterFn = int32_t(SDK_CALL*)(TSynthPlug*, int32_t, int32_t, int32_t);
using RenderEffectFn = void(SDK_CALL*)(TSynthPlug*, float*, float*, int32_t);
using RenderFramesFn = void(SDK_CALL*)(TSynthPlug*, float*, int32_t*);
using StartVoiceFn = intptr_t(SDK_CALL*)(TSynthPlug*, void*, int32_t);
using VoiceFn = void(SDK_CALL*)(TSynthPlug*, intptr_t);
using VoiceEventFn = int32_t(SDK_CALL*)(TSynthPlug*, intptr_t, int32_t, intptr_t, intptr_t);
using RenderVoiceFn = int32_t(SDK_CALL*)(TSynthPlug*, intptr_t, float*, int32_t);
using IntFn = void(SDK_CALL*)(TSynthPlug*, int32_t);
using DestructorFn = void(SDK_CALL*)(TSynthPlug*, uint32_t);
using MemberFn = void(MEMBER_CALL*)(TSynthPlug*);

struct VoiceRecord {
    alignas(8) unsigned char bytes[48] = {};
    explicit VoiceRecord(float volume) { std::memcpy(bytes + 24, &volume, 4); }
};

class RawTable : public ::testing::Test {
protected:
    host::PluginLibrary library{LUMENFOLD_PLUGIN_PATH};
    host::Host hostObject{LUMENFOLD_PLUGIN_PATH};
    TSynthPlug* make() { return library.get_create()(&hostObject, 3); }
};

TEST_F(RawTable, EverySlotDoesWhatItsPlaceSays) {
    TSynthPlug* plug = make();
    ASSERT_NE(plug, nullptr);
    Slots s(plug);
    EXPECT_EQ(3, plug->instanceTag);
    const PluginInfo* info = plug->pluginInfo;
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(1, info->interfaceVersion);
    EXPECT_STREQ("lumenfold", info->longName);
    EXPECT_EQ(info->longName, info->shortName);
    EXPECT_EQ(0x200031, info->flags);
    EXPECT_EQ(0, info->parameterCount);
    for (int32_t word : info->reserved) EXPECT_EQ(0, word);

    // 1: only message id 0 is handled; it shows, re-parents and hides.
    host::HostWindow first(210, 206), second(210, 206);
    EXPECT_EQ(0, s.at<HandleMessageFn>(1)(plug, 7, 0, reinterpret_cast<intptr_t>(first.get_handle())));
    EXPECT_EQ(nullptr, plug->editorWindow);
    EXPECT_EQ(0, s.at<HandleMessageFn>(1)(plug, 0, 99, reinterpret_cast<intptr_t>(first.get_handle())));
    void* editor = plug->editorWindow;
    ASSERT_NE(nullptr, editor);
    EXPECT_EQ(0, s.at<HandleMessageFn>(1)(plug, 0, 0, reinterpret_cast<intptr_t>(second.get_handle())));
    EXPECT_EQ(editor, plug->editorWindow);
    // 22: the editor opened (again): the knob view exists already, nothing more.
    s.at<MemberFn>(22)(plug);

    // 2 to 7 and 12 to 19: the SDK's defaults.
    s.at<VoidFn>(2)(plug);
    s.at<ExchangeStateFn>(3)(plug, nullptr, 0);
    char name[8] = "keep";
    s.at<ItemNameFn>(4)(plug, 0, 0, 0, name);
    EXPECT_STREQ("keep", name);
    EXPECT_EQ(0, s.at<HandleEventFn>(5)(plug, 1, 2, 3));
    EXPECT_EQ(42, s.at<HandleParameterFn>(6)(plug, 3, 42, 1));
    float source[2] = {1, 2}, dest[2] = {5, 6};
    s.at<RenderEffectFn>(7)(plug, source, dest, 1);
    EXPECT_EQ(5.0f, dest[0]);

    // 8 to 11: a voice starts, sounds, is released and killed.
    VoiceRecord record(1.0f);
    const intptr_t voice = s.at<StartVoiceFn>(9)(plug, &record, 12);
    ASSERT_NE(0, voice);
    float frames[6] = {9, 9, 9, 9, 9, 9};
    int32_t count = 2;
    s.at<RenderFramesFn>(8)(plug, frames, &count);
    EXPECT_EQ(0.0f, frames[0]);                 // the first sample of a note is silent
    EXPECT_GT(frames[2], 0.0f);                 // the second is not
    EXPECT_EQ(frames[2], frames[3]);            // left equals right
    EXPECT_EQ(9.0f, frames[4]);                 // the count is respected
    s.at<VoiceFn>(10)(plug, voice);
    s.at<VoiceFn>(11)(plug, voice);
    count = 2;
    s.at<RenderFramesFn>(8)(plug, frames, &count);
    EXPECT_NE(0.0f, frames[0]);  // one more sample at its level after the kill
    EXPECT_EQ(0.0f, frames[2]);  // then it is gone

    EXPECT_EQ(0, s.at<VoiceEventFn>(12)(plug, voice, 1, 2, 3));
    EXPECT_EQ(0, s.at<RenderVoiceFn>(13)(plug, voice, frames, 1));
    s.at<VoidFn>(14)(plug);
    s.at<VoidFn>(15)(plug);
    s.at<IntFn>(16)(plug, 0x90);
    s.at<IntFn>(17)(plug, 1);
    EXPECT_EQ(0, s.at<VoiceEventFn>(18)(plug, 0, 1, 2, 3));
    s.at<VoiceFn>(19)(plug, 0);
    // 21: the SDK base's own operation does nothing.
    s.at<MemberFn>(21)(plug);

    EXPECT_EQ(0, s.at<HandleMessageFn>(1)(plug, 0, 0, 0));
    EXPECT_EQ(nullptr, plug->editorWindow);
    // 0: destroys the instance.
    s.at<VoidFn>(0)(plug);
}

TEST_F(RawTable, TheDestructorSlotWithItsFlagFreesTheInstance) {
    TSynthPlug* plug = make();
    ASSERT_NE(plug, nullptr);
    Slots(plug).at<DestructorFn>(20)(plug, 1);
}

}  // namespace
