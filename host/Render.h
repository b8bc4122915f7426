#pragma once
// Rendering a score through the plugin interface.

#include <functional>
#include <vector>

#include "host/Score.h"
#include "sdk/PluginSdk.h"

namespace host {

struct RenderOptions {
    int32_t block = 512;  // the most frames one RenderFrames call asks for
    // Turns the editor's knob to a value; empty when this host cannot.
    std::function<void(TSynthPlug&, float)> setKnob;
};

// Receives the render as it is made: `count` interleaved stereo frames
// exactly as the plugin wrote them, in order; the frames are valid only
// during the call.
using FrameSink = std::function<void(const float* samples, int32_t count)>;

// Drives the instance through the score, handing each call's frames to
// `sink`; the only frames held are one call's. Throws ScoreError, before
// anything is rendered, for an event the host cannot carry out (a knob event
// without an editor). An exception from the sink or the knob ends the render.
void RenderScore(TSynthPlug& plug, const Score& score, const std::string& source, const RenderOptions& options,
                 const FrameSink& sink);

}  // namespace host
