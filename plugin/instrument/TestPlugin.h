#pragma once

#include "plugin/instrument/Knob.h"
#include "plugin/instrument/Plugin.h"

namespace quorvel {

// The instrument: a tone whose timbre crossfades, under one knob, from a sine
// through the sum of the first three odd harmonics to the sum of the first
// seven.
class TestPlugin : public Plugin {
public:
    TestPlugin() = default;

    void Initialize() override;
    Note* CreateNote() override;
    // pNote must be a NoteSquare made by CreateNote.
    void GenerateSound(Note* pNote, float& pLeft, float& pRight) override;

private:
    Knob* _knob = nullptr;          // the squareness knob; owned by the control list
    double _smoothSquareness = 0;   // the knob value, smoothed per sample

    friend class TestPluginProbe;   // lets the tests read the smoothed value
};

}  // namespace quorvel
