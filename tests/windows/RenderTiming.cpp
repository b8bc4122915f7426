// The render cost per note-sample of the plugin library as a host loads it,
// built for both targets so that the Windows build under wine can be set
// against the native one (Google Benchmark is not available for the cross
// target). Like bench/render_bench it reports the bare cost of the math calls
// one note-sample makes, measured in the same run, and the render cost as a
// multiple of it.
//
//   render_timing [PLUGIN] [--quick]

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/PluginLibrary.h"
#include "math/Math.h"

namespace {

using Clock = std::chrono::steady_clock;

struct VoiceRecord {
    alignas(8) unsigned char bytes[48] = {};
};

constexpr int32_t kBlock = 512;

// The best of `rounds` timings of `blocks` render calls, in ns per note-sample.
double RenderCost(const host::PluginLibrary& library, int32_t voices, int32_t blocks, int32_t rounds) {
    host::Host hostObject(library.get_path());
    host::Instance plug = host::CreateInstance(library, hostObject, 1);
    std::vector<VoiceRecord> records(static_cast<size_t>(voices));
    for (int32_t i = 0; i < voices; ++i) {
        const float pitch = static_cast<float>(i * 37 % 2400 - 1200);
        const float volume = 0.5f;
        std::memcpy(records[i].bytes + 24, &volume, 4);
        std::memcpy(records[i].bytes + 28, &pitch, 4);
        plug->StartVoice(&records[i], i);
    }
    std::vector<float> buffer(2 * kBlock);
    double best = 1e300;
    for (int32_t r = 0; r < rounds; ++r) {
        const auto start = Clock::now();
        for (int32_t b = 0; b < blocks; ++b) {
            int32_t count = kBlock;
            plug->RenderFrames(buffer.data(), &count);
        }
        const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
        best = std::min(best, ns / (static_cast<double>(blocks) * kBlock * voices));
    }
    return best;
}

// Seven sines and one power per note-sample, as the instrument calls them.
template <typename Sin, typename Pow>
double MathCost(Sin sin, Pow pow, int32_t samples, int32_t rounds) {
    volatile double sink = 0;
    double best = 1e300;
    for (int32_t r = 0; r < rounds; ++r) {
        double phase = 0, sum = 0;
        float pitch = 0;
        const auto start = Clock::now();
        for (int32_t i = 0; i < samples; ++i) {
            const double ratio = pow(1.05946309436, static_cast<double>(pitch / 100.0f));
            phase = ratio * 523.25 / 44100.0 * 3.1415927410125732 + phase;
            sum += sin(phase) + sin(phase * 3.0) + sin(phase * 5.0) + sin(phase * 7.0) + sin(phase * 9.0) +
                   sin(phase * 11.0) + sin(phase * 13.0);
            pitch = pitch < 1200.0f ? pitch + 0.5f : -1200.0f;
        }
        sink = sink + sum;
        const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
        best = std::min(best, ns / samples);
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    std::string plugin = host::DefaultPluginPath();
    bool quick = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0)
            quick = true;
        else
            plugin = argv[i];
    }
    const int32_t rounds = quick ? 1 : 5;
    const int32_t scale = quick ? 1 : 40;
    try {
        host::PluginLibrary library(plugin);
        const double libm = MathCost([](double v) { return std::sin(v); },
                                     [](double x, double y) { return std::pow(x, y); }, 2000 * scale, rounds);
        const double ours = MathCost([](double v) { return Math::Sin(v); },
                                     [](double x, double y) { return Math::Pow(x, y); }, 2000 * scale, rounds);
        std::printf("math calls of one note-sample: C library %.1f ns, Math::Sin/Pow %.1f ns\n", libm, ours);
        for (int32_t voices : {1, 16, 128}) {
            const double cost = RenderCost(library, voices, std::max(1, 40 * scale / voices), rounds);
            std::printf("render, %3d voices: %7.1f ns per note-sample = %.2f x the C library's calls\n", voices, cost,
                        cost / libm);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "render_timing: %s\n", e.what());
        return 1;
    }
    return 0;
}
