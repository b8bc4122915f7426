#pragma once
// The instrument's sound for one voice at pitch 0, volume 1 and pan 0, started
// at frame 0, computed step by step by the instrument's arithmetic: the
// reference that renders through the editor's knob must match bit for bit.

#include <cstdint>
#include <utility>
#include <vector>

#include "math/Lerp.h"
#include "math/Math.h"

// `knob`: (frame, value) pairs in frame order; the knob holds each value from
// its frame on (0 before the first). Returns the left (= right) output of
// each frame.
inline std::vector<float> ReferenceFrames(const std::vector<std::pair<int32_t, double>>& knob, int32_t frames) {
    std::vector<float> out;
    double phase = 0, attack = 0, smooth = 0, target = 0;
    bool playing = false;  // NoteOn for the first sample, Playing after
    const float pitch = 0.0f, volume = 1.0f;
    size_t next = 0;
    for (int32_t i = 0; i < frames; ++i) {
        while (next < knob.size() && knob[next].first <= i) target = knob[next++].second;
        if (playing) {
            attack = attack + 0.019999999552965164;
            if (attack > 1.0) attack = 1.0;
        }
        const double ratio = Math::Pow(1.05946309436, static_cast<double>(pitch / 100.0f));
        const double freq = ratio * 523.25;
        phase = freq / 44100.0 * 3.1415927410125732 + phase;
        const double s1 = Math::Sin(phase);
        smooth = Lerp::ValueSmooth(smooth, target, 0.001, 0.009999999776482582);
        const double q = smooth;
        const double a = Math::Sin(phase * 3.0) / 3.0 + s1;
        const double s3 = a + Math::Sin(phase * 5.0) / 5.0;
        const double b = Math::Sin(phase * 7.0) / 7.0 + s3;
        const double c = b + Math::Sin(phase * 9.0) / 9.0;
        const double d = c + Math::Sin(phase * 11.0) / 11.0;
        const double s7 = d + Math::Sin(phase * 13.0) / 13.0;
        const double t1 = (s1 * 1.5) * Math::Max(1.0 - q * 2.0, 0.0);
        const double t2 = (s3 * 1.2999999523162842) * (Math::Min(q * 2.0, 1.0) - Math::Max(q - 0.5, 0.0) * 2.0);
        const double t3 = (s7 * 1.0) * (Math::Max(q - 0.5, 0.0) * 2.0);
        const auto sample = static_cast<float>(((t1 + t2) + t3) * attack * static_cast<double>(volume));
        out.push_back((0.0f + sample) / 4.0f);
        playing = true;
    }
    return out;
}
