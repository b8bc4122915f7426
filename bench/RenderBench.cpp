// Render cost per note-sample, beside the bare cost of the libm calls that
// one note-sample makes (seven sines and one power), measured in one run so
// the ratio between them is meaningful on any machine.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "plugin/shell/CreatePlugInstance.h"

namespace {

class BenchHost final : public PluginHost {
public:
    intptr_t SDK_CALL Request(int32_t, int32_t, intptr_t, intptr_t) override { return 0; }
};

struct VoiceRecord {
    alignas(8) unsigned char bytes[48] = {};
};

constexpr int32_t Block = 512;

void Render(benchmark::State& state) {
    const auto voices = static_cast<int32_t>(state.range(0));
    BenchHost host;
    TSynthPlug* plug = CreatePlugInstance(&host, 1);
    std::vector<VoiceRecord> records(static_cast<size_t>(voices));
    for (int32_t i = 0; i < voices; ++i) {
        const float pitch = static_cast<float>(i * 37 % 2400 - 1200);
        const float volume = 0.5f;
        std::memcpy(records[i].bytes + 24, &volume, 4);
        std::memcpy(records[i].bytes + 28, &pitch, 4);
        plug->StartVoice(&records[i], i);
    }
    std::vector<float> buffer(2 * Block);
    for (auto _ : state) {
        int32_t count = Block;
        plug->RenderFrames(buffer.data(), &count);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Block * voices);
    state.SetLabel("note-samples");
    plug->Destroy();
}
BENCHMARK(Render)->Arg(1)->Arg(16)->Arg(128);

// Only the libm calls of one note-sample, on the same kind of values.
void LibmOnly(benchmark::State& state) {
    double phase = 0;
    float pitch = 0;
    double sum = 0;
    for (auto _ : state) {
        for (int32_t i = 0; i < Block; ++i) {
            const double ratio = std::pow(1.05946309436, static_cast<double>(pitch / 100.0f));
            phase = ratio * 523.25 / 44100.0 * 3.1415927410125732 + phase;
            sum += std::sin(phase) + std::sin(phase * 3.0) + std::sin(phase * 5.0) + std::sin(phase * 7.0) +
                   std::sin(phase * 9.0) + std::sin(phase * 11.0) + std::sin(phase * 13.0);
            pitch = pitch < 1200.0f ? pitch + 0.5f : -1200.0f;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * Block);
    state.SetLabel("note-samples");
}
BENCHMARK(LibmOnly);

// Prints the console report, then each render's cost per note-sample as a
// multiple of the bare libm cost.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto items = run.counters.find("items_per_second");
            if (items != run.counters.end() && items->second.value > 0)
                nanosPerItem[run.benchmark_name()] = 1e9 / items->second.value;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto libm = nanosPerItem.find("LibmOnly");
        if (libm == nanosPerItem.end()) return;
        std::printf("\nlibm calls alone: %.2f ns per note-sample\n", libm->second);
        for (const auto& [name, nanos] : nanosPerItem)
            if (name != "LibmOnly")
                std::printf("%-12s %.2f ns per note-sample = %.3f x the libm calls alone\n", name.c_str(), nanos,
                            nanos / libm->second);
    }

private:
    std::map<std::string, double> nanosPerItem;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
