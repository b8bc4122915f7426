/*
 * Gives a plugin its default behaviour. The constructor records the instance tag and the host, and
 * copies the host's path. Destroy releases the heap state and then calls the deleting destructor
 * with its free bit set. Each of the other host operations does nothing and returns 0 where it
 * returns a value; the exception is HandleParameter, which hands back the value it was given.
 */
#include "sdk/TCPPSynthPlug.h"

#include <cstring>

TCPPSynthPlug::TCPPSynthPlug(int32_t tag, PluginHost* host, void* /*moduleInstance*/)
    : host(host), lock(std::make_unique<std::mutex>()) {
    instanceTag = tag;
    // Without a host, or further down when the host answers with no path, hostPath keeps its zero
    // fill.
    if (host == nullptr) return;
    const auto* text = reinterpret_cast<const char*>(host->Request(tag, HostRequestPath, 0, 0));
    if (text == nullptr) return;
    // At most 259 characters and the terminator; a longer text is cut.
    const size_t length = strnlen(text, HostPathSize - 1);
    std::memcpy(hostPath, text, length);
    hostPath[length] = '\0';
}

void SDK_CALL TCPPSynthPlug::Destroy() {
    // The mutex and scratch buffer must be released first, because DeletingDestructor(1) frees the
    // object and no member may be touched after it.
    lock.reset();
    scratch.reset();
    scratchCapacity = 0;
    DeletingDestructor(1);
}

int32_t SDK_CALL TCPPSynthPlug::HandleMessage(int32_t, intptr_t, intptr_t) { return 0; }
void SDK_CALL TCPPSynthPlug::Idle() {}
void SDK_CALL TCPPSynthPlug::ExchangeState(void*, int32_t) {}
void SDK_CALL TCPPSynthPlug::ItemName(int32_t, int32_t, int32_t, char*) {}
int32_t SDK_CALL TCPPSynthPlug::HandleEvent(int32_t, intptr_t, intptr_t) { return 0; }
int32_t SDK_CALL TCPPSynthPlug::HandleParameter(int32_t, int32_t value, int32_t) { return value; }
void SDK_CALL TCPPSynthPlug::RenderEffect(float*, float*, int32_t) {}
void SDK_CALL TCPPSynthPlug::RenderFrames(float*, int32_t*) {}
intptr_t SDK_CALL TCPPSynthPlug::StartVoice(void*, int32_t) { return 0; }
void SDK_CALL TCPPSynthPlug::ReleaseVoice(intptr_t) {}
void SDK_CALL TCPPSynthPlug::KillVoice(intptr_t) {}
int32_t SDK_CALL TCPPSynthPlug::HandleVoiceEvent(intptr_t, int32_t, intptr_t, intptr_t) { return 0; }
int32_t SDK_CALL TCPPSynthPlug::RenderVoice(intptr_t, float*, int32_t) { return 0; }
void SDK_CALL TCPPSynthPlug::Tick() {}
void SDK_CALL TCPPSynthPlug::MidiTick() {}
void SDK_CALL TCPPSynthPlug::ReceiveMidi(int32_t) {}
void SDK_CALL TCPPSynthPlug::ReceiveMessage(int32_t) {}
int32_t SDK_CALL TCPPSynthPlug::HandleOutputVoiceEvent(intptr_t, int32_t, intptr_t, intptr_t) { return 0; }
void SDK_CALL TCPPSynthPlug::KillOutputVoice(intptr_t) {}
void TCPPSynthPlug::Reserved() {}
