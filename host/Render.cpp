/*
 * Drives a plugin instance through a parsed score: audio is rendered in blocks up to each event's
 * frame, then that event is applied. Each started voice gets a heap VoiceRecord whose bytes the
 * plugin reads, and pitch, volume and pan events rewrite those bytes in place instead of calling
 * the plugin.
 */
#include "host/Render.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

namespace host {

namespace {

// The host's block for one voice: the plugin reads pan, volume and pitch at
// byte offsets 20, 24 and 28.
struct VoiceRecord {
    static constexpr size_t PanOffset = 20;
    static constexpr size_t VolumeOffset = 24;
    static constexpr size_t PitchOffset = 28;
    // Zeroed and 8-aligned; only the three floats at the offsets above are ever written.
    alignas(8) unsigned char bytes[64] = {};

    void Write(size_t offset, float value) { std::memcpy(bytes + offset, &value, sizeof value); }
};

struct Voice {
    std::unique_ptr<VoiceRecord> record;
    intptr_t handle = 0;
};

}  // namespace

void RenderScore(TSynthPlug& plug, const Score& score, const std::string& source, const RenderOptions& options,
                 const FrameSink& sink) {
    for (const ScoreEvent& event : score.events)
        if (event.kind == EventKind::Knob && !options.setKnob)
            throw ScoreError(source, event.line, "knob events need the plugin's editor, which this host cannot open");

    // A zero or negative block option becomes 1, so renderUntil always advances.
    const int32_t block = std::max<int32_t>(1, options.block);
    // One call's frames, never more than the score holds.
    std::vector<float> frames(static_cast<size_t>(std::min<int64_t>(block, score.frames)) * 2);
    std::map<int32_t, Voice> voices;  // records stay readable until the render ends
    int64_t position = 0;

    // Advances position in calls of at most block frames: with block 512, going from 0 to 1200
    // makes calls of 512, 512 and 176.
    auto renderUntil = [&](int64_t frame) {
        while (position < frame) {
            const auto step = static_cast<int32_t>(std::min<int64_t>(block, frame - position));
            // Every call gets zeroed memory, whatever the last one left there.
            std::fill_n(frames.begin(), static_cast<size_t>(step) * 2, 0.0f);
            int32_t count = step;
            plug.RenderFrames(frames.data(), &count);
            // The sink gets step frames, whatever the plugin leaves in count.
            sink(frames.data(), step);
            position += step;
        }
    };

    for (const ScoreEvent& event : score.events) {
        // Clamped to the score's length, so no event makes the render run past score.frames.
        renderUntil(std::min(event.frame, score.frames));
        switch (event.kind) {
            case EventKind::On: {
                // operator[] creates the entry; the other kinds use at(), which throws
                // std::out_of_range for a tag never started.
                Voice& voice = voices[event.tag];
                voice.record = std::make_unique<VoiceRecord>();
                voice.record->Write(VoiceRecord::PanOffset, event.pan);
                voice.record->Write(VoiceRecord::VolumeOffset, event.volume);
                voice.record->Write(VoiceRecord::PitchOffset, event.pitch);
                // The returned handle is what later release and kill events pass back to the
                // plugin.
                voice.handle = plug.StartVoice(voice.record.get(), event.tag);
                break;
            }
            case EventKind::Release: plug.ReleaseVoice(voices.at(event.tag).handle); break;
            case EventKind::Kill: plug.KillVoice(voices.at(event.tag).handle); break;
            case EventKind::Pitch: voices.at(event.tag).record->Write(VoiceRecord::PitchOffset, event.pitch); break;
            case EventKind::Volume: voices.at(event.tag).record->Write(VoiceRecord::VolumeOffset, event.volume); break;
            case EventKind::Pan: voices.at(event.tag).record->Write(VoiceRecord::PanOffset, event.pan); break;
            case EventKind::Knob: options.setKnob(plug, event.knob); break;
            case EventKind::End: break;
        }
    }
    // Renders what follows the last event, up to the frame of the 'end' event.
    renderUntil(score.frames);
}

}  // namespace host
