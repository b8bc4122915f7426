#include "plugin/instrument/TestPlugin.h"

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

}  // namespace

void TestPlugin::Initialize() {
    SetBackground("background");
    _knob = Add(std::make_unique<Knob>(22, 162, 26, "knob"));
}

Note* TestPlugin::CreateNote() { return Keep(std::make_unique<NoteSquare>()); }

void TestPlugin::GenerateSound(Note* pNote, float& pLeft, float& pRight) {
    auto* n = dynamic_cast<NoteSquare*>(pNote);
    if (n == nullptr) throw InvalidCastError("Unable to cast the note to NoteSquare.");

    if (n->state == NoteState::Playing) {
        n->attack = n->attack + AttackStep;
        if (n->attack > 1.0) n->attack = 1.0;
    }

    const float p = n->pitch / 100.0f;
    const double ratio = Math::Pow(1.05946309436, static_cast<double>(p));
    const double freq = ratio * 523.25;
    n->sin = freq / SampleRate * Pi + n->sin;
    const double s1 = Math::Sin(n->sin);

    _smoothSquareness = Lerp::ValueSmooth(_smoothSquareness, _knob->get_val(), 0.001, SquarenessSnap);
    const double q = _smoothSquareness;

    const double a = Math::Sin(n->sin * 3.0) / 3.0 + s1;
    const double s3 = a + Math::Sin(n->sin * 5.0) / 5.0;
    const double b = Math::Sin(n->sin * 7.0) / 7.0 + s3;
    const double c = b + Math::Sin(n->sin * 9.0) / 9.0;
    const double d = c + Math::Sin(n->sin * 11.0) / 11.0;
    const double s7 = d + Math::Sin(n->sin * 13.0) / 13.0;

    const double t1 = (s1 * 1.5) * Math::Max(1.0 - q * 2.0, 0.0);
    const double t2 = (s3 * ThirdsWeight) * (Math::Min(q * 2.0, 1.0) - Math::Max(q - 0.5, 0.0) * 2.0);
    const double t3 = (s7 * 1.0) * (Math::Max(q - 0.5, 0.0) * 2.0);

    const float out = static_cast<float>(((t1 + t2) + t3) * n->attack * static_cast<double>(n->volume));
    pRight = out;
    pLeft = out;

    if (n->state == NoteState::NoteOff) {
        n->attack = n->attack - AttackStep;
        if (n->attack < 0.0) n->state = NoteState::Finished;
    }
}

}  // namespace quorvel
