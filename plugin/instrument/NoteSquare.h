#pragma once

#include <cstdint>

#include "plugin/instrument/Note.h"

namespace quorvel {

class TestPlugin;

// A note of the instrument: an oscillator phase and an envelope level.
class NoteSquare : public Note {
public:
    NoteSquare() = default;

    double sin = 0;     // phase in radians, never wrapped
    double attack = 0;  // envelope level
    float squareness = 0;

private:
    friend class TestPlugin;

    // The phase step of the pitch last rendered, kept while the bits of the
    // pitch stay the same. No float has the bits of the initial key.
    uint64_t _stepPitchBits = ~uint64_t{0};
    double _step = 0;
};

}  // namespace quorvel
