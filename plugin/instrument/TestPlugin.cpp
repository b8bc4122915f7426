/*
 * Renders each note as a mix of a sine, a three-harmonic sum and a seven-harmonic sum. The mix is
 * set by a smoothed knob value, and the weights are recomputed only while the smoothing still
 * moves.
 */
#include "plugin/instrument/TestPlugin.h"

#include <bit>
#include <typeinfo>

#include "math/Errors.h"
#include "math/Lerp.h"
#include "math/Math.h"
#include "plugin/instrument/NoteSquare.h"

namespace quorvel {

namespace {

// Constants of the sound, as the float values they were chosen as, widened.
constexpr double AttackStep = static_cast<double>(0.02f);      // 0.019999999552965164
constexpr double SquarenessSnap = static_cast<double>(0.01f);  // 0.009999999776482582
constexpr double Pi = static_cast<double>(3.14159265358979f);  // 3.1415927410125732
constexpr double SampleRate = static_cast<double>(44100.0f);
constexpr double ThirdsWeight = static_cast<double>(1.3f);     // 1.2999999523162842

// The instrument's notes all come from CreateNote: comparing the type is
// cheaper than a dynamic_cast, which still accepts a class derived from
// NoteSquare.
NoteSquare& AsNoteSquare(Note* pNote) {
    // If typeid matches exactly, the static_cast is sound and no dynamic_cast is needed.
    if (pNote != nullptr && typeid(*pNote) == typeid(NoteSquare)) return *static_cast<NoteSquare*>(pNote);
    auto* n = dynamic_cast<NoteSquare*>(pNote);
    if (n == nullptr) throw InvalidCastError("Unable to cast the note to NoteSquare.");
    return *n;
}

// The phase advance per sample of a pitch in cents.
double PhaseStep(float pitch) {
    const float p = pitch / 100.0f;
    const double ratio = Math::Pow(1.05946309436, static_cast<double>(p));
    const double freq = ratio * 523.25;
    return freq / SampleRate * Pi;
}

}  // namespace

// With the smoothed value 0, the weights start at sine 1 and the rest 0.
TestPlugin::TestPlugin() { WeighSquareness(); }

void TestPlugin::Initialize() {
    SetBackground("background");
    _knob = Add(std::make_unique<Knob>(22, 162, 26, "knob"));
}

Note* TestPlugin::CreateNote() { return Keep(std::make_unique<NoteSquare>()); }

void TestPlugin::SmoothSquareness(double pKnob) {
    const double next = Lerp::ValueSmooth(_smoothSquareness, pKnob, 0.001, SquarenessSnap);
    // The comparison is on bits, so only a step that leaves the value exactly unchanged counts as
    // settled.
    _settled = std::bit_cast<uint64_t>(next) == std::bit_cast<uint64_t>(_smoothSquareness);
    _settledKnobBits = std::bit_cast<uint64_t>(pKnob);
    if (!_settled) {
        _smoothSquareness = next;
        WeighSquareness();
    }
}

void TestPlugin::WeighSquareness() {
    const double q = _smoothSquareness;
    // The three weights sum to 1 for any value from 0 to 1. At 0.25 they are 0.5, 0.5, 0; at 0.75
    // they are 0, 0.5, 0.5; at 1 they are 0, 0, 1.
    _sineWeight = Math::Max(1.0 - q * 2.0, 0.0);
    _thirdsWeight = Math::Min(q * 2.0, 1.0) - Math::Max(q - 0.5, 0.0) * 2.0;
    _seventhsWeight = Math::Max(q - 0.5, 0.0) * 2.0;
}

// Flattened: the sample's steps are inlined into the render's one call per
// note and frame.
[[gnu::flatten]] void TestPlugin::GenerateSound(Note* pNote, float& pLeft, float& pRight) {
    // The note's one sample goes to both channels.
    const float out = static_cast<float>(NextSample(AsNoteSquare(pNote)));
    pRight = out;
    pLeft = out;
}

double TestPlugin::NextSample(NoteSquare& n) {
    // A note's first sample is rendered while its state is still NoteOn, so it sounds at attack 0.
    // Rising by about 0.02 per sample, attack reaches the cap of 1 after roughly 50 samples.
    if (n.state == NoteState::Playing) {
        n.attack = n.attack + AttackStep;
        if (n.attack > 1.0) n.attack = 1.0;
    }

    const uint32_t pitchBits = std::bit_cast<uint32_t>(n.pitch);
    // The 32-bit pitch bits never equal the initial all-ones 64-bit key, so a new note always
    // computes its step here.
    if (pitchBits != n._stepPitchBits) {
        n._step = PhaseStep(n.pitch);
        n._stepPitchBits = pitchBits;
    }
    n.sin = n._step + n.sin;
    const double s1 = Math::Sin(n.sin);

    const double knob = _knob->get_val();
    // The knob is read every sample, but smoothing runs only until it settles or the knob's bits
    // change.
    if (!_settled || std::bit_cast<uint64_t>(knob) != _settledKnobBits) SmoothSquareness(knob);

    // The sums are added in this order; reordering them changes the floating-point result.
    const double a = Math::Sin(n.sin * 3.0) / 3.0 + s1;
    const double s3 = a + Math::Sin(n.sin * 5.0) / 5.0;
    const double b = Math::Sin(n.sin * 7.0) / 7.0 + s3;
    const double c = b + Math::Sin(n.sin * 9.0) / 9.0;
    const double d = c + Math::Sin(n.sin * 11.0) / 11.0;
    const double s7 = d + Math::Sin(n.sin * 13.0) / 13.0;

    const double t1 = (s1 * 1.5) * _sineWeight;
    const double t2 = (s3 * ThirdsWeight) * _thirdsWeight;
    const double t3 = (s7 * 1.0) * _seventhsWeight;
    const double out = ((t1 + t2) + t3) * n.attack * static_cast<double>(n.volume);

    if (n.state == NoteState::NoteOff) {
        n.attack = n.attack - AttackStep;
        // From attack 1, the release takes about 50 samples. Finished notes are removed by
        // HK_GenerateSound.
        if (n.attack < 0.0) n.state = NoteState::Finished;
    }
    return out;
}

}  // namespace quorvel
