#pragma once
// The host's plugin interface: the records and the table of virtual
// operations through which a host drives an instrument plugin.
//
// The layout is the host's: on the 32-bit target the fields of TSynthPlug lie
// directly behind the pointer to the table of virtual operations, and the
// operations stand in the table in the order declared here. Slot 20 is a
// destructor that takes a deletion flag, so no C++ virtual destructor is
// declared (it would take two slots with this compiler).

#include <cstdint>

#if defined(_WIN32) && defined(__i386__)
#define SDK_CALL __stdcall
#else
#define SDK_CALL
#endif

using WindowHandle = void*;

// The process-wide description of the plugin that the host reads.
struct PluginInfo {
    int32_t interfaceVersion;
    const char* longName;
    const char* shortName;
    int32_t flags;
    int32_t parameterCount;
    int32_t defaultPolyphony;
    int32_t outputControllerCount;
    int32_t outputVoiceCount;
    int32_t reserved[30];
};

// The host's callback interface.
class PluginHost {
public:
    // Asks the host for something; for request 29 the host answers with the
    // address of a zero-terminated text (or 0 for none).
    virtual intptr_t SDK_CALL Request(int32_t tag, int32_t id, intptr_t index, intptr_t value) = 0;

protected:
    PluginHost() = default;
    PluginHost(const PluginHost&) = default;
    PluginHost& operator=(const PluginHost&) = default;
    ~PluginHost() = default;
};

// The host request that answers with the host's path.
inline constexpr int32_t HostRequestPath = 29;

// The interface a plugin instance presents to the host.
class TSynthPlug {
public:
    TSynthPlug(const TSynthPlug&) = delete;
    TSynthPlug& operator=(const TSynthPlug&) = delete;

    virtual void SDK_CALL Destroy() = 0;                                                            // 0
    virtual int32_t SDK_CALL HandleMessage(int32_t id, intptr_t index, intptr_t value) = 0;         // 1
    virtual void SDK_CALL Idle() = 0;                                                               // 2
    virtual void SDK_CALL ExchangeState(void* stream, int32_t flags) = 0;                           // 3
    virtual void SDK_CALL ItemName(int32_t section, int32_t index, int32_t value, char* name) = 0;  // 4
    virtual int32_t SDK_CALL HandleEvent(int32_t id, intptr_t index, intptr_t value) = 0;           // 5
    virtual int32_t SDK_CALL HandleParameter(int32_t index, int32_t value, int32_t flags) = 0;      // 6
    virtual void SDK_CALL RenderEffect(float* source, float* dest, int32_t length) = 0;             // 7
    virtual void SDK_CALL RenderFrames(float* buffer, int32_t* count) = 0;                          // 8
    virtual intptr_t SDK_CALL StartVoice(void* voiceRecord, int32_t tag) = 0;                       // 9
    virtual void SDK_CALL ReleaseVoice(intptr_t voice) = 0;                                         // 10
    virtual void SDK_CALL KillVoice(intptr_t voice) = 0;                                            // 11
    virtual int32_t SDK_CALL HandleVoiceEvent(intptr_t voice, int32_t id, intptr_t index, intptr_t value) = 0;  // 12
    virtual int32_t SDK_CALL RenderVoice(intptr_t voice, float* buffer, int32_t length) = 0;        // 13
    virtual void SDK_CALL Tick() = 0;                                                               // 14
    virtual void SDK_CALL MidiTick() = 0;                                                           // 15
    virtual void SDK_CALL ReceiveMidi(int32_t message) = 0;                                         // 16
    virtual void SDK_CALL ReceiveMessage(int32_t message) = 0;                                      // 17
    virtual int32_t SDK_CALL HandleOutputVoiceEvent(intptr_t voice, int32_t id, intptr_t index, intptr_t value) = 0;  // 18
    virtual void SDK_CALL KillOutputVoice(intptr_t voice) = 0;                                      // 19
    // Destroys the object; with bit 0 of the flags set, also frees it.      // 20
    virtual void SDK_CALL DeletingDestructor(uint32_t flags) = 0;

    int32_t instanceTag;
    PluginInfo* pluginInfo;
    WindowHandle editorWindow;  // the open editor's window, 0 while closed
    int32_t unused;
    int32_t reserved[32];

protected:
    TSynthPlug() : instanceTag(0), pluginInfo(nullptr), editorWindow(nullptr), unused(0), reserved{} {}
    ~TSynthPlug() = default;
};

// The signature of the library's one export.
extern "C" {
typedef TSynthPlug*(SDK_CALL* CreatePlugInstanceFn)(PluginHost* host, int32_t tag);
}

inline constexpr const char* CreatePlugInstanceName = "CreatePlugInstance";
