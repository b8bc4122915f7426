#pragma once

#include "plugin/instrument/Note.h"

namespace quorvel {

// A note of the instrument: an oscillator phase and an envelope level.
class NoteSquare : public Note {
public:
    NoteSquare() = default;

    double sin = 0;     // phase in radians, never wrapped
    double attack = 0;  // envelope level
    float squareness = 0;
};

}  // namespace quorvel
