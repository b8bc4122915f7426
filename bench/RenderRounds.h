#pragma once
// The render cost per note-sample set against the floor of its own math:
// the seven sines and the one power that one note-sample makes. Shared by
// bench/render_bench (native, Google Benchmark) and render_timing (both
// targets, the library loaded as a host loads it).
//
// The render and two floors are timed interleaved, in rounds of the same
// number of note-samples, and each ratio is the median of the per-round
// ratios, so that drift of the machine's speed between rounds does not land
// in it:
//
// - the floor on the same kind of arguments: one phase, its pitch sweeping,
//   seven sines and one power a sample;
// - the replay floor: the render's own arguments in the render's order, voice
//   after voice and frame after frame. With many voices the arguments of
//   consecutive calls jump about, and the calls themselves run slower.
//
// The floors call the C library's own sin and pow: glibc natively, the
// MinGW-w64 runtime on Windows, the functions the plugin links.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "sdk/PluginSdk.h"

namespace renderrounds {

using Clock = std::chrono::steady_clock;

// The instance's sound: a phase step from the pitch in cents, then seven odd
// harmonics of the phase. The floors reproduce its arguments exactly.
inline double PowArgument(float cents) { return static_cast<double>(cents / 100.0f); }
inline double PhaseStep(double ratio) { return ratio * 523.25 / static_cast<double>(44100.0f) * 3.1415927410125732; }

// The voices of a measured instance: volume 0.5, pan 0, pitches spread over
// two octaves either side of the note's base.
inline float VoicePitch(int32_t voice) { return static_cast<float>(voice * 37 % 2400 - 1200); }

struct VoiceRecord {
    alignas(8) unsigned char bytes[48] = {};
};

// An instance with `voices` voices sounding. Renders in calls of at most
// 512 frames, as a host does.
class RenderLoad {
public:
    RenderLoad(TSynthPlug& plug, int32_t voices) : plug_(plug), records_(static_cast<size_t>(voices)) {
        for (int32_t i = 0; i < voices; ++i) {
            const float pitch = VoicePitch(i);
            const float volume = 0.5f;
            std::memcpy(records_[static_cast<size_t>(i)].bytes + 24, &volume, 4);
            std::memcpy(records_[static_cast<size_t>(i)].bytes + 28, &pitch, 4);
            plug_.StartVoice(&records_[static_cast<size_t>(i)], i);
        }
    }

    void Render(int32_t frames) {
        while (frames > 0) {
            const int32_t step = std::min(frames, Block);
            int32_t count = step;
            plug_.RenderFrames(buffer_.data(), &count);
            frames -= step;
        }
    }

private:
    static constexpr int32_t Block = 512;
    TSynthPlug& plug_;
    std::vector<VoiceRecord> records_;
    std::vector<float> buffer_ = std::vector<float>(2 * Block);
};

// Seven sines and one power a sample on one phase whose pitch sweeps the
// instrument's range: the same kinds of arguments as the render's.
class SameKindFloor {
public:
    void Run(int64_t samples) {
        double sum = 0;
        for (int64_t i = 0; i < samples; ++i) {
            const double ratio = std::pow(1.05946309436, PowArgument(pitch_));
            phase_ = PhaseStep(ratio) + phase_;
            sum += std::sin(phase_) + std::sin(phase_ * 3.0) + std::sin(phase_ * 5.0) + std::sin(phase_ * 7.0) +
                   std::sin(phase_ * 9.0) + std::sin(phase_ * 11.0) + std::sin(phase_ * 13.0);
            pitch_ = pitch_ < 1200.0f ? pitch_ + 0.5f : -1200.0f;
        }
        sink_ = sink_ + sum;
    }

private:
    double phase_ = 0;
    float pitch_ = 0;
    volatile double sink_ = 0;
};

// The render's own arguments in the render's order: for each frame, each
// voice's power and its seven sines, the phases advancing exactly as the
// instrument advances them.
class ReplayFloor {
public:
    explicit ReplayFloor(int32_t voices) {
        for (int32_t i = 0; i < voices; ++i) {
            powArguments_.push_back(PowArgument(VoicePitch(i)));
            phases_.push_back(0.0);
        }
    }

    void Run(int32_t frames) {
        double sum = 0;
        const size_t voices = phases_.size();
        for (int32_t f = 0; f < frames; ++f) {
            for (size_t v = 0; v < voices; ++v) {
                const double ratio = std::pow(1.05946309436, powArguments_[v]);
                const double phase = PhaseStep(ratio) + phases_[v];
                phases_[v] = phase;
                sum += std::sin(phase) + std::sin(phase * 3.0) + std::sin(phase * 5.0) + std::sin(phase * 7.0) +
                       std::sin(phase * 9.0) + std::sin(phase * 11.0) + std::sin(phase * 13.0);
            }
        }
        sink_ = sink_ + sum;
    }

private:
    std::vector<double> powArguments_;
    std::vector<double> phases_;
    volatile double sink_ = 0;
};

inline double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

// Nanoseconds per note-sample of each round.
struct Rounds {
    int32_t voices = 0;
    std::vector<double> render, sameKind, replay;

    double RenderNs() const { return Median(render); }
    double SameKindNs() const { return Median(sameKind); }
    double ReplayNs() const { return Median(replay); }
    // The median of the per-round ratios of the render to a floor.
    double OverSameKind() const { return MedianRatio(sameKind); }
    double OverReplay() const { return MedianRatio(replay); }

private:
    double MedianRatio(const std::vector<double>& floor) const {
        std::vector<double> ratios;
        for (size_t i = 0; i < render.size() && i < floor.size(); ++i) ratios.push_back(render[i] / floor[i]);
        return Median(ratios);
    }
};

// Times one round of each of the render and the two floors, the order
// turning from round to round, and adds them to `rounds`. A round is
// `frames` frames of every voice.
class RoundTimer {
public:
    RoundTimer(TSynthPlug& plug, int32_t voices, int32_t frames)
        : load_(plug, voices), replay_(voices), voices_(voices), frames_(frames) {}

    void Round(Rounds& rounds) {
        const double samples = static_cast<double>(frames_) * voices_;
        for (int32_t k = 0; k < 3; ++k) {
            const int32_t which = (k + turn_) % 3;
            const auto start = Clock::now();
            if (which == 0) load_.Render(frames_);
            if (which == 1) sameKind_.Run(static_cast<int64_t>(frames_) * voices_);
            if (which == 2) replay_.Run(frames_);
            const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count() / samples;
            (which == 0 ? rounds.render : which == 1 ? rounds.sameKind : rounds.replay).push_back(ns);
        }
        turn_ = (turn_ + 1) % 3;
    }

    // One round whose times are not kept: caches, branch predictors and the
    // machine's clock settle.
    void WarmUp() {
        Rounds discarded;
        Round(discarded);
    }

private:
    RenderLoad load_;
    SameKindFloor sameKind_;
    ReplayFloor replay_;
    int32_t voices_;
    int32_t frames_;
    int32_t turn_ = 0;
};

// Frames of a round for `voices` voices: about `noteSamples` note-samples.
inline int32_t FramesPerRound(int32_t voices, int32_t noteSamples) { return std::max(1, noteSamples / voices); }

inline void PrintHeader(int32_t rounds) {
    std::printf("\nmedians over %d interleaved rounds, ns per note-sample; ratios are medians of per-round ratios\n",
                rounds);
    std::printf("%-7s %10s %10s %10s %14s %12s\n", "voices", "render", "floor", "replay", "render/floor",
                "render/replay");
}

inline void PrintRow(const Rounds& r) {
    std::printf("%-7d %10.2f %10.2f %10.2f %14.3f %12.3f\n", r.voices, r.RenderNs(), r.SameKindNs(), r.ReplayNs(),
                r.OverSameKind(), r.OverReplay());
}

}  // namespace renderrounds
