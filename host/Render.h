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

// Drives the instance through the score and returns the interleaved stereo
// frames exactly as the plugin wrote them. Throws ScoreError for an event the
// host cannot carry out (a knob event without an editor).
std::vector<float> RenderScore(TSynthPlug& plug, const Score& score, const std::string& source,
                               const RenderOptions& options);

}  // namespace host
