#pragma once
// The score format of lumenfold-host: one event per line,
//
//     FRAME WORD ARGS...
//
// '#' starts a comment and blank lines are ignored. Frames never decrease;
// an event applies before the frame it names, in file order. The last event
// is `FRAME end`, and the score holds exactly FRAME frames, no more than a
// WAV file holds (WavMaxFrames). Every value is a finite number.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace host {

enum class EventKind { On, Release, Kill, Pitch, Volume, Pan, Knob, End };

struct ScoreEvent {
    int64_t frame = 0;
    EventKind kind = EventKind::End;
    int32_t tag = 0;     // On, Release, Kill, Pitch, Volume, Pan
    float pitch = 0;     // On (cents), Pitch
    float volume = 0;    // On, Volume
    float pan = 0;       // On, Pan
    float knob = 0;      // Knob
    int line = 0;        // where it stands in the file, for messages
};

struct Score {
    std::vector<ScoreEvent> events;  // in file order, `end` excluded
    int64_t frames = 0;              // the frame count given by `end`
};

// A score that cannot be read; the message names the line.
class ScoreError : public std::runtime_error {
public:
    ScoreError(const std::string& source, int line, const std::string& message)
        : std::runtime_error(source + ":" + std::to_string(line) + ": " + message), line_(line) {}
    int line() const noexcept { return line_; }

private:
    int line_;
};

// A field as messages quote it: whole when short, otherwise its first bytes
// (never part of a UTF-8 character) and "...".
std::string Excerpt(std::string_view field);

// Reads a score from its text; `source` names it in error messages.
Score ParseScore(const std::string& text, const std::string& source);

// Reads a score file.
Score LoadScore(const std::string& path);

}  // namespace host
