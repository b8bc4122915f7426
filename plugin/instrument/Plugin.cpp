/*
 * Mixes every sounding note into one stereo frame, refreshing each note from the host first and
 * dropping finished notes. Every note made through Keep stays owned for the plugin's life.
 */
#include "plugin/instrument/Plugin.h"

#include "plugin/instrument/Natives.h"
#include "plugin/instrument/ResourceMetadata.h"

namespace quorvel {

Plugin::Plugin() {
    // The first 256 voices are added without reallocating either vector.
    _notes.reserve(256);
    _madeNotes.reserve(256);
}

Plugin::~Plugin() = default;

void Plugin::HK_GenerateSound(float& pLeft, float& pRight) {
    float left = 0;
    float right = 0;
    for (size_t i = 0; i < _notes.size(); ++i) {
        Note* note = _notes[i];
        // Pan, volume and pitch must be current before this frame's sample is made.
        System_UpdateNote(this, note);
        float l = 0;
        float r = 0;
        GenerateSound(note, l, r);
        left = left + l;
        right = right + r;
        // A note reports NoteOn for exactly its first sample.
        if (note->state == NoteState::NoteOn) note->state = NoteState::Playing;
        if (note->state == NoteState::Finished) {
            // The next note shifts into slot i; at i = 0, --i wraps and ++i brings it back to 0.
            // The erased note stays owned by _madeNotes.
            _notes.erase(_notes.begin() + static_cast<std::ptrdiff_t>(i));
            --i;
        }
    }
    // Four notes each at 1.0 sum to 4.0 and come out as 1.0.
    pLeft = left / 4.0f;
    pRight = right / 4.0f;
}

Note* Plugin::CreateNote() { return Keep(std::make_unique<Note>()); }

void Plugin::GenerateSound(Note*, float&, float&) {}

void Plugin::Initialize() {}

void Plugin::SetBackground(const std::string& pBackground) {
    System_SetBackground(this, ResourceMetadata::Get(pBackground));
}

void Plugin::System_Initialize(void* pPlatformObject) { _platformObject = pPlatformObject; }

void Plugin::System_InterfaceOpened() {
    // Each control's System_Added is called in the order the controls were added.
    for (const auto& control : _controls) control->System_Added(_platformObject);
}

Note* Plugin::Keep(std::unique_ptr<Note> note) {
    _madeNotes.push_back(std::move(note));
    return _madeNotes.back().get();
}

}  // namespace quorvel
