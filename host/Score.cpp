#include "host/Score.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <system_error>

#include <sys/stat.h>

#include "host/Wav.h"

namespace host {

namespace {

// The longest score a render takes: what one WAV file holds (about 3.4 hours).
constexpr int64_t MaxFrames = WavMaxFrames;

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

// What an unknown word is told: the words a line can hold.
std::string KnownWords() {
    std::string list = "the word after the frame is ";
    for (const Word& w : Words) {
        if (&w != Words) list += &w == std::end(Words) - 1 ? " or " : ", ";
        list += w.name;
    }
    return list;
}

// Classic-locale white space: ' ', '\t', '\n', '\v', '\f' and '\r'. The
// scanner ends a line at '\n' and '\r' before it asks; the others separate
// fields.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The first '\n' or '\r' from `p` on, or `end`.
const char* LineEnd(const char* p, const char* end) {
    const auto* newline = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    const char* before = newline != nullptr ? newline : end;
    const auto* cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<size_t>(before - p)));
    return cr != nullptr ? cr : before;
}

// The text of a number without the '+' it may start with, as a '-' may; false
// when that sign stands alone or before another ("+", "++1", "+-1").
bool WithoutPlus(std::string_view& text) {
    if (!text.starts_with('+')) return true;
    text.remove_prefix(1);
    return !text.empty() && text[0] != '+' && text[0] != '-';
}

// The end of a run of '\n' (empty lines) that starts at `p`, read a word at
// a time where it can: a score may hold very many of them.
const char* SkipNewlines(const char* p, const char* end) {
    constexpr uint64_t Newlines = 0x0A0A0A0A0A0A0A0Aull;
    for (uint64_t word = 0; end - p >= 8; p += 8) {
        std::memcpy(&word, p, 8);
        if (word != Newlines) break;
    }
    while (p < end && *p == '\n') ++p;
    return p;
}

// Whether a decimal number that from_chars found beyond a float's range is
// too small for it rather than too large: the place value of its first
// non-zero digit, scaled by its exponent, is below 1. The exponent saturates,
// so any number of digits reads.
bool BelowOne(std::string_view text) {
    size_t i = text.starts_with('-') ? 1 : 0;
    int64_t place = 0;  // the power of ten of the first non-zero digit
    bool seen = false, fraction = false;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            fraction = true;
        } else if (!fraction) {
            if (seen) ++place;
            seen = seen || text[i] != '0';
        } else if (!seen) {
            --place;
            seen = text[i] != '0';
        }
    }
    int64_t exponent = 0;
    bool negative = false;
    if (i < text.size()) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
        // Far beyond any place a field reaches, and ten times it still fits.
        constexpr int64_t Saturated = int64_t{1} << 56;
        for (; i < text.size(); ++i) exponent = std::min<int64_t>(exponent * 10 + (text[i] - '0'), Saturated);
    }
    return place + (negative ? -exponent : exponent) < 0;
}

bool IsDirectory(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool IsDirectory(std::FILE* file) {
#if defined(_WIN32)
    (void)file;
    return false;  // fopen does not open one
#else
    struct stat status {};
    return ::fstat(::fileno(file), &status) == 0 && S_ISDIR(status.st_mode);
#endif
}

template <typename T>
bool ParseNumber(std::string_view text, T& value) {
    if constexpr (std::is_same_v<T, float>) {
        return ParseFloat(text, value);
    } else {
        return ParseInteger(text, value);
    }
}

class Parser {
public:
    explicit Parser(const std::string& source) : source_(source) {}

    // A file that starts with a NUL byte in its first line or its first
    // HeadBytes bytes is no text at all (a WAV file named where the score
    // goes, say): once it fails to read, it is told so.
    [[noreturn]] void Fail(const std::string& message) const {
        if (nul_) throw NotTextScore(source_);
        throw ScoreError(source_, line_, message);
    }

    template <typename T>
    T Number(const std::string& text, const char* what) const {
        T value{};
        if (!ParseNumber(text, value)) Fail("'" + Excerpt(text) + "' is not a valid " + what);
        return value;
    }

    int64_t Frame(const std::string& text) const {
        int64_t frame = 0;
        std::string_view digits = text;
        const bool signOk = WithoutPlus(digits);
        const char* last = digits.data() + digits.size();
        const auto [end, error] = std::from_chars(digits.data(), last, frame);
        // A whole number too large for the type is out of range as any other.
        const bool tooLarge = signOk && error == std::errc::result_out_of_range && end == last;
        if ((!signOk || error != std::errc() || end != last) && !tooLarge)
            Fail("'" + Excerpt(text) + "' is not a valid frame number");
        if (tooLarge ? digits.starts_with('-') : frame < 0) Fail("frame " + Excerpt(text) + " is out of range");
        if (tooLarge || frame > MaxFrames)
            Fail("frame " + Excerpt(text) + " is out of range: a WAV file holds at most " +
                 std::to_string(MaxFrames) + " frames");
        return frame;
    }

    Score Read(const ScoreReader& read) {
        std::vector<char> buffer(ChunkBytes);
        auto fill = [&](size_t at) {
            const size_t count = read(buffer.data() + at, buffer.size() - at);
            if (count > buffer.size() - at) throw std::logic_error("a score reader handed over too many bytes");
            return count;
        };
        // The first HeadBytes bytes, when there are as many, before a line is
        // read: to see a byte order mark, and a NUL byte before any line fails.
        size_t size = 0;
        for (size_t count = 1; size < HeadBytes && count != 0; size += count) count = fill(size);
        const bool mark = size >= 3 && std::memcmp(buffer.data(), "\xEF\xBB\xBF", 3) == 0;
        headSeen_ = mark ? 3 : 0;
        Scan(buffer.data() + (mark ? 3 : 0), buffer.data() + size);
        while ((size = fill(0)) != 0) Scan(buffer.data(), buffer.data() + size);
        if (inLine_) EndLine();
        if (!ended_) {
            // Named at the last line the file has (line 1 when it has none).
            line_ = std::max<int64_t>(line_, 1);
            Fail("the score has no 'end' event");
        }
        return std::move(score_);
    }

private:
    // How much of the score is read at once.
    static constexpr size_t ChunkBytes = 64 * 1024;
    // How much of the start of a file (a byte order mark included) is looked
    // at for a NUL byte besides its first line: more than a WAV or PNG header,
    // where a line end may come before the first NUL byte.
    static constexpr size_t HeadBytes = 64;
    // The fields of a line kept: a frame, a word and its arguments; a line with
    // more is refused by their count alone.
    static constexpr size_t KeptFields = 6;
    // The longest line read, its comment included and its line end not: far
    // beyond any event, however long its numbers. A longer one is refused as
    // its bytes pass this, so neither a field nor a comment without an end
    // (a binary file, /dev/zero) holds more memory or time than this.
    static constexpr size_t MaxLineBytes = 64 * 1024;

    // Splits bytes into lines and fields; a line or a field may go on into the
    // next chunk, and so may a "\r\n", which ends one line.
    void Scan(const char* p, const char* end) {
        if (firstLine_ || headSeen_ < HeadBytes) NoteStart(p, end);
        while (p < end) {
            if (afterCr_) {
                afterCr_ = false;
                if (*p == '\n') {
                    ++p;
                    continue;
                }
            }
            if (!inLine_) {
                const char* next = SkipNewlines(p, end);
                line_ += next - p;
                p = next;
                if (p == end) break;
                ++line_;
                inLine_ = true;
                lineBytes_ = 0;
            }
            if (comment_) {
                const char* next = LineEnd(p, end);
                Take(next - p);
                p = next;
                if (p == end) break;
            }
            const char c = *p;
            if (c == '\n' || c == '\r') {
                ++p;
                EndLine();
                afterCr_ = c == '\r';
            } else if (c == '#') {
                Take(1);
                ++p;
                EndField();
                comment_ = true;
            } else if (IsSpace(c)) {
                Take(1);
                ++p;
                EndField();
            } else {
                const char* q = p;
                while (q < end && *q != '#' && !IsSpace(*q)) ++q;
                Take(q - p);
                // A field that holds a NUL byte never reads (no number or word
                // does), so its line fails: when the start of the file held
                // one too, that failure is known now, whatever follows.
                if (nul_ && std::memchr(p, '\0', static_cast<size_t>(q - p)) != nullptr) throw NotTextScore(source_);
                field_.append(p, q);
                p = q;
            }
        }
    }

    // Looks for a NUL byte in what `p` to `end` holds of the first line and of
    // the first HeadBytes bytes.
    void NoteStart(const char* p, const char* end) {
        const char* lineEnd = firstLine_ ? LineEnd(p, end) : p;
        const char* headEnd = p + std::min<size_t>(HeadBytes - headSeen_, static_cast<size_t>(end - p));
        const char* last = std::max(lineEnd, headEnd);
        if (std::memchr(p, '\0', static_cast<size_t>(last - p)) != nullptr) nul_ = true;
        if (lineEnd != end) firstLine_ = false;
        headSeen_ += static_cast<size_t>(headEnd - p);
    }

    // Counts `count` more bytes of the current line, and refuses it once it
    // is longer than a line may be.
    void Take(ptrdiff_t count) {
        lineBytes_ += static_cast<size_t>(count);
        if (lineBytes_ > MaxLineBytes) Fail("the line is longer than " + std::to_string(MaxLineBytes) + " bytes");
    }

    void EndField() {
        if (field_.empty()) return;
        if (fieldCount_ < KeptFields) fields_[fieldCount_] = std::move(field_);
        ++fieldCount_;
        field_.clear();
    }

    void EndLine() {
        EndField();
        if (fieldCount_ != 0) Event();
        fieldCount_ = 0;
        inLine_ = false;
        comment_ = false;
    }

    // The event of the current line, from its fields.
    void Event() {
        const std::string* fields = fields_;
        if (ended_) Fail("nothing may follow the 'end' event");
        if (fieldCount_ < 2) Fail("an event needs a frame and a word");

        ScoreEvent event;
        event.line = line_;
        event.frame = Frame(fields[0]);
        if (event.frame < lastFrame_)
            Fail("frame " + Excerpt(fields[0]) + " comes before the previous event's frame " +
                 std::to_string(lastFrame_));
        lastFrame_ = event.frame;

        const Word* word = nullptr;
        for (const Word& w : Words)
            if (fields[1] == w.name) word = &w;
        if (word == nullptr) Fail("unknown word '" + Excerpt(fields[1]) + "': " + KnownWords());
        if (fieldCount_ - 2 != word->arguments)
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
                score_.frames = event.frame;
                ended_ = true;
                return;
        }
        score_.events.push_back(event);
    }

    std::string source_;
    int64_t line_ = 0;
    Score score_;
    bool ended_ = false;
    int64_t lastFrame_ = 0;
    std::map<int32_t, bool> tags_;
    // The start of the file, looked at for a NUL byte.
    bool firstLine_ = true;  // until its end is seen
    size_t headSeen_ = 0;
    bool nul_ = false;
    // The line being read.
    bool inLine_ = false;
    bool afterCr_ = false;  // the last line ended at a '\r', and a '\n' may complete it
    bool comment_ = false;
    size_t lineBytes_ = 0;  // what it holds so far, its line end not counted
    std::string field_;
    std::string fields_[KeptFields];
    size_t fieldCount_ = 0;
};

}  // namespace

bool ParseInteger(std::string_view text, int32_t& value) {
    if (!WithoutPlus(text)) return false;
    const char* last = text.data() + text.size();
    int32_t parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), last, parsed);
    if (error != std::errc() || end != last) return false;
    value = parsed;
    return true;
}

bool ParseFloat(std::string_view text, float& value) {
    if (!WithoutPlus(text)) return false;
    const char* last = text.data() + text.size();
    float parsed = 0;
    // from_chars also reads "nan" and "inf", which are no value, and gives no
    // value for a number whose nearest float is 0 or infinite, only "out of
    // range": 0 (with the number's sign) when it is too small for a float.
    const auto [end, error] = std::from_chars(text.data(), last, parsed, std::chars_format::general);
    if (end != last) return false;
    if (error == std::errc::result_out_of_range && BelowOne(text)) {
        value = text.starts_with('-') ? -0.0f : 0.0f;
        return true;
    }
    if (error != std::errc() || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

Score ReadScore(const ScoreReader& read, const std::string& source) { return Parser(source).Read(read); }

Score ParseScore(const std::string& text, const std::string& source) {
    size_t at = 0;
    return ReadScore(
        [&](char* buffer, size_t size) {
            const size_t count = std::min(size, text.size() - at);
            std::memcpy(buffer, text.data() + at, count);
            at += count;
            return count;
        },
        source);
}

Score LoadScore(const std::string& path) {
    auto failure = [&](const char* what, int error) {
        return std::runtime_error(std::string(what) + " score '" + Escaped(path) + "': " +
                                  std::generic_category().message(error != 0 ? error : EIO));
    };
    std::FILE* file = std::fopen(path.c_str(), "rb");
    // Windows does not open a directory (it says access is denied); Linux
    // opens one, and reading it fails.
    if (file == nullptr) {
        const int error = errno;
        throw failure("cannot open", IsDirectory(path) ? EISDIR : error);
    }
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(file, &std::fclose);
    if (IsDirectory(file)) throw failure("cannot open", EISDIR);
    return ReadScore(
        [&](char* buffer, size_t size) {
            const size_t count = std::fread(buffer, 1, size, file);
            if (count < size && std::ferror(file)) throw failure("cannot read", errno);
            return count;
        },
        path);
}

}  // namespace host
