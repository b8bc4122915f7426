// A driver for counting the instructions of the render and of its floor
// (bench/RenderRounds.h) under callgrind: loads the plugin library as a host
// does, starts the voices of a load, warms both up, then renders FRAMES frames
// inside ProfiledRender and runs the floor for FRAMES frames inside
// ProfiledFloor. scripts/render-profile.py collects one of the two functions
// (callgrind --toggle-collect) and sums the instructions by function.
//
//   render_profile PLUGIN steady|glide VOICES FRAMES

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/RenderRounds.h"
#include "host/PluginLibrary.h"

using renderrounds::Floor;
using renderrounds::Load;
using renderrounds::RenderLoad;

[[gnu::noinline]] void ProfiledRender(RenderLoad& load, int32_t frames) { load.Render(frames); }
[[gnu::noinline]] void ProfiledFloor(Floor& floor, int32_t frames) { floor.Run(frames); }

int main(int argc, char** argv) {
    if (argc != 5 || (std::strcmp(argv[2], "steady") != 0 && std::strcmp(argv[2], "glide") != 0)) {
        std::fprintf(stderr, "usage: render_profile PLUGIN steady|glide VOICES FRAMES\n");
        return 2;
    }
    const Load load = std::strcmp(argv[2], "steady") == 0 ? Load::Steady : Load::Glide;
    const int32_t voices = std::atoi(argv[3]);
    const int32_t frames = std::atoi(argv[4]);
    if (voices < 1 || frames < 1) {
        std::fprintf(stderr, "render_profile: VOICES and FRAMES must be at least 1\n");
        return 2;
    }
    try {
        host::PluginLibrary library(argv[1]);
        host::Host hostObject(library.get_path());
        host::Instance plug = host::CreateInstance(library, hostObject, 1);
        RenderLoad render(*plug, load, voices);
        Floor floor(load, voices);
        // The envelopes reach 1 and the steady voices' steps are computed.
        render.Render(64);
        floor.Run(64);
        ProfiledRender(render, frames);
        ProfiledFloor(floor, frames);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "render_profile: %s\n", e.what());
        return 1;
    }
    return 0;
}
