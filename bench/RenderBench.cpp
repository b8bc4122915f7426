// Render cost per note-sample with 1, 16 and 128 voices sounding, set against
// the bare cost of the libm calls that one note-sample makes (seven sines and
// one power), timed interleaved in rounds (bench/RenderRounds.h).
//
//   render_bench [--rounds N] [Google Benchmark flags]
//
// Each benchmark iteration is one round; its time is the render's. The table
// printed last holds the medians over every round and the medians of the
// per-round ratios.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "bench/RenderRounds.h"
#include "plugin/shell/CreatePlugInstance.h"

namespace {

using renderrounds::Rounds;

class BenchHost final : public PluginHost {
public:
    intptr_t SDK_CALL Request(int32_t, int32_t, intptr_t, intptr_t) override { return 0; }
};

constexpr int32_t NoteSamplesPerRound = 32768;

std::map<int32_t, Rounds> results;  // by voice count, over every repetition

void RenderRounds(benchmark::State& state) {
    const auto voices = static_cast<int32_t>(state.range(0));
    const int32_t frames = renderrounds::FramesPerRound(voices, NoteSamplesPerRound);
    BenchHost host;
    TSynthPlug* plug = CreatePlugInstance(&host, 1);
    Rounds& rounds = results[voices];
    rounds.voices = voices;
    {
        renderrounds::RoundTimer timer(*plug, voices, frames);
        timer.WarmUp();
        for (auto _ : state) {
            timer.Round(rounds);
            state.SetIterationTime(rounds.render.back() * frames * voices * 1e-9);
        }
    }
    plug->Destroy();
    state.SetItemsProcessed(state.iterations() * frames * voices);
    state.counters["x_floor"] = rounds.OverSameKind();
    state.counters["x_replay"] = rounds.OverReplay();
    state.SetLabel("note-samples");
}

// Shows each run, not the aggregates of repetitions (the table at the end
// takes every round of every repetition), then the table.
class RoundsReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> single;
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) single.push_back(run);
        if (!single.empty()) ConsoleReporter::ReportRuns(single);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (results.empty()) return;
        renderrounds::PrintHeader(static_cast<int32_t>(results.begin()->second.render.size()));
        for (const auto& [voices, rounds] : results) renderrounds::PrintRow(rounds);
    }
};

}  // namespace

int main(int argc, char** argv) {
    int32_t rounds = 101;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else
            args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    benchmark::RegisterBenchmark("RenderRounds", RenderRounds)
        ->Arg(1)
        ->Arg(16)
        ->Arg(128)
        ->Iterations(rounds)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    RoundsReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
