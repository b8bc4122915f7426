#pragma once
// The score format of lumenfold-host: one event per line,
//
//     FRAME WORD ARGS...
//
// A line ends at "\n", "\r\n" or a lone '\r' and holds at most 65536 bytes
// besides; '#' starts a comment and blank lines are ignored. Frames never
// decrease; an event applies before the frame it names, in file order. The
// last event is `FRAME end`, and the score holds exactly FRAME frames, no more
// than a WAV file holds (WavMaxFrames). Every value is a finite number; a
// number may start with '+' as with '-'.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/Text.h"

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
    int64_t line = 0;    // where it stands in the file, for messages
};

struct Score {
    std::vector<ScoreEvent> events;  // in file order, `end` excluded
    int64_t frames = 0;              // the frame count given by `end`
};

// A score that cannot be read; the message names the line.
class ScoreError : public std::runtime_error {
public:
    ScoreError(const std::string& source, int64_t line, const std::string& message)
        : std::runtime_error(Escaped(source) + ":" + std::to_string(line) + ": " + message), line_(line) {}
    int64_t line() const noexcept { return line_; }

private:
    int64_t line_;
};

// A file that is not a text score (a WAV file where the score goes, say): a
// NUL byte stands in its first line or its first 64 bytes, and it does not
// read as a score. That is known as soon as a field holds a NUL byte too (no
// field with one reads), so /dev/zero is refused at its first byte.
class NotTextScore : public std::runtime_error {
public:
    explicit NotTextScore(const std::string& source)
        : std::runtime_error("'" + Escaped(source) + "' is not a text score: it holds a NUL byte at its start") {}
};

// Reads a value of a score (or of the command line): a decimal number as
// std::from_chars reads it, or with a '+' before it, rounded to the nearest
// float, so one too small for a float is 0 (with its sign) or a subnormal.
// Refuses NaN, infinities, magnitudes beyond the largest float and anything
// else ("+-1", "++1", "+inf"), leaving `value` alone.
bool ParseFloat(std::string_view text, float& value);

// Reads a whole number of a score (a voice tag) or of the command line (a
// block): decimal digits after an optional '-' or '+', within int32_t.
// Refuses anything else, leaving `value` alone.
bool ParseInteger(std::string_view text, int32_t& value);

// Hands over the next bytes of a score: fills `buffer` with at most `size`
// bytes and returns how many, 0 at the end. It may throw to stop the reading.
using ScoreReader = std::function<size_t(char* buffer, size_t size)>;

// Reads a score from `read`, a chunk at a time; `source` names it in error
// messages. A UTF-8 byte order mark at the start is skipped. A line longer
// than a line may be is refused once its bytes pass the limit, without
// reading the rest of it.
Score ReadScore(const ScoreReader& read, const std::string& source);

// Reads a score from its text, as ReadScore does.
Score ParseScore(const std::string& text, const std::string& source);

// Reads a score file; a file that cannot be opened or read is reported with
// the system's reason.
Score LoadScore(const std::string& path);

}  // namespace host
