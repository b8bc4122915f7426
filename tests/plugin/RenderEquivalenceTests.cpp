// The render against the instrument's arithmetic taken one step at a time,
// with nothing reused from one sample to the next: every note-sample's power,
// smoothing step and crossfade weights computed anew. Random polyphonic
// scores with pitch, volume, pan and knob changes are played through both,
// and every note-sample's double before it is narrowed to float, every
// note's phase, level and state, the smoothed knob value and every rendered
// frame must match bit for bit.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <random>
#include <vector>

#include "plugin/instrument/Natives.h"
#include "tests/plugin/PluginFixture.h"
#include "tests/support/Bits.h"

namespace {

using quorvel::NoteSquare;
using quorvel::NoteState;
using quorvel::TestPluginProbe;

// Note-samples compared in all; the sanitizers' build runs fewer.
#if defined(__SANITIZE_ADDRESS__)
constexpr int64_t NoteSamplesToCompare = 2'000'000;
#else
constexpr int64_t NoteSamplesToCompare = 10'000'000;
#endif

// ---- the reference -------------------------------------------------------

struct ReferenceNote {
    const VoiceRecord* record = nullptr;
    NoteState state = NoteState::NoteOn;
    float volume = 0, pan = 0, pitch = 0;
    double sin = 0, attack = 0;
};

float ReadFloat(const VoiceRecord& record, size_t offset) {
    float v;
    std::memcpy(&v, record.bytes + offset, 4);
    return v;
}

double ReferenceMax(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<double>::quiet_NaN();
    return a > b ? a : b;
}

double ReferenceMin(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<double>::quiet_NaN();
    return b > a ? a : b;
}

double ReferenceSmooth(double current, double to, double amount, double snap) {
    const double x = (to - current) * amount + current;
    const double distance = x - to;
    return snap > (0.0 > distance ? -distance : distance) ? to : x;
}

class ReferenceInstrument {
public:
    ReferenceNote* Start(const VoiceRecord* record) {
        notes_.emplace_back();
        notes_.back().record = record;
        return &notes_.back();
    }

    void SetKnob(float value) { knob_ = static_cast<double>(value); }
    double smooth() const { return smooth_; }

    // Pan, volume and pitch from the voice record, then one sample.
    double Sample(ReferenceNote& n) {
        n.pan = ReadFloat(*n.record, 20);
        n.volume = ReadFloat(*n.record, 24);
        n.pitch = ReadFloat(*n.record, 28);

        if (n.state == NoteState::Playing) {
            n.attack = n.attack + 0.019999999552965164;
            if (n.attack > 1.0) n.attack = 1.0;
        }
        const float p = n.pitch / 100.0f;
        const double ratio = std::pow(1.05946309436, static_cast<double>(p));
        const double freq = ratio * 523.25;
        n.sin = freq / static_cast<double>(44100.0f) * 3.1415927410125732 + n.sin;
        const double s1 = std::sin(n.sin);
        smooth_ = ReferenceSmooth(smooth_, knob_, 0.001, 0.009999999776482582);
        const double q = smooth_;
        const double a = std::sin(n.sin * 3.0) / 3.0 + s1;
        const double s3 = a + std::sin(n.sin * 5.0) / 5.0;
        const double b = std::sin(n.sin * 7.0) / 7.0 + s3;
        const double c = b + std::sin(n.sin * 9.0) / 9.0;
        const double d = c + std::sin(n.sin * 11.0) / 11.0;
        const double s7 = d + std::sin(n.sin * 13.0) / 13.0;
        const double t1 = (s1 * 1.5) * ReferenceMax(1.0 - q * 2.0, 0.0);
        const double t2 = (s3 * 1.2999999523162842) * (ReferenceMin(q * 2.0, 1.0) - ReferenceMax(q - 0.5, 0.0) * 2.0);
        const double t3 = (s7 * 1.0) * (ReferenceMax(q - 0.5, 0.0) * 2.0);
        const double out = ((t1 + t2) + t3) * n.attack * static_cast<double>(n.volume);
        if (n.state == NoteState::NoteOff) {
            n.attack = n.attack - 0.019999999552965164;
            if (n.attack < 0.0) n.state = NoteState::Finished;
        }
        return out;
    }

private:
    std::deque<ReferenceNote> notes_;  // every note made, at a fixed address
    double knob_ = 0;
    double smooth_ = 0;
};

// ---- random scores -------------------------------------------------------

enum class Kind { On, Release, Kill, Pitch, Volume, Pan, Knob };

struct Event {
    int32_t frame;
    Kind kind;
    int32_t voice;  // the voice's index in the score, for every kind but Knob
    float value;    // Pitch, Volume, Pan, Knob
    float pitch, volume, pan;  // On
};

struct Score {
    int32_t frames = 0;
    int32_t voices = 0;
    std::vector<Event> events;  // in frame order
};

// Values that reach the cache's edges: the same bits again, zeros of both
// signs, the ends of the knob's range and beyond.
class Values {
public:
    explicit Values(uint64_t seed) : rng_(seed) {}

    double Uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_); }
    int32_t Below(int32_t n) { return std::uniform_int_distribution<int32_t>(0, n - 1)(rng_); }
    bool Chance(double p) { return Uniform() < p; }

    float Pitch(float previous, bool allowNonFinite) {
        const double u = Uniform();
        if (u < 0.3) return previous;
        if (u < 0.35) return -previous;
        if (u < 0.4) return static_cast<float>(100 * (Below(49) - 24));
        if (allowNonFinite && u < 0.403) {
            const float odd[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity()};
            return odd[Below(3)];
        }
        return static_cast<float>(Uniform() * 4800.0 - 2400.0);
    }

    float Volume() {
        const double u = Uniform();
        if (u < 0.05) return 0.0f;
        if (u < 0.08) return -0.0f;
        if (u < 0.1) return static_cast<float>(-Uniform());
        if (u < 0.15) return 1.0f + static_cast<float>(Uniform());
        return static_cast<float>(Uniform());
    }

    float Pan() { return static_cast<float>(Uniform() * 2.0 - 1.0); }

    float Knob(bool allowNonFinite) {
        const double u = Uniform();
        if (u < 0.1) return 0.0f;
        if (u < 0.15) return -0.0f;
        if (u < 0.25) return 1.0f;
        if (u < 0.35) return 0.5f;
        if (u < 0.38) return 2.0f;
        if (u < 0.41) return -1.0f;
        if (allowNonFinite && u < 0.45)
            return Chance(0.5) ? std::numeric_limits<float>::quiet_NaN() : std::numeric_limits<float>::infinity();
        return static_cast<float>(Uniform());
    }

private:
    std::mt19937_64 rng_;
};

// Voices start, change, are released or killed at random (also before their
// first sample, twice, or after they have finished); the knob moves now and
// then, sometimes on consecutive frames. A NaN or infinite knob poisons the
// smoothed value for good, so only `poisonedTail` of the last frames may
// have one.
Score RandomScore(uint64_t seed, int32_t frames, int32_t poisonedTail) {
    Values values(seed);
    Score score;
    score.frames = frames;
    std::vector<float> pitch;
    std::vector<Event> later;  // releases and kills planned at a voice's start
    int32_t knobBurst = 0;
    for (int32_t f = 0; f < frames; ++f) {
        const bool poisonAllowed = f >= frames - poisonedTail;
        if (values.Chance(1.0 / 300)) {
            const int32_t v = score.voices++;
            pitch.push_back(values.Pitch(0.0f, false));
            score.events.push_back({f, Kind::On, v, 0, pitch.back(), values.Volume(), values.Pan()});
            const int32_t life = values.Chance(0.05) ? values.Below(3) : values.Below(16000);
            const Kind end = values.Chance(0.2) ? Kind::Kill : Kind::Release;
            later.push_back({f + life, end, v, 0, 0, 0, 0});
            if (values.Chance(0.05)) later.push_back({f + life + values.Below(200), Kind::Kill, v, 0, 0, 0, 0});
        }
        if (score.voices > 0 && values.Chance(1.0 / 40)) {
            const int32_t v = values.Below(score.voices);
            const double u = values.Uniform();
            if (u < 0.5) {
                pitch[static_cast<size_t>(v)] = values.Pitch(pitch[static_cast<size_t>(v)], true);
                score.events.push_back({f, Kind::Pitch, v, pitch[static_cast<size_t>(v)], 0, 0, 0});
            } else if (u < 0.8) {
                score.events.push_back({f, Kind::Volume, v, values.Volume(), 0, 0, 0});
            } else {
                score.events.push_back({f, Kind::Pan, v, values.Pan(), 0, 0, 0});
            }
        }
        if (knobBurst > 0 || values.Chance(1.0 / 2500)) {
            score.events.push_back({f, Kind::Knob, -1, values.Knob(poisonAllowed), 0, 0, 0});
            knobBurst = knobBurst > 0 ? knobBurst - 1 : (values.Chance(0.2) ? values.Below(40) : 0);
        }
        for (const Event& e : later)
            if (e.frame == f) score.events.push_back(e);
        std::erase_if(later, [f](const Event& e) { return e.frame <= f; });
    }
    return score;
}

// ---- the drivers ---------------------------------------------------------

// An instance as the host makes it, with its knob and voice handles.
struct Instance {
    TestHost host;
    TSynthPlug* plug = CreatePlugInstance(&host, 3);
    std::vector<intptr_t> handles;

    Instance() = default;
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;
    ~Instance() { plug->Destroy(); }

    quorvel::TestPlugin& instrument() {
        return *static_cast<quorvel::TestPlugin*>(static_cast<QVPluginSharp*>(plug)->get_plugin());
    }

    // Applies an event to this instance; `records` are the host's voice records.
    void Apply(const Event& e, std::vector<VoiceRecord>& records) {
        switch (e.kind) {
            case Kind::On:
                handles.push_back(plug->StartVoice(&records[static_cast<size_t>(e.voice)], e.voice));
                break;
            case Kind::Release: plug->ReleaseVoice(handles[static_cast<size_t>(e.voice)]); break;
            case Kind::Kill: plug->KillVoice(handles[static_cast<size_t>(e.voice)]); break;
            case Kind::Knob: TestPluginProbe::KnobOf(instrument()).HK_ValueChanged(e.value); break;
            default: break;
        }
    }
};

// The host's side of an event: what it writes into the voice records.
void WriteRecords(const Event& e, std::vector<VoiceRecord>& records) {
    VoiceRecord& r = records[static_cast<size_t>(e.voice < 0 ? 0 : e.voice)];
    switch (e.kind) {
        case Kind::On: r.Set(e.pitch, e.volume, e.pan); break;
        case Kind::Pitch: std::memcpy(r.bytes + 28, &e.value, 4); break;
        case Kind::Volume: std::memcpy(r.bytes + 24, &e.value, 4); break;
        case Kind::Pan: std::memcpy(r.bytes + 20, &e.value, 4); break;
        default: break;
    }
}

struct Comparison {
    int64_t noteSamples = 0;
    std::vector<float> frames;  // the reference's interleaved stereo frames
};

// Plays the score through the reference and, note-sample by note-sample, the
// instrument's own sample step; both must agree on every double. Returns the
// reference's frames.
Comparison CompareSamples(const Score& score, uint64_t seed) {
    Comparison result;
    result.frames.reserve(static_cast<size_t>(score.frames) * 2);
    std::vector<VoiceRecord> records(static_cast<size_t>(score.voices), VoiceRecord(0, 0));
    ReferenceInstrument reference;
    Instance product;
    quorvel::TestPlugin& instrument = product.instrument();
    struct Sounding {
        ReferenceNote* reference;
        NoteSquare* product;
    };
    std::vector<Sounding> sounding;
    std::vector<ReferenceNote*> referenceNotes;

    size_t next = 0;
    for (int32_t f = 0; f < score.frames; ++f) {
        for (; next < score.events.size() && score.events[next].frame == f; ++next) {
            const Event& e = score.events[next];
            WriteRecords(e, records);
            product.Apply(e, records);
            switch (e.kind) {
                case Kind::On: {
                    referenceNotes.push_back(reference.Start(&records[static_cast<size_t>(e.voice)]));
                    sounding.push_back({referenceNotes.back(), reinterpret_cast<NoteSquare*>(product.handles.back())});
                    break;
                }
                case Kind::Release: referenceNotes[static_cast<size_t>(e.voice)]->state = NoteState::NoteOff; break;
                case Kind::Kill: referenceNotes[static_cast<size_t>(e.voice)]->state = NoteState::Finished; break;
                case Kind::Knob: reference.SetKnob(e.value); break;
                default: break;
            }
        }
        float left = 0, right = 0;
        for (size_t i = 0; i < sounding.size(); ++i) {
            ReferenceNote& r = *sounding[i].reference;
            NoteSquare& p = *sounding[i].product;
            const double expected = reference.Sample(r);
            quorvel::System_UpdateNote(&instrument, &p);
            const double actual = TestPluginProbe::NextSample(instrument, p);
            ++result.noteSamples;
            if (Bits(expected) != Bits(actual) || Bits(r.sin) != Bits(p.sin) || Bits(r.attack) != Bits(p.attack) ||
                r.state != p.state || Bits(reference.smooth()) != Bits(TestPluginProbe::SmoothSquareness(instrument))) {
                ADD_FAILURE() << "seed " << seed << ", frame " << f << ", note " << i << ": sample "
                              << BitsText(actual) << ", expected " << BitsText(expected) << "; phase "
                              << BitsText(p.sin) << " / " << BitsText(r.sin) << "; level " << BitsText(p.attack)
                              << " / " << BitsText(r.attack) << "; smoothed "
                              << BitsText(TestPluginProbe::SmoothSquareness(instrument)) << " / "
                              << BitsText(reference.smooth());
                return result;
            }
            const auto out = static_cast<float>(expected);
            left = left + out;
            right = right + out;
            for (NoteState* state : {&r.state, &p.state})
                if (*state == NoteState::NoteOn) *state = NoteState::Playing;
            if (r.state == NoteState::Finished) {
                sounding.erase(sounding.begin() + static_cast<std::ptrdiff_t>(i));
                --i;
            }
        }
        result.frames.push_back(left / 4.0f);
        result.frames.push_back(right / 4.0f);
    }
    return result;
}

// Renders the score through the host interface in blocks of random sizes,
// split at every event.
std::vector<float> RenderThroughHost(const Score& score, uint64_t seed) {
    std::vector<VoiceRecord> records(static_cast<size_t>(score.voices), VoiceRecord(0, 0));
    Instance instance;
    Values blocks(seed ^ 0x5bd1e995u);
    std::vector<float> frames(static_cast<size_t>(score.frames) * 2);
    int32_t position = 0;
    auto renderUntil = [&](int32_t frame) {
        while (position < frame) {
            int32_t count = std::min(frame - position, 1 + blocks.Below(600));
            const int32_t step = count;
            instance.plug->RenderFrames(&frames[static_cast<size_t>(position) * 2], &count);
            position += step;
        }
    };
    for (const Event& e : score.events) {
        renderUntil(e.frame);
        WriteRecords(e, records);
        instance.Apply(e, records);
    }
    renderUntil(score.frames);
    return frames;
}

TEST(RenderEquivalence, EveryDoubleAndEveryFrameMatchesTheStepByStepArithmetic) {
    int64_t compared = 0;
    for (uint64_t seed = 1; compared < NoteSamplesToCompare; ++seed) {
        // Every fourth score ends with a stretch where the knob may turn NaN
        // or infinite.
        const Score score = RandomScore(seed, 60000, seed % 4 == 0 ? 6000 : 0);
        const Comparison samples = CompareSamples(score, seed);
        ASSERT_FALSE(HasFailure());
        compared += samples.noteSamples;

        const std::vector<float> rendered = RenderThroughHost(score, seed);
        for (size_t i = 0; i < rendered.size(); ++i)
            ASSERT_BITS(samples.frames[i], rendered[i]) << "seed " << seed << ", frame " << i / 2;
    }
    RecordProperty("note_samples", std::to_string(compared));
}

}  // namespace
