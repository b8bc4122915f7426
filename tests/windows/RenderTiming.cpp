// The render cost per note-sample of the plugin library as a host loads it,
// set against the bare cost of the C library calls one note-sample makes,
// timed interleaved in rounds as bench/render_bench times them
// (bench/RenderRounds.h). Built for both targets, so the Windows build under
// wine is measured against the MinGW-w64 runtime's own sin and pow (Google
// Benchmark is not available for the cross target).
//
//   render_timing [PLUGIN] [--quick]

#include <cstdio>
#include <cstring>
#include <string>

#include "bench/RenderRounds.h"
#include "host/PluginLibrary.h"

int main(int argc, char** argv) {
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
        renderrounds::PrintHeader(rounds);
        for (int32_t voices : {1, 16, 128}) {
            host::Instance plug = host::CreateInstance(library, hostObject, 1);
            renderrounds::Rounds result;
            result.voices = voices;
            renderrounds::RoundTimer timer(*plug, voices, renderrounds::FramesPerRound(voices, noteSamples));
            timer.WarmUp();
            for (int32_t r = 0; r < rounds; ++r) timer.Round(result);
            renderrounds::PrintRow(result);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "render_timing: %s\n", e.what());
        return 1;
    }
    return 0;
}
