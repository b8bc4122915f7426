// The render cost per note-sample of the plugin library as a host loads it,
// set against a floor that makes the same note-samples bare, under a steady
// load and under a glide, timed alternately in rounds as bench/render_bench
// times them (bench/RenderRounds.h). Built for both targets, so the Windows
// build under wine is measured against the MinGW-w64 runtime's own sin and
// pow (Google Benchmark is not available for the cross target).
//
// Before timing, each floor is checked against the render: its note-samples
// must sum to the render's frames bit for bit. A difference is an error.
//
//   render_timing [PLUGIN] [--quick]

#include <cstdio>
#include <cstring>
#include <string>

#include "bench/RenderRounds.h"
#include "host/PluginLibrary.h"

int main(int argc, char** argv) {
    using namespace renderrounds;
    std::string plugin = host::DefaultPluginPath();
    bool quick = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0)
            quick = true;
        else
            plugin = argv[i];
    }
    const int32_t rounds = quick ? 3 : 41;
    const int32_t noteSamples = quick ? 2048 : 16384;
    try {
        host::PluginLibrary library(plugin);
        host::Host hostObject(library.get_path());
        std::printf("plugin: %s\n", plugin.c_str());
        if (auto mismatch = CheckFloors([&] { return host::CreateInstance(library, hostObject, 1); })) {
            std::fprintf(stderr, "render_timing: the floor is not the render's arithmetic: %s\n", mismatch->c_str());
            return 1;
        }
        PrintFloors();
        PrintHeader(rounds);
        for (Load load : Loads)
            for (int32_t voices : VoiceCounts) {
                host::Instance plug = host::CreateInstance(library, hostObject, 1);
                Rounds result;
                result.load = load;
                result.voices = voices;
                RoundTimer timer(*plug, load, voices, FramesPerRound(voices, noteSamples));
                timer.WarmUp();
                for (int32_t r = 0; r < rounds; ++r) timer.Round(result);
                PrintRow(result);
            }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "render_timing: %s\n", e.what());
        return 1;
    }
    return 0;
}
