#include "host/Score.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "host/Wav.h"

namespace host {

namespace {

// The longest score a render takes: what one WAV file holds (about 3.4 hours).
constexpr int64_t MaxFrames = WavMaxFrames;

// How much of a field a message quotes.
constexpr size_t ExcerptBytes = 40;

struct Word {
    const char* name;
    EventKind kind;
    size_t arguments;
    const char* usage;
};

constexpr Word Words[] = {
    {"on", EventKind::On, 4, "FRAME on TAG PITCH VOLUME PAN"},
    {"release", EventKind::Release, 1, "FRAME release TAG"},
    {"kill", EventKind::Kill, 1, "FRAME kill TAG"},
    {"pitch", EventKind::Pitch, 2, "FRAME pitch TAG CENTS"},
    {"volume", EventKind::Volume, 2, "FRAME volume TAG V"},
    {"pan", EventKind::Pan, 2, "FRAME pan TAG P"},
    {"knob", EventKind::Knob, 1, "FRAME knob V"},
    {"end", EventKind::End, 0, "FRAME end"},
};

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; in >> field;) fields.push_back(field);
    return fields;
}

template <typename T>
bool ParseNumber(const std::string& text, T& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars also reads "nan" and "inf", which are no value for a score,
        // and refuses a value past the type's range.
        auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
        return error == std::errc() && end == last && std::isfinite(value);
    } else {
        auto [end, error] = std::from_chars(first, last, value);
        return error == std::errc() && end == last;
    }
}

class Parser {
public:
    explicit Parser(const std::string& source) : source_(source) {}

    [[noreturn]] void Fail(const std::string& message) const { throw ScoreError(source_, line_, message); }

    template <typename T>
    T Number(const std::string& text, const char* what) const {
        T value{};
        if (!ParseNumber(text, value)) Fail("'" + Excerpt(text) + "' is not a valid " + what);
        return value;
    }

    Score Parse(const std::string& text) {
        Score score;
        bool ended = false;
        int64_t lastFrame = 0;
        std::istringstream in(text);
        for (std::string raw; std::getline(in, raw);) {
            ++line_;
            const std::string content = raw.substr(0, raw.find('#'));
            const std::vector<std::string> fields = Fields(content);
            if (fields.empty()) continue;
            if (ended) Fail("nothing may follow the 'end' event");
            if (fields.size() < 2) Fail("an event needs a frame and a word");

            ScoreEvent event;
            event.line = line_;
            event.frame = Number<int64_t>(fields[0], "frame number");
            if (event.frame < 0) Fail("frame " + Excerpt(fields[0]) + " is out of range");
            if (event.frame > MaxFrames)
                Fail("frame " + Excerpt(fields[0]) + " is out of range: a WAV file holds at most " +
                     std::to_string(MaxFrames) + " frames");
            if (event.frame < lastFrame)
                Fail("frame " + Excerpt(fields[0]) + " comes before the previous event's frame " +
                     std::to_string(lastFrame));
            lastFrame = event.frame;

            const Word* word = nullptr;
            for (const Word& w : Words)
                if (fields[1] == w.name) word = &w;
            if (word == nullptr) Fail("unknown word '" + Excerpt(fields[1]) + "'");
            if (fields.size() - 2 != word->arguments)
                Fail("'" + fields[1] + "' takes " + std::to_string(word->arguments) + " argument(s): " + word->usage);
            event.kind = word->kind;

            switch (event.kind) {
                case EventKind::On:
                    event.tag = Number<int32_t>(fields[2], "voice tag");
                    if (!tags_.emplace(event.tag, true).second)
                        Fail("voice tag " + Excerpt(fields[2]) + " is already used");
                    event.pitch = Number<float>(fields[3], "pitch");
                    event.volume = Number<float>(fields[4], "volume");
                    event.pan = Number<float>(fields[5], "pan");
                    break;
                case EventKind::Release:
                case EventKind::Kill:
                case EventKind::Pitch:
                case EventKind::Volume:
                case EventKind::Pan:
                    event.tag = Number<int32_t>(fields[2], "voice tag");
                    if (!tags_.contains(event.tag)) Fail("voice tag " + Excerpt(fields[2]) + " was never started");
                    if (event.kind == EventKind::Pitch) event.pitch = Number<float>(fields[3], "pitch");
                    if (event.kind == EventKind::Volume) event.volume = Number<float>(fields[3], "volume");
                    if (event.kind == EventKind::Pan) event.pan = Number<float>(fields[3], "pan");
                    break;
                case EventKind::Knob:
                    event.knob = Number<float>(fields[2], "knob value");
                    break;
                case EventKind::End:
                    score.frames = event.frame;
                    ended = true;
                    continue;
            }
            score.events.push_back(event);
        }
        if (!ended) {
            ++line_;
            Fail("the score has no 'end' event");
        }
        return score;
    }

private:
    std::string source_;
    int line_ = 0;
    std::map<int32_t, bool> tags_;
};

}  // namespace

std::string Excerpt(std::string_view field) {
    if (field.size() <= ExcerptBytes) return std::string(field);
    size_t cut = ExcerptBytes;
    // Back off to the start of the character the cut falls in (a UTF-8
    // continuation byte is 10xxxxxx).
    while (cut > 0 && (static_cast<unsigned char>(field[cut]) & 0xC0) == 0x80) --cut;
    return std::string(field.substr(0, cut)) + "...";
}

Score ParseScore(const std::string& text, const std::string& source) { return Parser(source).Parse(text); }

Score LoadScore(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot open score '" + path + "'");
    std::ostringstream text;
    text << file.rdbuf();
    return ParseScore(text.str(), path);
}

}  // namespace host
