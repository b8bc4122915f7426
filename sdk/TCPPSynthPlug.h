/*
 * Extends the host's plugin interface with a default for each of its operations 0 to 19, plus one
 * further virtual operation. It also holds the state a plugin keeps: the host pointer, a copy of
 * the host's path taken at construction, a sample rate, a float scratch buffer with its capacity,
 * and a mutex held on the heap. The destructor is protected, so outside code cannot destroy the
 * object directly; Destroy ends it by calling slot 20.
 */
#pragma once
// The SDK's base class for plugins written in C++: default bodies for every
// operation of the host's interface and the state every plugin carries.

#include <cstddef>
#include <memory>
#include <mutex>

#include "sdk/PluginSdk.h"

class TCPPSynthPlug : public TSynthPlug {
public:
    // 259 characters plus the terminator; the constructor cuts a longer path to fit.
    static constexpr size_t HostPathSize = 260;

    // The tag goes into instanceTag and host may be null; the constructor does not use
    // moduleInstance.
    TCPPSynthPlug(int32_t tag, PluginHost* host, void* moduleInstance);

    void SDK_CALL Destroy() override;
    int32_t SDK_CALL HandleMessage(int32_t id, intptr_t index, intptr_t value) override;
    void SDK_CALL Idle() override;
    void SDK_CALL ExchangeState(void* stream, int32_t flags) override;
    void SDK_CALL ItemName(int32_t section, int32_t index, int32_t value, char* name) override;
    int32_t SDK_CALL HandleEvent(int32_t id, intptr_t index, intptr_t value) override;
    int32_t SDK_CALL HandleParameter(int32_t index, int32_t value, int32_t flags) override;
    void SDK_CALL RenderEffect(float* source, float* dest, int32_t length) override;
    void SDK_CALL RenderFrames(float* buffer, int32_t* count) override;
    intptr_t SDK_CALL StartVoice(void* voiceRecord, int32_t tag) override;
    void SDK_CALL ReleaseVoice(intptr_t voice) override;
    void SDK_CALL KillVoice(intptr_t voice) override;
    int32_t SDK_CALL HandleVoiceEvent(intptr_t voice, int32_t id, intptr_t index, intptr_t value) override;
    int32_t SDK_CALL RenderVoice(intptr_t voice, float* buffer, int32_t length) override;
    void SDK_CALL Tick() override;
    void SDK_CALL MidiTick() override;
    void SDK_CALL ReceiveMidi(int32_t message) override;
    void SDK_CALL ReceiveMessage(int32_t message) override;
    int32_t SDK_CALL HandleOutputVoiceEvent(intptr_t voice, int32_t id, intptr_t index, intptr_t value) override;
    void SDK_CALL KillOutputVoice(intptr_t voice) override;

    // The base's own extra operation (slot 21): does nothing.
    virtual void Reserved();

    PluginHost* get_host() const { return host; }
    const char* get_hostPath() const { return hostPath; }
    // Reads the rate from sampleRate, which starts at 44100.
    int32_t get_sampleRate() const { return sampleRate.rate; }

protected:
    ~TCPPSynthPlug() = default;

    struct SampleRateBlock {
        int32_t rate = 44100;
    };

    SampleRateBlock sampleRate;
    std::unique_ptr<float[]> scratch;
    // Destroy resets this to 0 together with scratch, so a zero capacity goes with no buffer.
    int32_t scratchCapacity = 0;
    PluginHost* host = nullptr;
    char hostPath[HostPathSize] = {};
    std::unique_ptr<std::mutex> lock;
};
