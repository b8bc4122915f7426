/*
 * Drives one instrument instance through the PluginTest fixture and checks rendered frames and
 * note fields against hand-built expectations. A note moves from NoteOn to Playing, then to
 * NoteOff on release or to Finished on kill. Its level rises or falls by Step per sample, its
 * phase advances by a step set by its pitch in cents, and a knob value smoothed once per
 * note-sample crossfades three harmonic sums. SumsAt rebuilds those sums so that an expected
 * frame, the note's double narrowed to float and divided by 4, can be compared bit for bit; the
 * last tests cover mixing across instances and the error types.
 */
#include <cmath>

#include "math/Errors.h"
#include "tests/plugin/PluginFixture.h"
#include "tests/support/Bits.h"

using quorvel::NoteSquare;
using quorvel::NoteState;

namespace {

// A playing note's level rises by this amount per sample and a released note's falls by it.
constexpr double Step = 0.019999999552965164;  // the float 0.02, widened

// The harmonic sums of a phase: the sine, the first three and the first seven
// odd harmonics, each weighted 1/k, summed in the instrument's order.
struct Harmonics {
    double s1, s3, s7;
};

// The additions run in the instrument's order, so the double rounding matches bit for bit.
Harmonics SumsAt(double x) {
    const double s1 = std::sin(x);
    const double s3 = (std::sin(x * 3.0) / 3.0 + s1) + std::sin(x * 5.0) / 5.0;
    const double b = std::sin(x * 7.0) / 7.0 + s3;
    const double s7 = ((b + std::sin(x * 9.0) / 9.0) + std::sin(x * 11.0) / 11.0) + std::sin(x * 13.0) / 13.0;
    return {s1, s3, s7};
}

using InstrumentTest = PluginTest;

// Smoothing steps once per note-sample, so with no notes the smoothed value stays at 0.
TEST_F(InstrumentTest, WithoutNotesAFrameIsSilentAndTheKnobDoesNotSmooth) {
    knob().HK_ValueChanged(1.0f);
    for (const Frame& f : Render(64)) {
        EXPECT_BITS(0.0f, f.left);
        EXPECT_BITS(0.0f, f.right);
    }
    EXPECT_EQ(0.0, smooth());
}

TEST_F(InstrumentTest, ANewNoteStartsSilentWithItsPhaseAlreadyAdvanced) {
    VoiceRecord record(0, 1);
    NoteSquare* note = Start(record);
    EXPECT_EQ(NoteState::NoteOn, note->state);
    // A NoteOn sample sounds at level 0, because the level rises only while Playing, yet the phase
    // already advances: 523.25 / 44100 x the float pi is about 0.0372752.
    const Frame first = RenderOne();
    EXPECT_EQ(0.0f, first.left);
    EXPECT_BITS(0.0372752472048714, note->sin);
    EXPECT_EQ(NoteState::Playing, note->state);
    EXPECT_EQ(0.0, note->attack);

    const Frame second = RenderOne();
    // The level is raised before the sample, so the second sample sounds at Step.
    EXPECT_BITS(Step, note->attack);
    // Knob at 0: the sound is 1.5 x the sine, at the raised attack, over 4.
    const float expected = static_cast<float>(SumsAt(note->sin).s1 * 1.5 * Step * 1.0) / 4.0f;
    EXPECT_BITS(expected, second.left);
    EXPECT_BITS(second.left, second.right);
}

TEST_F(InstrumentTest, PhaseStepsFollowThePitchInCents) {
    VoiceRecord low(0, 1), high(1200, 1);
    NoteSquare* a = Start(low, 1);
    NoteSquare* b = Start(high, 2);
    RenderOne();
    EXPECT_BITS(0.0372752472048714, a->sin);
    // 1200 cents is an octave, so the step is about, though not exactly, twice the low note's.
    EXPECT_BITS(0.07455049441033795, b->sin);
    RenderOne();
    EXPECT_BITS(0.0372752472048714 + 0.0372752472048714, a->sin);
}

// Step is a little under 0.02, so 50 steps still sum to less than 1; the 51st passes 1 and is
// clamped to it.
TEST_F(InstrumentTest, TheAttackReachesOneAtThe51stPlayingSample) {
    VoiceRecord record(0, 1);
    NoteSquare* note = Start(record);
    RenderOne();  // NoteOn
    for (int k = 1; k <= 50; ++k) {
        RenderOne();
        ASSERT_LT(note->attack, 1.0) << "playing sample " << k;
    }
    RenderOne();
    EXPECT_BITS(1.0, note->attack);
}

TEST_F(InstrumentTest, AReleaseFromFullLevelSounds51SamplesAndLeavesTheList) {
    VoiceRecord record(0, 1);
    NoteSquare* note = Start(record);
    Render(60);
    ASSERT_EQ(1.0, note->attack);
    plug->ReleaseVoice(reinterpret_cast<intptr_t>(note));

    std::vector<double> levels;
    // The level is read before rendering because each release sample sounds at the level from
    // before its decrement; the size check guards against an endless loop.
    while (note->state == NoteState::NoteOff) {
        const double level = note->attack;
        const Frame f = RenderOne();
        levels.push_back(level);
        const float expected = static_cast<float>(SumsAt(note->sin).s1 * 1.5 * level * 1.0) / 4.0f;
        ASSERT_BITS(expected, f.left) << "release sample " << levels.size();
        ASSERT_LT(levels.size(), 100u);
    }
    ASSERT_EQ(51u, levels.size());
    EXPECT_BITS(1.0, levels[0]);
    EXPECT_BITS(0.9800000004470348, levels[1]);
    // 1 minus 50 steps is still positive and sounds; the 51st decrement goes below 0 and the note
    // becomes Finished.
    EXPECT_BITS(2.2351741790771484e-08, levels[50]);
    EXPECT_BITS(-0.019999977201223373, note->attack);
    EXPECT_EQ(NoteState::Finished, note->state);

    // Gone from the list: it no longer advances, and the mix is silent.
    const double phase = note->sin;
    const Frame after = RenderOne();
    EXPECT_EQ(phase, note->sin);
    EXPECT_BITS(0.0f, after.left);
}

// A kill sets Finished without touching the level, so the note sounds once more at its last level
// and then leaves the list.
TEST_F(InstrumentTest, AKilledVoiceSoundsExactlyOneMoreSample) {
    VoiceRecord record(0, 1);
    NoteSquare* note = Start(record);
    Render(20);
    const double level = note->attack;
    plug->KillVoice(reinterpret_cast<intptr_t>(note));
    const Frame last = RenderOne();
    EXPECT_BITS(static_cast<float>(SumsAt(note->sin).s1 * 1.5 * level * 1.0) / 4.0f, last.left);
    EXPECT_EQ(level, note->attack);
    const double phase = note->sin;
    RenderOne();
    EXPECT_EQ(phase, note->sin);
}

// The note never plays with a level above 0, so its one sample is silent; a release takes the
// level from 0 to below 0 at once.
TEST_F(InstrumentTest, AVoiceEndedBeforeItsFirstSampleGivesOneSilentSample) {
    for (bool kill : {false, true}) {
        VoiceRecord record(0, 1);
        NoteSquare* note = Start(record);
        if (kill)
            plug->KillVoice(reinterpret_cast<intptr_t>(note));
        else
            plug->ReleaseVoice(reinterpret_cast<intptr_t>(note));
        EXPECT_EQ(0.0f, RenderOne().left);
        EXPECT_EQ(NoteState::Finished, note->state);
        const double phase = note->sin;
        RenderOne();
        EXPECT_EQ(phase, note->sin) << (kill ? "kill" : "release");
    }
}

// One note means one smoothing step per sample, and the distance left shrinks by 0.999 each step;
// 0.999^n drops under the snap of about 0.01 first at n = 4603.
TEST_F(InstrumentTest, TheSmoothedKnobSnapsAfter4603SamplesEachWay) {
    VoiceRecord record(0, 1);
    Start(record);
    knob().HK_ValueChanged(1.0f);
    for (int i = 1; i <= 4602; ++i) {
        RenderOne();
        ASSERT_LT(smooth(), 1.0) << "sample " << i;
    }
    RenderOne();
    EXPECT_BITS(1.0, smooth());

    knob().HK_ValueChanged(0.0f);
    for (int i = 1; i <= 4602; ++i) {
        RenderOne();
        ASSERT_GT(smooth(), 0.0) << "sample " << i;
    }
    RenderOne();
    EXPECT_BITS(0.0, smooth());
}

TEST_F(InstrumentTest, AKnobMoveAfterTheSmoothedValueSettledLandsOnTheVeryNextSample) {
    VoiceRecord record(0, 1);
    Start(record);
    SettleKnob(0.25f);
    for (float to : {0.75f, 0.25f, -0.0f, 0.0f}) {
        const double before = smooth();
        knob().HK_ValueChanged(to);
        RenderOne();
        // This is one smoothing step from the settled value. In the last move, from -0.0 to 0.0,
        // the snap must yield the knob's own zero, and EXPECT_BITS tells the signs apart.
        const double expected = (static_cast<double>(to) - before) * 0.001 + before;
        EXPECT_BITS(std::fabs(expected - static_cast<double>(to)) < 0.009999999776482582 ? static_cast<double>(to)
                                                                                         : expected,
                    smooth())
            << "knob to " << to;
        SettleKnob(to);
    }
}

TEST_F(InstrumentTest, TheKnobCrossfadesSineThirdsAndSevenths) {
    VoiceRecord record(0, 1);
    NoteSquare* note = Start(record);
    // After 60 samples the level is 1 and the volume is 1, so a frame is just the crossfaded sound
    // over 4.
    Render(60);
    struct Case {
        float knob;
        double (*sound)(const Harmonics&);
    };
    // At 0 only the sine weight is 1; at 0.5 only the thirds' weight, min(1, 1) - 0, is 1; at 1
    // the thirds' weight is 1 - 1 and the sevenths' is 0.5 x 2.
    const Case cases[] = {
        {0.0f, [](const Harmonics& h) { return h.s1 * 1.5; }},
        {0.5f, [](const Harmonics& h) { return h.s3 * 1.2999999523162842; }},
        {1.0f, [](const Harmonics& h) { return h.s7; }},
    };
    for (const Case& c : cases) {
        SettleKnob(c.knob);
        for (int i = 0; i < 200; ++i) {
            const Frame f = RenderOne();
            ASSERT_BITS(static_cast<float>(c.sound(SumsAt(note->sin))) / 4.0f, f.left) << "knob " << c.knob;
            ASSERT_BITS(f.left, f.right);
        }
    }
}

TEST_F(InstrumentTest, VolumeIsReadFromTheVoiceRecordBeforeEverySample) {
    VoiceRecord record(0, 1);
    NoteSquare* note = Start(record);
    Render(60);
    // Pitch, volume and pan are rewritten in the host's record and must show in the note after the
    // next sample.
    record.Set(700, 0.25f, -1);
    RenderOne();
    EXPECT_EQ(0.25f, note->volume);
    EXPECT_EQ(700.0f, note->pitch);
    EXPECT_EQ(-1.0f, note->pan);
}

TEST(InstrumentMix, TwoEqualNotesSumToExactlyTwiceOne) {
    TestHost host;
    TSynthPlug* one = CreatePlugInstance(&host, 1);
    TSynthPlug* two = CreatePlugInstance(&host, 2);
    VoiceRecord a(300, 0.7f), b(300, 0.7f), c(300, 0.7f);
    one->StartVoice(&a, 1);
    two->StartVoice(&b, 1);
    two->StartVoice(&c, 2);
    std::vector<float> x(2 * 2000), y(2 * 2000);
    int32_t count = 2000;
    one->RenderFrames(x.data(), &count);
    two->RenderFrames(y.data(), &count);
    // Two equal float samples sum to exactly twice one, and dividing by 4 is exact, so instance
    // two must give exactly double instance one's output.
    for (size_t i = 0; i < x.size(); ++i) ASSERT_BITS(x[i] * 2.0f, y[i]) << "sample " << i;
    one->Destroy();
    two->Destroy();
}

TEST(InstrumentErrors, ANoteThatIsNoNoteSquareCannotSound) {
    quorvel::TestPlugin plugin;
    quorvel::Note plain;
    float l = 0, r = 0;
    // GenerateSound accepts only a NoteSquare; a plain Note and a null pointer both throw.
    EXPECT_THROW(plugin.GenerateSound(&plain, l, r), InvalidCastError);
    EXPECT_THROW(plugin.GenerateSound(nullptr, l, r), InvalidCastError);
}

TEST_F(InstrumentTest, ANoteOfAClassDerivedFromNoteSquareSoundsAsANoteSquare) {
    struct Derived : NoteSquare {};
    Derived derived;
    NoteSquare plain;
    // The state is set to Playing directly, without StartVoice, so both notes start from identical
    // fields.
    for (NoteSquare* n : {static_cast<NoteSquare*>(&derived), &plain}) {
        n->state = NoteState::Playing;
        n->volume = 1;
        n->pitch = 300;
    }
    for (int i = 0; i < 10; ++i) {
        float dl = 0, dr = 0, pl = 0, pr = 0;
        instrument().GenerateSound(&derived, dl, dr);
        instrument().GenerateSound(&plain, pl, pr);
        ASSERT_BITS(pl, dl) << "sample " << i;
        ASSERT_BITS(pr, dr);
    }
    EXPECT_BITS(plain.sin, derived.sin);
    EXPECT_NE(0.0, derived.sin);
}

TEST(InstrumentErrors, AnUnknownImageNameIsAKeyNotFoundError) {
    quorvel::Plugin plugin;
    // SetBackground throws as soon as it is called, but the knob throws only when System_Added
    // runs, not at construction.
    EXPECT_THROW(plugin.SetBackground("no such image"), KeyNotFoundError);
    quorvel::Knob knob(0, 0, 26, "no such image");
    EXPECT_THROW(knob.System_Added(nullptr), KeyNotFoundError);
}

}  // namespace
