#pragma once
// An instance made through CreatePlugInstance in this process, with a host
// object and voice records of the tests' own.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "plugin/instrument/NoteSquare.h"
#include "plugin/instrument/TestPlugin.h"
#include "plugin/shell/CreatePlugInstance.h"
#include "plugin/shell/QVPluginSharp.h"

namespace quorvel {

class TestPluginProbe {
public:
    static double SmoothSquareness(const TestPlugin& plugin) { return plugin._smoothSquareness; }
    static Knob& KnobOf(const TestPlugin& plugin) { return *plugin._knob; }
    // One sample of the note as GenerateSound makes it, before it is
    // narrowed to float.
    static double NextSample(TestPlugin& plugin, NoteSquare& note) { return plugin.NextSample(note); }
};

}  // namespace quorvel

class TestHost final : public PluginHost {
public:
    intptr_t SDK_CALL Request(int32_t tag, int32_t id, intptr_t index, intptr_t value) override {
        requests.push_back({tag, id, index, value});
        return id == HostRequestPath ? reinterpret_cast<intptr_t>(path) : 0;
    }
    struct Call {
        int32_t tag, id;
        intptr_t index, value;
    };
    std::vector<Call> requests;
    const char* path = "C:\\host\\";
};

// A host voice record: pan, volume and pitch at byte offsets 20, 24 and 28.
struct VoiceRecord {
    alignas(8) unsigned char bytes[48] = {};
    VoiceRecord(float pitch, float volume, float pan = 0) { Set(pitch, volume, pan); }
    void Set(float pitch, float volume, float pan) {
        std::memcpy(bytes + 20, &pan, 4);
        std::memcpy(bytes + 24, &volume, 4);
        std::memcpy(bytes + 28, &pitch, 4);
    }
};

struct Frame {
    float left, right;
};

class PluginTest : public ::testing::Test {
protected:
    void SetUp() override { plug = CreatePlugInstance(&host, 7); }
    void TearDown() override {
        if (plug != nullptr) plug->Destroy();
    }

    QVPluginSharp& sharp() { return *static_cast<QVPluginSharp*>(plug); }
    quorvel::TestPlugin& instrument() { return *static_cast<quorvel::TestPlugin*>(sharp().get_plugin()); }
    quorvel::Knob& knob() { return quorvel::TestPluginProbe::KnobOf(instrument()); }
    double smooth() { return quorvel::TestPluginProbe::SmoothSquareness(instrument()); }

    quorvel::NoteSquare* Start(VoiceRecord& record, int32_t tag = 1) {
        return reinterpret_cast<quorvel::NoteSquare*>(plug->StartVoice(&record, tag));
    }

    Frame RenderOne() {
        Frame frame{};
        int32_t count = 1;
        plug->RenderFrames(&frame.left, &count);
        return frame;
    }

    std::vector<Frame> Render(int32_t count) {
        std::vector<Frame> frames(static_cast<size_t>(count));
        plug->RenderFrames(&frames[0].left, &count);
        return frames;
    }

    // Renders until the smoothed knob value stands on the knob's value.
    void SettleKnob(float value) {
        knob().HK_ValueChanged(value);
        for (int i = 0; i < 100000 && smooth() != static_cast<double>(value); ++i) RenderOne();
        ASSERT_EQ(static_cast<double>(value), smooth());
    }

    TestHost host;
    TSynthPlug* plug = nullptr;
};
