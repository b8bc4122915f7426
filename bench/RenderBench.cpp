// Render cost per note-sample with 1, 16 and 128 voices sounding, steady and
// gliding, set against a floor that makes the same note-samples bare, timed
// alternately in rounds (bench/RenderRounds.h, which says what each floor
// holds). Each floor is first checked to give the render's frames bit for
// bit.
//
//   render_bench [--rounds N] [Google Benchmark flags]
//
// Each benchmark iteration is one round; its time is the render's. The table
// printed last holds the medians over every round and the medians of the
// per-round ratios.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/RenderRounds.h"
#include "host/PluginLibrary.h"
#include "plugin/shell/CreatePlugInstance.h"

namespace {

using renderrounds::Load;
using renderrounds::Rounds;

class BenchHost final : public PluginHost {
public:
    intptr_t SDK_CALL Request(int32_t, int32_t, intptr_t, intptr_t) override { return 0; }
};

constexpr int32_t NoteSamplesPerRound = 32768;

BenchHost benchHost;

host::Instance NewInstance() { return host::Instance(CreatePlugInstance(&benchHost, 1)); }

std::map<std::pair<Load, int32_t>, Rounds> results;  // by load and voice count, over every repetition

void RenderRounds(benchmark::State& state, Load load) {
    const auto voices = static_cast<int32_t>(state.range(0));
    const int32_t frames = renderrounds::FramesPerRound(voices, NoteSamplesPerRound);
    host::Instance plug = NewInstance();
    Rounds& rounds = results[{load, voices}];
    rounds.load = load;
    rounds.voices = voices;
    renderrounds::RoundTimer timer(*plug, load, voices, frames);
    timer.WarmUp();
    for (auto _ : state) {
        timer.Round(rounds);
        state.SetIterationTime(rounds.render.back() * frames * voices * 1e-9);
    }
    state.SetItemsProcessed(state.iterations() * frames * voices);
    state.counters["x_floor"] = rounds.Ratio();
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
        renderrounds::PrintFloors();
        renderrounds::PrintHeader(static_cast<int32_t>(results.begin()->second.render.size()));
        for (const auto& [key, rounds] : results) renderrounds::PrintRow(rounds);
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
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    if (auto mismatch = renderrounds::CheckFloors(NewInstance)) {
        std::fprintf(stderr, "render_bench: the floor is not the render's arithmetic: %s\n", mismatch->c_str());
        return 1;
    }
    for (Load load : renderrounds::Loads) {
        const std::string name = std::string("RenderRounds/") + renderrounds::LoadName(load);
        benchmark::RegisterBenchmark(name.c_str(), RenderRounds, load)
            ->Arg(1)
            ->Arg(16)
            ->Arg(128)
            ->Iterations(rounds)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    RoundsReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
