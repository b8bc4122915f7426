#pragma once

#include <cstdint>

namespace quorvel {

// The life of a note; the shell writes NoteOn, NoteOff and Finished directly.
enum class NoteState : int32_t {
    None = 0,
    NoteOn = 1,
    Playing = 2,
    NoteOff = 3,
    Finished = 4,
};

}  // namespace quorvel
