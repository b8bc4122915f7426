// The native operations that the logic layer calls on the shell.

#include <cstring>

#include "plugin/instrument/Natives.h"
#include "plugin/instrument/Note.h"
#include "plugin/instrument/Plugin.h"
#include "plugin/instrument/Program.h"
#include "plugin/shell/QVPlugin.h"

namespace quorvel {

namespace {

// Byte offsets of the floats the instrument reads in a host voice record.
constexpr size_t VoicePanOffset = 20;
constexpr size_t VoiceVolumeOffset = 24;
constexpr size_t VoicePitchOffset = 28;

float ReadFloat(const void* record, size_t offset) {
    float value;
    std::memcpy(&value, static_cast<const unsigned char*>(record) + offset, sizeof value);
    return value;
}

}  // namespace

void System_UpdateNote(Plugin*, Note* pNote) {
    // A voice started without a record keeps the values it has.
    if (pNote->data == nullptr) return;
    pNote->pan = ReadFloat(pNote->data, VoicePanOffset);
    pNote->volume = ReadFloat(pNote->data, VoiceVolumeOffset);
    pNote->pitch = ReadFloat(pNote->data, VoicePitchOffset);
}

void System_SetBackground(Plugin* pPlugin, int32_t pResourceId) {
    static_cast<QVPlugin*>(pPlugin->_platformObject)->SetBackground(pResourceId);
}

void Quorvel::System_Start(Plugin*) {}

}  // namespace quorvel
