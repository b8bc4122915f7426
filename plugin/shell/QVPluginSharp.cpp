/*
 * Routes the host's render and voice calls to the logic plugin. A voice handle is the address of a
 * note the plugin owns, and the note's state is the only channel between voice calls and
 * rendering.
 */
#include "plugin/shell/QVPluginSharp.h"

#include <new>

#include "plugin/instrument/Note.h"

using quorvel::Note;
using quorvel::NoteState;

QVPluginSharp::QVPluginSharp(const CreateInfo* info) : QVPlugin(info) {}

// The logic plugin goes first (with its notes and controls), then the editor.
QVPluginSharp::~QVPluginSharp() { plugin.reset(); }

void SDK_CALL QVPluginSharp::DeletingDestructor(uint32_t flags) {
    this->~QVPluginSharp();
    // Bit 1 of flags frees the memory; without it, the object is only destroyed.
    if (flags & 1) ::operator delete(this);
}

// The buffer is interleaved stereo: frame i is at [2i] (left) and [2i+1] (right).
void SDK_CALL QVPluginSharp::RenderFrames(float* buffer, int32_t* count) {
    if (buffer == nullptr || count == nullptr) return;
    // The count is read anew before every frame.
    for (int32_t i = 0; i < *count; ++i) plugin->HK_GenerateSound(buffer[2 * i], buffer[2 * i + 1]);
}

intptr_t SDK_CALL QVPluginSharp::StartVoice(void* voiceRecord, int32_t tag) {
    Note* note = plugin->CreateNote();
    note->id = tag;
    note->state = NoteState::NoteOn;
    note->data = voiceRecord;
    plugin->_notes.push_back(note);
    // This note stays owned by the plugin, so the handle remains valid after the note finishes.
    return reinterpret_cast<intptr_t>(note);
}

void SDK_CALL QVPluginSharp::ReleaseVoice(intptr_t voice) {
    if (voice != 0) reinterpret_cast<Note*>(voice)->state = NoteState::NoteOff;
}

void SDK_CALL QVPluginSharp::KillVoice(intptr_t voice) {
    // Unlike a release, there is no fade: the note is dropped on the next frame.
    if (voice != 0) reinterpret_cast<Note*>(voice)->state = NoteState::Finished;
}

void QVPluginSharp::InterfaceOpened() { plugin->System_InterfaceOpened(); }
