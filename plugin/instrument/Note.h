#pragma once

#include <cstdint>

#include "plugin/instrument/NoteState.h"

namespace quorvel {

// One voice of the host. Its address is the voice handle the host holds.
class Note {
public:
    Note() = default;
    Note(const Note&) = delete;
    Note& operator=(const Note&) = delete;
    virtual ~Note() = default;

    int32_t id = 0;  // the host's voice tag
    NoteState state = NoteState::None;
    float volume = 0;
    float pan = 0;
    float pitch = 0;         // cents
    void* data = nullptr;    // the host's voice record
};

}  // namespace quorvel
