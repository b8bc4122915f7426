#pragma once
// The render cost per note-sample set against a floor: the same note-samples
// computed bare, with nothing around them but loops over the frames and the
// voices (and, in the glide, the host's pitch steps). Shared by bench/render_bench (native, Google Benchmark),
// render_timing (both targets, the library loaded as a host loads it) and
// bench/render_profile (the driver that scripts/render-profile.py runs under
// callgrind).
//
// Two loads, each with its own floor:
//
// - steady: every voice holds its pitch. The instrument keeps each voice's
//   phase step while the bits of its pitch hold, so a note-sample calls sin
//   seven times and pow never. The floor makes, per note-sample: the
//   envelope step, the phase advance, the phase times 3, 5, ..., 13, the
//   seven sines, the six divisions by 3, 5, ..., 13 and their sums, the
//   crossfade (each sum times its constant and its weight, the three terms
//   added), the product with the envelope level and the volume, and the
//   narrowing to float, stored.
// - glide: before every frame the host writes a new pitch into every
//   voice's record, so each render call is one frame and each note-sample
//   needs its power. The floor steps the pitches as the host does, then
//   makes per note-sample what the steady floor makes and, before the phase
//   advance, the step from the new pitch: the pitch divided by 100 in float,
//   widened, pow(1.05946309436, that), times 523.25, divided by 44100, times
//   pi.
//
// A floor makes the calls with the render's arguments in the render's order:
// frame after frame, voice after voice, the phases and the envelope
// advancing exactly as the instrument advances them. FloorMismatch checks
// that: the floor's note-samples, summed as the instrument sums a frame,
// give the render's frames bit for bit. What a floor does not make is the
// render's bookkeeping: the render call and its frame loop, the virtual call
// per note, the refresh from the voice record, the note's type check, the
// pitch-bits and knob checks, the state checks and the float sums of a
// frame; a floor's own plain loops stand for the render's loops over the
// frames and the notes.
//
// The render and its floor are timed alternately, in rounds of the same
// number of note-samples; a ratio is the median of the per-round ratios, so
// that drift of the machine's speed between rounds does not land in it.
//
// The floors call the C library's own sin and pow: glibc natively, the
// MinGW-w64 runtime on Windows, the functions the plugin links.

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "host/EditorHost.h"
#include "math/Math.h"
#include "sdk/PluginSdk.h"

namespace renderrounds {

using Clock = std::chrono::steady_clock;

enum class Load { Steady, Glide };

inline const char* LoadName(Load load) { return load == Load::Steady ? "steady" : "glide"; }

// The instrument's constants: the float values they were chosen as, widened.
constexpr double AttackStep = static_cast<double>(0.02f);
constexpr double Pi = static_cast<double>(3.14159265358979f);
constexpr double SampleRate = static_cast<double>(44100.0f);
constexpr double ThirdsWeight = static_cast<double>(1.3f);

// The phase advance per sample of a pitch in cents, as the instrument
// computes it.
inline double PhaseStep(float pitch) {
    const float p = pitch / 100.0f;
    const double ratio = std::pow(1.05946309436, static_cast<double>(p));
    const double freq = ratio * 523.25;
    return freq / SampleRate * Pi;
}

// The voices of a measured instance: volume 0.5, pan 0, pitches starting
// spread over two octaves, -1200 to 1199 cents (one voice: -1200).
constexpr float Volume = 0.5f;
inline float StartPitch(int32_t voice) { return static_cast<float>(voice * 37 % 2400 - 1200); }

// The glide: before every frame each voice's pitch rises by 1/256 cent
// (about 172 cents a second), and from 1200 cents falls back by two octaves.
// Every step is exact and gives the pitch new bits.
inline float GlidePitch(float pitch) {
    const float next = pitch + 0.00390625f;
    return next >= 1200.0f ? next - 2400.0f : next;
}

// The crossfade weights of a settled knob value, as the instrument weighs
// them. A new instance's knob is 0: the sine alone.
struct Weights {
    double sine, thirds, sevenths;
};

inline Weights WeightsOf(double q) {
    return {Math::Max(1.0 - q * 2.0, 0.0), Math::Min(q * 2.0, 1.0) - Math::Max(q - 0.5, 0.0) * 2.0,
            Math::Max(q - 0.5, 0.0) * 2.0};
}

struct VoiceRecord {
    alignas(8) unsigned char bytes[48] = {};
};

// An instance with `voices` voices sounding, driven as a host drives it.
class RenderLoad {
public:
    RenderLoad(TSynthPlug& plug, Load load, int32_t voices)
        : plug_(plug), load_(load), records_(static_cast<size_t>(voices)), pitches_(static_cast<size_t>(voices)) {
        for (int32_t i = 0; i < voices; ++i) {
            VoiceRecord& record = records_[static_cast<size_t>(i)];
            pitches_[static_cast<size_t>(i)] = StartPitch(i);
            std::memcpy(record.bytes + 24, &Volume, 4);
            std::memcpy(record.bytes + 28, &pitches_[static_cast<size_t>(i)], 4);
            plug_.StartVoice(&record, i);
        }
    }

    // Steady: render calls of at most 512 frames, as a host makes them.
    // Glide: before every frame every voice's new pitch written into its
    // record, then a render call of that one frame.
    void Render(int32_t frames) {
        if (load_ == Load::Steady) {
            while (frames > 0) {
                const int32_t step = std::min(frames, Block);
                int32_t count = step;
                plug_.RenderFrames(buffer_.data(), &count);
                last_ = 2 * (step - 1);
                frames -= step;
            }
        } else {
            const size_t voices = records_.size();
            for (int32_t f = 0; f < frames; ++f) {
                for (size_t v = 0; v < voices; ++v) {
                    pitches_[v] = GlidePitch(pitches_[v]);
                    std::memcpy(records_[v].bytes + 28, &pitches_[v], 4);
                }
                int32_t count = 1;
                plug_.RenderFrames(buffer_.data(), &count);
            }
            last_ = 0;
        }
    }

    // The left and right samples of the last frame rendered.
    float LastLeft() const { return buffer_[static_cast<size_t>(last_)]; }
    float LastRight() const { return buffer_[static_cast<size_t>(last_) + 1]; }

private:
    static constexpr int32_t Block = 512;
    TSynthPlug& plug_;
    Load load_;
    std::vector<VoiceRecord> records_;
    std::vector<float> pitches_;
    std::vector<float> buffer_ = std::vector<float>(2 * Block);
    int32_t last_ = 0;
};

// The note-samples of a load, bare (see the top of this file).
class Floor {
public:
    // `squareness`: the instance's settled knob value.
    Floor(Load load, int32_t voices, double squareness = 0.0) : load_(load), weights_(WeightsOf(squareness)) {
        for (int32_t i = 0; i < voices; ++i) {
            Voice v;
            v.pitch = StartPitch(i);
            v.step = PhaseStep(v.pitch);
            voices_.push_back(v);
        }
    }

    [[gnu::noinline]] void Run(int32_t frames) {
        if (load_ == Load::Steady)
            RunSteady(frames);
        else
            RunGlide(frames);
    }

    // The last note-sample of a voice, narrowed to float.
    float NoteSample(int32_t voice) const { return voices_[static_cast<size_t>(voice)].out; }

private:
    struct Voice {
        double phase = 0;
        double step = 0;
        // One step below 0: the first sample's level is 0, as a note's,
        // which starts to rise from its second sample.
        double attack = -AttackStep;
        float pitch = 0;
        float volume = Volume;
        float out = 0;
    };

    void RunSteady(int32_t frames) {
        for (int32_t f = 0; f < frames; ++f)
            for (Voice& v : voices_) Sample<false>(v);
    }

    void RunGlide(int32_t frames) {
        for (int32_t f = 0; f < frames; ++f) {
            for (Voice& v : voices_) v.pitch = GlidePitch(v.pitch);
            for (Voice& v : voices_) Sample<true>(v);
        }
    }

    // One note-sample, in the instrument's order.
    template <bool NewPitch>
    [[gnu::always_inline]] void Sample(Voice& v) const {
        v.attack = v.attack + AttackStep;
        if (v.attack > 1.0) v.attack = 1.0;
        if constexpr (NewPitch) v.step = PhaseStep(v.pitch);
        v.phase = v.step + v.phase;
        const double s1 = std::sin(v.phase);
        const double a = std::sin(v.phase * 3.0) / 3.0 + s1;
        const double s3 = a + std::sin(v.phase * 5.0) / 5.0;
        const double b = std::sin(v.phase * 7.0) / 7.0 + s3;
        const double c = b + std::sin(v.phase * 9.0) / 9.0;
        const double d = c + std::sin(v.phase * 11.0) / 11.0;
        const double s7 = d + std::sin(v.phase * 13.0) / 13.0;
        const double t1 = (s1 * 1.5) * weights_.sine;
        const double t2 = (s3 * ThirdsWeight) * weights_.thirds;
        const double t3 = (s7 * 1.0) * weights_.sevenths;
        v.out = static_cast<float>(((t1 + t2) + t3) * v.attack * static_cast<double>(v.volume));
    }

    Load load_;
    Weights weights_;
    std::vector<Voice> voices_;
};

// Renders `frames` frames one at a time beside the load's floor and compares
// every frame from `from` on, both channels, bit for bit with the floor's
// note-samples summed as the instrument sums a frame. The instance is new,
// its knob already turned to `squareness` if it is not 0; frames before
// `from` are those in which the knob's smoothing is still moving. Returns a
// description of the first difference, or nothing.
inline std::optional<std::string> FloorMismatch(TSynthPlug& plug, Load load, int32_t voices, double squareness,
                                                int32_t from, int32_t frames) {
    RenderLoad render(plug, load, voices);
    Floor floor(load, voices, squareness);
    for (int32_t f = 0; f < frames; ++f) {
        render.Render(1);
        floor.Run(1);
        if (f < from) continue;
        float sum = 0;
        for (int32_t v = 0; v < voices; ++v) sum = sum + floor.NoteSample(v);
        const float expected = sum / 4.0f;
        const uint32_t want = std::bit_cast<uint32_t>(expected);
        if (std::bit_cast<uint32_t>(render.LastLeft()) != want || std::bit_cast<uint32_t>(render.LastRight()) != want) {
            char text[200];
            std::snprintf(text, sizeof text,
                          "%s load, voices %d, knob %g: frame %d renders %a %a, the floor's note-samples sum to %a",
                          LoadName(load), voices, squareness, f, static_cast<double>(render.LastLeft()),
                          static_cast<double>(render.LastRight()), static_cast<double>(expected));
            return std::string(text);
        }
    }
    return std::nullopt;
}

// The knob values FloorMismatch is run with: a new instance's 0 weighs the
// sine alone; 0.75 weighs the sums of three and of seven harmonics, so that
// every sine and division reaches the frame. Turning the knob from 0 to 0.75
// is smoothed over 4317 note-samples, after which the weights hold.
constexpr double CheckedKnobs[] = {0.0, 0.75};
constexpr int32_t KnobSettleNoteSamples = 4400;
constexpr int32_t CheckedFrames = 300;  // compared after the smoothing; the envelope reaches 1 at the 51st

constexpr Load Loads[] = {Load::Steady, Load::Glide};
constexpr int32_t VoiceCounts[] = {1, 16, 128};

// FloorMismatch for every load, voice count and checked knob value, each on
// a new instance from `create` (a host::Instance or a pointer like it), the
// knob turned in the instance's editor as a user turns it. Returns the first
// difference, or nothing.
template <typename Create>
std::optional<std::string> CheckFloors(Create create) {
    for (Load load : Loads)
        for (int32_t voices : VoiceCounts)
            for (double knob : CheckedKnobs) {
                auto plug = create();
                std::optional<std::string> mismatch;
                {
                    std::optional<host::EditorSession> editor;
                    int32_t from = 0;
                    if (knob != 0.0) {
                        editor.emplace(*plug);
                        if (!editor->SetControl(0, static_cast<float>(knob)))
                            return std::string("the plugin's editor has no knob");
                        from = (KnobSettleNoteSamples + voices - 1) / voices;
                    }
                    mismatch = FloorMismatch(*plug, load, voices, knob, from, from + CheckedFrames);
                }  // the editor is hidden before the instance goes
                if (mismatch) return mismatch;
            }
    return std::nullopt;
}

inline double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

// Nanoseconds per note-sample of each round.
struct Rounds {
    Load load = Load::Steady;
    int32_t voices = 0;
    std::vector<double> render, floor;

    double RenderNs() const { return Median(render); }
    double FloorNs() const { return Median(floor); }
    // The medians of the per-round ratio of the render to its floor and of
    // the per-round excess of the render over its floor.
    double Ratio() const { return MedianOf([](double r, double f) { return r / f; }); }
    double ExcessNs() const { return MedianOf([](double r, double f) { return r - f; }); }

private:
    template <typename F>
    double MedianOf(F f) const {
        std::vector<double> values;
        for (size_t i = 0; i < render.size() && i < floor.size(); ++i) values.push_back(f(render[i], floor[i]));
        return Median(values);
    }
};

// Times one round of the render and one of its floor, the order turning
// from round to round, and adds them to `rounds`. A round is `frames`
// frames of every voice.
class RoundTimer {
public:
    RoundTimer(TSynthPlug& plug, Load load, int32_t voices, int32_t frames)
        : load_(plug, load, voices), floor_(load, voices), voices_(voices), frames_(frames) {}

    void Round(Rounds& rounds) {
        const double samples = static_cast<double>(frames_) * voices_;
        for (int32_t k = 0; k < 2; ++k) {
            const bool render = (k + turn_) % 2 == 0;
            const auto start = Clock::now();
            if (render)
                load_.Render(frames_);
            else
                floor_.Run(frames_);
            const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count() / samples;
            (render ? rounds.render : rounds.floor).push_back(ns);
        }
        turn_ = 1 - turn_;
    }

    // One round whose times are not kept: caches, branch predictors and the
    // machine's clock settle, and the steady voices' steps are computed.
    void WarmUp() {
        Rounds discarded;
        Round(discarded);
    }

private:
    RenderLoad load_;
    Floor floor_;
    int32_t voices_;
    int32_t frames_;
    int32_t turn_ = 0;
};

// Frames of a round for `voices` voices: about `noteSamples` note-samples.
inline int32_t FramesPerRound(int32_t voices, int32_t noteSamples) { return std::max(1, noteSamples / voices); }

inline void PrintFloors() {
    std::printf(
        "Each floor makes per note-sample, bare, the render's calls with the render's arguments in its order:\n"
        "  steady: envelope step (+0.02, capped at 1); phase = step + phase; the phase times 3, 5, ..., 13;\n"
        "          7 sin; 6 divisions by 3, 5, ..., 13 and their 6 sums; the crossfade (s1*1.5, s3*1.3\n"
        "          and s7 each times its weight, 2 sums); times the envelope level and the volume;\n"
        "          narrowed to float and stored. No pow: the instrument keeps a voice's step while its\n"
        "          pitch holds.\n"
        "  glide:  the host's pitch step for every voice before every frame (+1/256 cent), then per\n"
        "          note-sample the steady floor's arithmetic and, before the phase advance, the step\n"
        "          from the new pitch: float pitch/100, widened, 1 pow, *523.25, /44100, *pi.\n"
        "Neither makes the render's bookkeeping: the render call and its frame loop, the virtual call\n"
        "per note, the voice-record refresh, the type, pitch-bits, knob and state checks, the float sums.\n"
        "Each floor's note-samples sum to the render's frames bit for bit (checked before timing).\n");
}

inline void PrintHeader(int32_t rounds) {
    std::printf("\nmedians over %d rounds, render and floor timed alternately, ns per note-sample;\n"
                "render/floor and render-floor are medians of the per-round figures\n",
                rounds);
    std::printf("%-7s %-7s %10s %10s %13s %13s\n", "load", "voices", "render", "floor", "render/floor",
                "render-floor");
}

inline void PrintRow(const Rounds& r) {
    std::printf("%-7s %-7d %10.2f %10.2f %13.3f %13.2f\n", LoadName(r.load), r.voices, r.RenderNs(), r.FloorNs(),
                r.Ratio(), r.ExcessNs());
}

}  // namespace renderrounds
