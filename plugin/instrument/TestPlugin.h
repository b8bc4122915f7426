#pragma once

#include <cstdint>

#include "plugin/instrument/Knob.h"
#include "plugin/instrument/Plugin.h"

namespace quorvel {

class NoteSquare;

// The instrument: a tone whose timbre crossfades, under one knob, from a sine
// through the sum of the first three odd harmonics to the sum of the first
// seven.
class TestPlugin : public Plugin {
public:
    TestPlugin();

    void Initialize() override;
    Note* CreateNote() override;
    // pNote must be a NoteSquare made by CreateNote.
    void GenerateSound(Note* pNote, float& pLeft, float& pRight) override;

private:
    // One sample of one note before it is narrowed to float: the envelope,
    // the phase and the smoothed knob advance.
    double NextSample(NoteSquare& n);
    // One smoothing step towards the knob value, after which the crossfade
    // weights are those of the smoothed value.
    void SmoothSquareness(double pKnob);
    void WeighSquareness();

    Knob* _knob = nullptr;          // the squareness knob; owned by the control list
    double _smoothSquareness = 0;   // the knob value, smoothed per sample

    // Once a smoothing step returns the smoothed value unchanged, the steps
    // after it do the same while the knob holds the same value (the same
    // bits): GenerateSound skips them until the knob moves.
    bool _settled = false;
    uint64_t _settledKnobBits = 0;

    // The crossfade weights of the sine, of the first three and of the first
    // seven odd harmonics, for the smoothed value.
    double _sineWeight = 0;
    double _thirdsWeight = 0;
    double _seventhsWeight = 0;

    friend class TestPluginProbe;   // lets the tests read the smoothed value and the samples
};

}  // namespace quorvel
