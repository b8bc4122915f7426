#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#if defined(_WIN32)
#if !defined(WIN32_LEAN_AND_MEAN)
#define WIN32_LEAN_AND_MEAN
#endif
#if !defined(NOMINMAX)
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "host/Score.h"
#include "host/Text.h"
#include "tests/host/HostProgram.h"
#include "tests/support/Bits.h"

namespace fs = std::filesystem;
using host::Escaped;
using namespace std::string_literals;

namespace {

TEST(Score, ReadsEventsInFileOrder) {
    const host::Score score = host::ParseScore(
        "# a comment\n"
        "\n"
        "0 on 1 100 0.5 -0.25   # trailing comment\n"
        "10 pitch 1 -200.5\n"
        "10 volume 1 1e-1\n"
        "10 pan 1 1\n"
        "20 knob 0.75\n"
        "30 release 1\n"
        "30 kill 1\n"
        "40 end\n",
        "s");
    ASSERT_EQ(7u, score.events.size());
    EXPECT_EQ(40, score.frames);
    const host::ScoreEvent& on = score.events[0];
    EXPECT_EQ(host::EventKind::On, on.kind);
    EXPECT_EQ(1, on.tag);
    EXPECT_EQ(100.0f, on.pitch);
    EXPECT_EQ(0.5f, on.volume);
    EXPECT_EQ(-0.25f, on.pan);
    EXPECT_EQ(3, on.line);
    EXPECT_EQ(-200.5f, score.events[1].pitch);
    EXPECT_BITS(0.1f, score.events[2].volume);
    EXPECT_EQ(0.75f, score.events[4].knob);
    EXPECT_EQ(host::EventKind::Kill, score.events[6].kind);
}

TEST(Score, TakesTheLongestScoreAWavHoldsAndEveryFiniteFloat) {
    const host::Score score = host::ParseScore(
        "0 on 1 3.4028235e38 -3.4028235e38 -0\n"
        "0 knob 1e-45\n"
        "536870904 end\n",
        "s");
    EXPECT_EQ(536870904, score.frames);
    EXPECT_BITS(3.4028235e38f, score.events[0].pitch);
    EXPECT_BITS(-3.4028235e38f, score.events[0].volume);
    EXPECT_BITS(-0.0f, score.events[0].pan);
    EXPECT_BITS(1e-45f, score.events[1].knob);
}

// A field of n bytes of 'x', then `tail`.
std::string Field(size_t n, const std::string& tail = "") { return std::string(n, 'x') + tail; }

// What a message on an unknown word goes on with.
const std::string KnownWords = ": the word after the frame is on, release, kill, pitch, volume, pan, knob or end";

// A first line longer than the start of a file that is looked at for a NUL
// byte: a NUL byte after it is a field's own.
const std::string LongComment = "# " + std::string(70, '-') + "\n";

TEST(Score, BadScoresNameTheLine) {
    struct Case {
        std::string text;
        int line;
        std::string says;
    };
    const std::string tooLong = "out of range: a WAV file holds at most 536870904 frames";
    const Case cases[] = {
        {"0 on 1 0 1 0\n5 bogus 1\n9 end\n", 2, "unknown word 'bogus'" + KnownWords + "\n"},
        {"0 note 60\n9 end\n", 1, "unknown word 'note'" + KnownWords + "\n"},
        {"0 on 1 0 1\n9 end\n", 1, "takes 4 argument(s)"},
        {"0 release\n9 end\n", 1, "takes 1 argument(s)"},
        {"0 on 1 0 x 0\n9 end\n", 1, "'x' is not a valid volume"},
        {"0 on 1 0 1 0\nabc end\n", 2, "not a valid frame number"},
        {"-1 end\n", 1, "out of range"},
        {"5 on 1 0 1 0\n4 release 1\n9 end\n", 2, "comes before"},
        {"0 on 1 0 1 0\n1 on 1 0 1 0\n9 end\n", 2, "already used"},
        {"0 release 3\n9 end\n", 1, "never started"},
        {"0 on 1 0 1 0\n", 1, "no 'end'"},
        {"9 end\n9 knob 1\n", 2, "nothing may follow"},
        {"0 on 1 1.5.2 1 0\n9 end\n", 1, "not a valid pitch"},
        {"5\n9 end\n", 1, "needs a frame and a word"},
        {"0 end extra\n", 1, "takes 0 argument(s)"},
        // No frame past what one WAV file holds, `end` or any other.
        {"536870905 end\n", 1, "frame 536870905 is " + tooLong},
        {"2147483647 end\n", 1, "frame 2147483647 is " + tooLong},
        {"0 on 1 0 1 0\n536870905 release 1\n536870905 end\n", 2, "frame 536870905 is " + tooLong},
        {"9223372036854775807 end\n", 1, "frame 9223372036854775807 is " + tooLong},
        // One too large to parse is out of range as well, either way.
        {"9223372036854775808 end\n", 1, "frame 9223372036854775808 is " + tooLong},
        {"99999999999999999999999999999 end\n", 1, "frame 99999999999999999999999999999 is " + tooLong},
        {"1" + std::string(60, '0') + " end\n", 1, "frame 1" + std::string(39, '0') + "... is " + tooLong},
        {"-9223372036854775809 end\n", 1, "frame -9223372036854775809 is out of range\n"},
        {"-" + std::string(60, '9') + " end\n", 1, "frame -" + std::string(39, '9') + "... is out of range\n"},
        // A '+' may stand before a frame and a tag, as before a value, once.
        {"+536870905 end\n", 1, "frame +536870905 is " + tooLong},
        {"+99999999999999999999 end\n", 1, "frame +99999999999999999999 is " + tooLong},
        {"+-1 end\n", 1, "'+-1' is not a valid frame number"},
        {"++1 end\n", 1, "'++1' is not a valid frame number"},
        {"+ end\n", 1, "'+' is not a valid frame number"},
        {"+-99999999999999999999 end\n", 1, "'+-99999999999999999999' is not a valid frame number"},
        {"0 on +-1 0 1 0\n9 end\n", 1, "'+-1' is not a valid voice tag"},
        {"0 on +2147483648 0 1 0\n9 end\n", 1, "'+2147483648' is not a valid voice tag"},
        {"0 on 1 0 1 0\n1 on +1 0 1 0\n9 end\n", 2, "voice tag +1 is already used"},
        {"0 on 1 +inf 1 0\n9 end\n", 1, "'+inf' is not a valid pitch"},
        {"0x10 end\n", 1, "'0x10' is not a valid frame number"},
        {"99999999999999999999x end\n", 1, "'99999999999999999999x' is not a valid frame number"},
        // Values are finite numbers: not NaN, not infinite, nothing past a float.
        {"0 on 1 nan 1 0\n9 end\n", 1, "'nan' is not a valid pitch"},
        {"0 on 1 0 NaN 0\n9 end\n", 1, "'NaN' is not a valid volume"},
        {"0 on 1 0 1 -nan\n9 end\n", 1, "'-nan' is not a valid pan"},
        {"0 on 1 0 1 0\n1 pitch 1 inf\n9 end\n", 2, "'inf' is not a valid pitch"},
        {"0 on 1 0 1 0\n1 volume 1 -INF\n9 end\n", 2, "'-INF' is not a valid volume"},
        {"0 on 1 0 1 0\n1 pan 1 Infinity\n9 end\n", 2, "'Infinity' is not a valid pan"},
        {"0 knob -infinity\n9 end\n", 1, "'-infinity' is not a valid knob value"},
        {"0 knob nan(7)\n9 end\n", 1, "'nan(7)' is not a valid knob value"},
        {"0 on 1 1e39 1 0\n9 end\n", 1, "'1e39' is not a valid pitch"},
        {"0 knob -3.4028236e38\n9 end\n", 1, "'-3.4028236e38' is not a valid knob value"},
        // A long field is quoted by its first 40 bytes, never cutting a
        // UTF-8 character; one of 40 bytes is quoted whole.
        {"0 " + Field(60000) + "\n9 end\n", 1, "unknown word '" + Field(40) + "...'" + KnownWords + "\n"},
        {"0 " + Field(40) + "\n9 end\n", 1, "unknown word '" + Field(40) + "'" + KnownWords + "\n"},
        {"0 " + Field(39, "\u00e9") + "\n9 end\n", 1, "unknown word '" + Field(39) + "...'" + KnownWords + "\n"},
        {"0 " + Field(38, "\u00e9") + "\n9 end\n", 1, "unknown word '" + Field(38, "\u00e9") + "'" + KnownWords + "\n"},
        {"0 " + Field(38, "\u20ac!") + "\n9 end\n", 1, "unknown word '" + Field(38) + "...'" + KnownWords + "\n"},
        {"0 " + Field(37, "\U0001F3B5!") + "\n9 end\n", 1, "unknown word '" + Field(37) + "...'" + KnownWords + "\n"},
        {"0 on 1 0 1 " + Field(1000) + "\n9 end\n", 1, "'" + Field(40) + "...' is not a valid pan\n"},
        {"0 release " + std::string(60000, '0') + "1\n9 end\n", 1,
         "voice tag " + std::string(40, '0') + "... was never started\n"},
        {"0 on 1 0 1 0\n1 on " + std::string(60000, '0') + "1 0 1 0\n9 end\n", 2,
         "voice tag " + std::string(40, '0') + "... is already used\n"},
        {"5 on 1 0 1 0\n" + std::string(60000, '0') + "4 release 1\n9 end\n", 2,
         "frame " + std::string(40, '0') + "... comes before the previous event's frame 5\n"},
    };
    for (const Case& c : cases) {
        const std::string shown = c.text.substr(0, 80);
        try {
            host::ParseScore(c.text, "bad.score");
            ADD_FAILURE() << "accepted: " << shown;
        } catch (const host::ScoreError& e) {
            EXPECT_EQ(c.line, e.line()) << shown;
            // The fragment may end the message: "\n" stands for its end.
            const std::string message = std::string(e.what()) + "\n";
            EXPECT_NE(std::string::npos, message.find(c.says)) << message.substr(0, 200);
            EXPECT_EQ(0u, message.find("bad.score:" + std::to_string(c.line) + ": ")) << message.substr(0, 200);
            EXPECT_LT(message.size(), 160u) << shown;
        }
    }
}

// What reading a score gives, as text: its events (values by their bits) and
// frame count, or the error.
std::string Outcome(const std::function<host::Score()>& read) {
    std::ostringstream out;
    try {
        const host::Score score = read();
        for (const host::ScoreEvent& e : score.events)
            out << e.line << ": " << e.frame << " " << static_cast<int>(e.kind) << " " << e.tag << std::hex << " "
                << Bits(e.pitch) << " " << Bits(e.volume) << " " << Bits(e.pan) << " " << Bits(e.knob) << std::dec
                << "\n";
        out << "frames " << score.frames;
    } catch (const host::ScoreError& e) {
        out << "error " << e.line() << ": " << e.what();
    } catch (const host::NotTextScore& e) {
        out << "not text: " << e.what();
    }
    return out.str();
}

// Hands `text` over at most `chunk` bytes at a time.
host::ScoreReader Chunks(const std::string& text, size_t chunk) {
    auto at = std::make_shared<size_t>(0);
    return [&text, chunk, at](char* buffer, size_t size) {
        const size_t count = std::min({chunk, size, text.size() - *at});
        std::memcpy(buffer, text.data() + *at, count);
        *at += count;
        return count;
    };
}

TEST(Score, ReadsTheSameInChunksOfAnySize) {
    // Comments, runs of empty lines and a field nearly as long as a line may
    // be, which always spans a chunk's end, split across chunks at every place
    // by one size or another.
    const std::string body = "# a comment # with \\ and \t\r\n" + std::string(21, '\n') +
                             "0 on 1 100 0.5 -0.25   # trailing\r\n"
                             "\t\v\f\r\n"
                             "10 pitch 1 " +
                             std::string(65000, '0') + "1e-1\n" + std::string(9, '\n') +
                             "20 knob 1e-50#c\n"
                             "20 volume 1 0.25";
    const std::string bom = "\xEF\xBB\xBF";
    struct Case {
        std::string text;
        std::string outcome;  // empty: as the first case
    };
    const Case cases[] = {
        {bom + body + "\n30 end", ""},
        {body + "\n30 end\n\n# done\n", ""},
        {body + "\n30 bogus\n", "error 37: s:37: unknown word 'bogus'" + KnownWords},
        // The last line there is, with its line end or without.
        {body, "error 36: s:36: the score has no 'end' event"},
        {body + "\n", "error 36: s:36: the score has no 'end' event"},
        {body + "\n\r\n# done\r", "error 38: s:38: the score has no 'end' event"},
        {body + "\n30 end\n" + std::string(100, '\n') + "31 knob 1\n",
         "error 138: s:138: nothing may follow the 'end' event"},
    };
    const std::string first = Outcome([&] { return host::ParseScore(cases[0].text, "s"); });
    for (const Case& c : cases) {
        const std::string expected = c.outcome.empty() ? first : c.outcome;
        EXPECT_EQ(expected, Outcome([&] { return host::ParseScore(c.text, "s"); }));
        for (size_t chunk : {1, 2, 3, 5, 8, 13, 4096, 65535, 1 << 20})
            EXPECT_EQ(expected, Outcome([&] { return host::ReadScore(Chunks(c.text, chunk), "s"); }))
                << "chunks of " << chunk << ", " << c.outcome;
    }

    const host::Score score = host::ParseScore(cases[0].text, "s");
    ASSERT_EQ(4u, score.events.size());
    EXPECT_EQ(30, score.frames);
    const int64_t lines[] = {23, 25, 35, 36};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(lines[i], score.events[i].line) << i;
    EXPECT_BITS(-0.25f, score.events[0].pan);
    EXPECT_BITS(0.1f, score.events[1].pitch);
    EXPECT_BITS(0.0f, score.events[2].knob);
    EXPECT_BITS(0.25f, score.events[3].volume);
}

TEST(Score, SkipsAByteOrderMarkAtTheStartOnly) {
    const std::string bom = "\xEF\xBB\xBF";
    // Skipped whether the reader hands it over whole or a byte at a time.
    for (size_t chunk : {1, 2, 4, 65536}) {
        const std::string text = bom + "0 knob 1\n5 end";
        const host::Score score = host::ReadScore(Chunks(text, chunk), "s");
        ASSERT_EQ(1u, score.events.size()) << chunk;
        EXPECT_EQ(1, score.events[0].line);
        EXPECT_EQ(5, score.frames);
    }
    EXPECT_EQ(5, host::ParseScore(bom + "\n5 end\n", "s").frames);
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {bom, "s:1: the score has no 'end' event"},
        // Anywhere else it is a character of a field, quoted escaped, as it
        // shows nothing.
        {bom + bom + "0 end\n", "s:1: '\\ufeff0' is not a valid frame number"},
        {"\n" + bom + "0 end\n", "s:2: '\\ufeff0' is not a valid frame number"},
        {"0 end" + bom + "\n", "s:1: unknown word 'end\\ufeff'" + KnownWords},
        // Part of a mark is no mark.
        {"\xEF\xBB"
         "0 end\n",
         "s:1: '\\xef\\xbb0' is not a valid frame number"},
        {"\xEF\xBB", "s:1: an event needs a frame and a word"},
    };
    for (const Case& c : cases) {
        for (size_t chunk : {1, 65536}) {
            try {
                host::ReadScore(Chunks(c.text, chunk), "s");
                ADD_FAILURE() << "accepted " << c.message;
            } catch (const host::ScoreError& e) {
                EXPECT_EQ(c.message, e.what()) << chunk;
            }
        }
    }
}

TEST(Score, ALeadingPlusReadsAsNoSign) {
    const std::string plain =
        "0 on 1 100 0.5 -0.25\n10 pitch 1 -200\n10 volume 1 0\n10 pan 1 1e-50\n20 knob 0.75\n30 release 1\n"
        "30 kill 1\n40 end\n";
    const std::string plus =
        "+0 on +1 +100 +0.5 -0.25\n+10 pitch +1 -200\n+10 volume +1 +0\n+10 pan +1 +1e-50\n+20 knob +0.75\n"
        "+30 release +1\n+30 kill +1\n+40 end\n";
    const std::string read = Outcome([&] { return host::ParseScore(plain, "s"); });
    EXPECT_EQ(0u, read.find("1: 0 0 1 42c80000 3f000000 be800000 0\n")) << read;
    EXPECT_TRUE(read.ends_with("frames 40")) << read;
    EXPECT_EQ(read, Outcome([&] { return host::ParseScore(plus, "s"); }));
}

TEST(Score, FieldsAreSplitAtClassicWhiteSpace) {
    struct Case {
        std::string text;
        std::string outcome;
    };
    const Case cases[] = {
        {"0\ton\v1\f100 1\t0\r\n\t9\vend\f\r\n", "1: 0 0 1 42c80000 3f800000 0 0\nframes 9"},
        {"9 end#x\n", "frames 9"},
        {"9#\nend\n", "error 1: s:1: an event needs a frame and a word"},
        // No other byte separates fields: not NUL, not the C0 separators, not
        // U+0085 or U+00A0.
        {LongComment + "9 end\0\n"s, "error 2: s:2: unknown word 'end\\0'" + KnownWords},
        {"9 end\x1c\n", "error 1: s:1: unknown word 'end\\x1c'" + KnownWords},
        {"9 end\xC2\x85\n", "error 1: s:1: unknown word 'end\\u0085'" + KnownWords},
        {"9 end\xC2\xA0\n", "error 1: s:1: unknown word 'end\\u00a0'" + KnownWords},
        {"9 end\xA0\n", "error 1: s:1: unknown word 'end\\xa0'" + KnownWords},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.outcome, Outcome([&] { return host::ParseScore(c.text, "s"); })) << c.outcome;
}

TEST(Score, LinesEndAtLfCrlfOrALoneCr) {
    // The same lines with each kind of line end read as the same events on
    // the same lines, or fail on the same line, however the reader's chunks
    // fall: a "\r\n" split between two of them is one line end.
    std::vector<std::string> lines = {"# a score", "0 on 1 100 0.5 -0.25 # trailing", "", "\t\v\f ",
                                      "10 pitch 1 -200.5#x"};
    lines.insert(lines.end(), 21, "");
    lines.push_back("20 knob 0.5");
    const std::string lf = "\n", crlf = "\r\n", cr = "\r";
    const auto join = [&](const std::string& last, const std::string& lineEnd, bool endsWithOne) {
        std::string text;
        for (const std::string& line : lines) text += line + lineEnd;
        return text + last + (endsWithOne ? lineEnd : "");
    };
    struct Case {
        std::string last;  // the 28th line
        std::string outcome;
    };
    const Case cases[] = {
        {"30 end",
         "2: 0 0 1 42c80000 3f000000 be800000 0\n"
         "5: 10 3 1 c3488000 0 0 0\n"
         "27: 20 6 0 0 0 0 3f000000\n"
         "frames 30"},
        {"30 bogus", "error 28: s:28: unknown word 'bogus'" + KnownWords},
        {"30 volume 1 0.5", "error 28: s:28: the score has no 'end' event"},
    };
    for (const Case& c : cases)
        for (const std::string& lineEnd : {lf, crlf, cr})
            for (bool endsWithOne : {false, true}) {
                const std::string text = join(c.last, lineEnd, endsWithOne);
                for (size_t chunk : {1, 2, 3, 5, 8, 13, 65536})
                    EXPECT_EQ(c.outcome, Outcome([&] { return host::ReadScore(Chunks(text, chunk), "s"); }))
                        << Escaped(lineEnd) << (endsWithOne ? " at the end too" : "") << ", chunks of " << chunk;
            }

    // Mixed, each "\r\n" is one line end and every other '\r' or '\n' one.
    const Case mixed[] = {
        {"0 knob 1\r\r\n\n\r5 bogus\n", "error 5: s:5: unknown word 'bogus'" + KnownWords},
        {"0 knob 1\n\r\r\r\n\n\n\r\n5 bogus", "error 8: s:8: unknown word 'bogus'" + KnownWords},
        {"# \r0 knob 1 # \r\n#\r5 end\r", "2: 0 6 0 0 0 0 3f800000\nframes 5"},
    };
    for (const Case& c : mixed)
        for (size_t chunk : {1, 2, 3, 65536})
            EXPECT_EQ(c.outcome, Outcome([&] { return host::ReadScore(Chunks(c.last, chunk), "s"); }))
                << Escaped(c.last) << ", chunks of " << chunk;
}

TEST(Score, AFileWithANulByteAtItsStartIsNoTextScore) {
    const std::string source = "out\x07.wav";
    const std::string notText = "not text: 'out\\x07.wav' is not a text score: it holds a NUL byte at its start";
    struct Case {
        std::string text;
        std::string outcome;
    };
    const Case cases[] = {
        // What the host writes: a WAV file, a PNG image.
        {"RIFF\x52\x80\0\0WAVEfmt \x12\0\0\0\x03\0\x02\0"s, notText},
        {"\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\xd2"s, notText},
        // A line end before the first NUL byte, as a WAV file's size may
        // hold one: the first 64 bytes count as well.
        {"RIFF\x0a\x01\0\0WAVE"s, notText},
        {"0 on 1 0 1 0\n" + std::string(50, ' ') + "\0\n9 end\n"s, notText},
        {"\xEF\xBB\xBF" "9 end\0"s, notText},
        {"9 end\0\n"s, notText},
        // Anywhere later, a NUL byte is a field's own.
        {LongComment + "9 end\0\n"s, "error 2: out\\x07.wav:2: unknown word 'end\\0'" + KnownWords},
        // A score that reads reads as before, a NUL byte in a comment or not.
        {"# \0\n9 end\n"s, "frames 9"},
    };
    for (const Case& c : cases)
        for (size_t chunk : {1, 7, 65536})
            EXPECT_EQ(c.outcome, Outcome([&] { return host::ReadScore(Chunks(c.text, chunk), source); }))
                << Escaped(c.text) << ", chunks of " << chunk;
}

// A line of exactly `bytes` bytes: `text` padded with `pad`.
std::string Padded(const std::string& text, size_t bytes, char pad) { return text + std::string(bytes - text.size(), pad); }

TEST(Score, LinesHoldAtMost65536Bytes) {
    const std::string tooLong = "the line is longer than 65536 bytes";
    struct Case {
        std::string text;
        std::string outcome;
    };
    const Case cases[] = {
        // At the limit, with a comment or with spaces, whatever ends it.
        {Padded("0 knob 0.5 #", 65536, '-') + "\n9 end\n", "1: 0 6 0 0 0 0 3f000000\nframes 9"},
        {"# a\r\n" + Padded("0 knob", 65535, ' ') + "1\r\n9 end\r\n", "2: 0 6 0 0 0 0 3f800000\nframes 9"},
        {Padded("#", 65536, '#') + "\r" + Padded("9 end", 65536, '\t'), "frames 9"},
        {"0 knob " + std::string(65529, '0') + "\n9 end\n", "1: 0 6 0 0 0 0 0\nframes 9"},
        // A byte more, in a comment, in white space or in a field, is refused.
        {Padded("0 knob 0.5 #", 65537, '-') + "\n9 end\n", "error 1: s:1: " + tooLong},
        {"# a\r\n" + Padded("0 knob", 65536, ' ') + "1\r\n9 end\r\n", "error 2: s:2: " + tooLong},
        {Padded("#", 65536, '#') + "\r" + Padded("9 end", 65537, '\t'), "error 2: s:2: " + tooLong},
        {"0 knob " + std::string(65530, '0') + "\n9 end\n", "error 1: s:1: " + tooLong},
        // Before what the line would be told, and whatever follows it.
        {"0 on 1 0 1 0\n" + std::string(65537, 'x') + "\n9 end\n", "error 2: s:2: " + tooLong},
        {"0 on 1 0 1 0\n" + std::string(65537, 'x'), "error 2: s:2: " + tooLong},
        {"9 end\n" + std::string(100000, ' '), "error 2: s:2: " + tooLong},
        // A file with a NUL byte at its start is no text score, however it
        // fails.
        {"#\0"s + std::string(65534, 'x') + "\n9 end\n", "frames 9"},
        {"#\0"s + std::string(65535, 'x') + "\n9 end\n",
         "not text: 's' is not a text score: it holds a NUL byte at its start"},
    };
    for (const Case& c : cases)
        for (size_t chunk : {1, 7, 65536, 1 << 20})
            EXPECT_EQ(c.outcome, Outcome([&] { return host::ReadScore(Chunks(c.text, chunk), "s"); }))
                << Escaped(c.text.substr(0, 20)) << "..., chunks of " << chunk;
}

// Hands `head` over, then `fill` bytes without end, at most `chunk` bytes
// at a time; `read` counts what was handed over.
host::ScoreReader Endless(const std::string& head, char fill, size_t chunk, std::shared_ptr<uint64_t> read) {
    return [=](char* buffer, size_t size) {
        const size_t count = std::min(size, chunk);
        for (size_t i = 0; i < count; ++i) buffer[i] = *read + i < head.size() ? head[*read + i] : fill;
        *read += count;
        return count;
    };
}

TEST(Score, ReadingEndsWhereTheScoreCannotRead) {
    const std::string notText = "not text: 's' is not a text score: it holds a NUL byte at its start";
    const std::string tooLong = "the line is longer than 65536 bytes";
    struct Case {
        std::string head;
        char fill;
        std::string outcome;
        uint64_t read;  // the bytes read, at most
    };
    const Case cases[] = {
        // /dev/zero: the start of the file is enough, its first 64 bytes.
        {"", '\0', notText, 64},
        // A NUL byte in a field is its line's failure, so once the start of
        // the file held one, the first in a field ends the reading.
        {"0 on 1 0 1 0 # \0\n0 knob "s, '\0', notText, 64},
        {"# \0\n0 on 1 0 1 0\n9 end "s, '\0', notText, 64},
        {"# \0\n0 on 1 0 1 0\n9 end\n"s + std::string(100, '#') + "\n0 ", '\0', notText, 160},
        // Otherwise the line has its length at most.
        {"#\0"s, '\0', notText, 65536 + 16},
        {"0 ", 'x', "error 1: s:1: " + tooLong, 65536 + 16},
        {LongComment + "# ", '\0', "error 2: s:2: " + tooLong, 73 + 65536 + 16},
        {"0 on 1 0 1 0\n", ' ', "error 2: s:2: " + tooLong, 13 + 65536 + 16},
    };
    for (const Case& c : cases) {
        auto read = std::make_shared<uint64_t>(0);
        EXPECT_EQ(c.outcome, Outcome([&] { return host::ReadScore(Endless(c.head, c.fill, 16, read), "s"); }))
            << Escaped(c.head);
        EXPECT_LE(*read, c.read) << Escaped(c.head);
    }
}

// `count` empty lines, then `tail`, made as they are read.
host::ScoreReader EmptyLinesThen(uint64_t count, const std::string& tail) {
    static const std::string newlines(1 << 16, '\n');
    auto left = std::make_shared<uint64_t>(count);
    auto at = std::make_shared<size_t>(0);
    return [=](char* buffer, size_t size) -> size_t {
        if (*left > 0) {
            const size_t n = static_cast<size_t>(std::min<uint64_t>({size, newlines.size(), *left}));
            std::memcpy(buffer, newlines.data(), n);
            *left -= n;
            return n;
        }
        const size_t n = std::min(size, tail.size() - *at);
        std::memcpy(buffer, tail.data() + *at, n);
        *at += n;
        return n;
    };
}

TEST(Score, LineNumbersGoPastTwoToThe31) {
    const uint64_t lines = uint64_t{1} << 31;
    try {
        host::ReadScore(EmptyLinesThen(lines, "0 knob 0.5\n1 bogus\n"), "s");
        ADD_FAILURE() << "accepted";
    } catch (const host::ScoreError& e) {
        EXPECT_EQ(2147483650, e.line());
        EXPECT_EQ("s:2147483650: unknown word 'bogus'" + KnownWords, e.what());
    }
    const host::Score score = host::ReadScore(EmptyLinesThen(lines, "0 knob 0.5\n1 end\n"), "s");
    ASSERT_EQ(1u, score.events.size());
    EXPECT_EQ(2147483649, score.events[0].line);
}

TEST(Score, QuotesFieldsEscapedAndCutBetweenWholeCharacters) {
    const auto repeat = [](const std::string& s, size_t n) {
        std::string out;
        for (size_t i = 0; i < n; ++i) out += s;
        return out;
    };
    const std::string x39(39, 'x');
    struct Case {
        std::string field;
        std::string shown;
    };
    const Case cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"a\0b"s, "a\\0b"},
        {"\x1b[2J\x07", "\\x1b[2J\\x07"},
        {"\x01\t\n\x1f\x7f", "\\x01\\x09\\x0a\\x1f\\x7f"},
        {"C:\\dir", "C:\\\\dir"},
        {"\\x41\\0", "\\\\x41\\\\0"},
        // C1 controls as \u escapes, and the characters that show nothing
        // (format characters, spaces but U+0020, line and paragraph
        // separators), those past U+FFFF as \U escapes; the other characters
        // as they are, the unassigned ones beside them too.
        {"\xC2\x80\xC2\x9B\xC2\x9F\xC2\xA0", "\\u0080\\u009b\\u009f\\u00a0"},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB5\xEF\xBB\xBF", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB5\\ufeff"},
        {"\u00ac\u00ad\u00ae", "\u00ac\\u00ad\u00ae"},
        {"\u061b\u061c\u061d\u06dd\u070f", "\u061b\\u061c\u061d\\u06dd\\u070f"},
        {"\u167f\u1680\u1681\u180e", "\u167f\\u1680\u1681\\u180e"},
        {"a\u2000\u200a\u200b\u200f\u2010", "a\\u2000\\u200a\\u200b\\u200f\u2010"},
        {"\u2027\u2028\u2029\u202e\u202f\u2030", "\u2027\\u2028\\u2029\\u202e\\u202f\u2030"},
        {"\u205e\u205f\u2064\u2065\u2066\u206f\u2070", "\u205e\\u205f\\u2064\u2065\\u2066\\u206f\u2070"},
        {"\u3000\ufeff\ufff8\ufff9\ufffb\ufffc", "\\u3000\\ufeff\ufff8\\ufff9\\ufffb\ufffc"},
        {"\U000110bd\U0001d173\U0001d17b", "\\U000110bd\\U0001d173\U0001d17b"},
        {"\U000e0000\U000e0001\U000e0020\U000e007f\U000e0080", "\U000e0000\\U000e0001\\U000e0020\\U000e007f\U000e0080"},
        {"\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
         "\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
        // Bytes that are not UTF-8, one at a time: stray continuation bytes,
        // overlong forms, surrogates, past U+10FFFF, bytes never used, and a
        // character cut off.
        {"\x80\xBF", "\\x80\\xbf"},
        {"\xC0\xAF\xC1\xBF", "\\xc0\\xaf\\xc1\\xbf"},
        {"\xE0\x9F\xBF", "\\xe0\\x9f\\xbf"},
        {"\xED\xA0\x80", "\\xed\\xa0\\x80"},
        {"\xF0\x8F\xBF\xBF", "\\xf0\\x8f\\xbf\\xbf"},
        {"\xF4\x90\x80\x80\xF5\x80", "\\xf4\\x90\\x80\\x80\\xf5\\x80"},
        {"\xFE\xFF", "\\xfe\\xff"},
        {"\xE2\x82x\xC3", "\\xe2\\x82x\\xc3"},
        // At most 40 bytes of the field, cut between whole units, escaped
        // afterwards.
        {std::string(40, '\0'), repeat("\\0", 40)},
        {std::string(41, '\0'), repeat("\\0", 40) + "..."},
        {std::string(100, '\x80'), repeat("\\x80", 40) + "..."},
        {x39 + "\\z", x39 + "\\\\..."},
        {x39 + "\xC2\x80", x39 + "..."},
        {x39.substr(1) + "\xC2\x80", x39.substr(1) + "\\u0080"},
        {x39 + "\xE2\x82x", x39 + "\\xe2..."},
        {x39.substr(2) + "\xF0\x9F\x8E!", x39.substr(2) + "\\xf0\\x9f\\x8e..."},
        {x39.substr(3) + "\xF0\x9F\x8E\xB5", x39.substr(3) + "\xF0\x9F\x8E\xB5"},
        {x39.substr(3) + "\xF0\x9F\x8E\xB5!", x39.substr(3) + "\xF0\x9F\x8E\xB5..."},
        {x39.substr(2) + "\xF0\x9F\x8E\xB5", x39.substr(2) + "..."},
        {x39.substr(2) + "\xEF\xBB\xBF", x39.substr(2) + "\\ufeff"},
        {x39.substr(1) + "\xEF\xBB\xBF", x39.substr(1) + "..."},
        {x39.substr(3) + "\U000e0001", x39.substr(3) + "\\U000e0001"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.shown, host::Excerpt(c.field)) << c.shown;
}

// The bytes a quoted field stands for: Excerpt's escapes undone. Fails the
// test on text that is not UTF-8, holds a control character or an escape
// Excerpt does not write (which characters besides the C1 controls are
// escaped is the test above's).
std::string Unquote(const std::string& shown) {
    std::string bytes;
    const auto hex = [&](size_t at, size_t digits) {
        return static_cast<uint32_t>(std::stoul(shown.substr(at, digits), nullptr, 16));
    };
    for (size_t i = 0; i < shown.size();) {
        const auto lead = static_cast<unsigned char>(shown[i]);
        if (lead == '\\') {
            const char kind = i + 1 < shown.size() ? shown[i + 1] : ' ';
            if (kind == '0' || kind == '\\') {
                bytes += kind == '0' ? '\0' : '\\';
                i += 2;
            } else if (kind == 'x') {
                const uint32_t b = hex(i + 2, 2);
                EXPECT_TRUE(b < 0x20 || b == 0x7F || b >= 0x80) << "needless \\x in " << shown;
                bytes += static_cast<char>(b);
                i += 4;
            } else if (kind == 'u' || kind == 'U') {
                // Four digits up to U+FFFF, eight past it, in lower case.
                const size_t digits = kind == 'u' ? 4 : 8;
                const std::string text = shown.substr(i + 2, digits);
                EXPECT_TRUE(text.size() == digits && text.find_first_not_of("0123456789abcdef") == std::string::npos)
                    << shown;
                const uint32_t u = hex(i + 2, digits);
                EXPECT_TRUE(kind == 'u' ? u >= 0x80 : u > 0xFFFF && u <= 0x10FFFF) << shown;
                EXPECT_FALSE(u >= 0xD800 && u <= 0xDFFF) << shown;
                if (u < 0x800) {
                    bytes += static_cast<char>(0xC0 | (u >> 6));
                } else if (u < 0x10000) {
                    bytes += static_cast<char>(0xE0 | (u >> 12));
                    bytes += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
                } else {
                    bytes += static_cast<char>(0xF0 | (u >> 18));
                    bytes += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
                    bytes += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
                }
                bytes += static_cast<char>(0x80 | (u & 0x3F));
                i += 2 + digits;
            } else {
                ADD_FAILURE() << "an unknown escape in " << shown;
                return bytes;
            }
            continue;
        }
        // A character: its code point must be one its length is needed for,
        // no surrogate, at most U+10FFFF, and no control.
        const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = length != 0 && i + length <= shown.size();
        for (size_t k = 1; valid && k < length; ++k) {
            const auto b = static_cast<unsigned char>(shown[i + k]);
            valid = (b & 0xC0) == 0x80;
            code = (code << 6) | (b & 0x3F);
        }
        const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && code >= least[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        if (!valid || code < 0x20 || (code >= 0x7F && code <= 0x9F)) {
            ADD_FAILURE() << "byte " << i << " of " << shown << " is not a printable character";
            return bytes;
        }
        bytes += shown.substr(i, length);
        i += length;
    }
    return bytes;
}

TEST(Score, QuotedFieldsAreUtf8WithoutControlsAndReadBack) {
    std::vector<std::string> fields;
    for (int a = 0; a < 256; ++a) {
        fields.push_back(std::string(1, static_cast<char>(a)));
        for (int b = 0; b < 256; ++b) fields.push_back({static_cast<char>(a), static_cast<char>(b)});
    }
    // Three and four bytes: every lead byte from 0xE0 with the bytes at the
    // edges of the continuation ranges.
    const unsigned char edges[] = {0x00, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xFF};
    for (int lead = 0xE0; lead < 0x100; ++lead)
        for (unsigned char b : edges)
            for (unsigned char c : edges) {
                const std::string three{static_cast<char>(lead), static_cast<char>(b), static_cast<char>(c)};
                fields.push_back(three);
                for (unsigned char d : edges) fields.push_back(three + static_cast<char>(d));
            }
    for (const std::string& field : fields) {
        const std::string shown = host::Excerpt(field);
        ASSERT_EQ(field, Unquote(shown)) << shown;
        // A character is never split into escapes.
        if (field.size() == 2 && static_cast<unsigned char>(field[0]) >= 0xC2 &&
            static_cast<unsigned char>(field[0]) <= 0xDF && (static_cast<unsigned char>(field[1]) & 0xC0) == 0x80) {
            EXPECT_TRUE(shown == field || shown.starts_with("\\u")) << shown;
        }
    }
}

TEST(Score, MessagesShowControlBytesEscaped) {
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {LongComment + "0 on\0off 1 0 1 0\n9 end\n"s, "s:2: unknown word 'on\\0off'" + KnownWords},
        {"0 \x1b]0;title\x07\n9 end\n", "s:1: unknown word '\\x1b]0;title\\x07'" + KnownWords},
        {"0 \xC2\x9B"
         "2J end\n",
         "s:1: unknown word '\\u009b2J'" + KnownWords},
        {"0 knob 1\\x41\n9 end\n", "s:1: '1\\\\x41' is not a valid knob value"},
        {"0 on \xFF\xFE 0 1 0\n9 end\n", "s:1: '\\xff\\xfe' is not a valid voice tag"},
        {"0 " + std::string(100, '\x80') + "\n9 end\n", "s:1: unknown word '" + [] {
             std::string s;
             for (int i = 0; i < 40; ++i) s += "\\x80";
             return s;
         }() + "...'" + KnownWords},
    };
    for (const Case& c : cases) {
        try {
            host::ParseScore(c.text, "s");
            ADD_FAILURE() << "accepted " << c.message;
        } catch (const host::ScoreError& e) {
            EXPECT_EQ(c.message, e.what());
        }
    }
}

TEST(Score, NumbersTooSmallForAFloatRoundToIt) {
    // 2^-150 exactly: halfway between 0 and the least subnormal.
    const std::string halfway =
        "0.000000000000000000000000000000000000000000000700649232162408535461864791644958065640130970938257885878"
        "534141944895541342930300743319094181060791015625";
    const std::string zeros(400, '0');
    struct Case {
        std::string text;
        bool accepted;
        float value;
    };
    const Case cases[] = {
        {"1e-45", true, 0x1p-149f},
        {"7.1e-46", true, 0x1p-149f},
        {"7e-46", true, 0.0f},
        {"7.006492321624086e-46", true, 0x1p-149f},
        {halfway, true, 0.0f},  // ties to even
        {"-" + halfway, true, -0.0f},
        {halfway + "1", true, 0x1p-149f},
        {"1e-50", true, 0.0f},
        {"-1e-50", true, -0.0f},
        {"1e-400", true, 0.0f},
        {"-1e-400", true, -0.0f},
        {"1e-99999999999999999999", true, 0.0f},
        {"-0." + zeros + "1", true, -0.0f},
        {"1" + zeros + "e-450", true, 0.0f},
        {"0." + zeros + "1e390", true, 1e-11f},
        {"1.17549435e-38", true, 0x1p-126f},
        {"3.4028235e38", true, 0x1.fffffep127f},
        {"3.4028235677973366e38", true, 0x1.fffffep127f},
        {"-3.4028235677973366e38", true, -0x1.fffffep127f},
        // Beyond the largest float, however it is written.
        {"3.4028236e38", false, 0},
        {"-3.4028236e38", false, 0},
        {"1e39", false, 0},
        {"1e99999999999999999999", false, 0},
        {"-1e99999999999999999999", false, 0},
        {"0." + zeros + "1e440", false, 0},
        {"1" + zeros + "e-350", false, 0},
        // And what is no number at all.
        {"nan", false, 0},
        {"-inf", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"1e", false, 0},
        {"1e-50x", false, 0},
        {"0x1p-149", false, 0},
        // A '+' before a number, as a '-' may stand; never alone or doubled.
        {"+1", true, 1.0f},
        {"+1e-50", true, 0.0f},
        {"+" + halfway + "1", true, 0x1p-149f},
        {"+3.4028235e38", true, 0x1.fffffep127f},
        {"+.5", true, 0.5f},
        {"+3.4028236e38", false, 0},
        {"+", false, 0},
        {"++1", false, 0},
        {"+-1", false, 0},
        {"-+1", false, 0},
        {"+ 1", false, 0},
        {"+nan", false, 0},
        {"+inf", false, 0},
        {"+infinity", false, 0},
    };
    for (const Case& c : cases) {
        const std::string shown = c.text.substr(0, 60);
        const float untouched = std::bit_cast<float>(0x12345678u);
        float value = untouched;
        EXPECT_EQ(c.accepted, host::ParseFloat(c.text, value)) << shown;
        EXPECT_BITS(c.accepted ? c.value : untouched, value) << shown;
        // A score reads its values alike.
        const std::string text = "0 knob " + c.text + "\n1 end\n";
        if (c.accepted) {
            EXPECT_BITS(c.value, host::ParseScore(text, "s").events.at(0).knob) << shown;
        } else {
            EXPECT_THROW(host::ParseScore(text, "s"), host::ScoreError) << shown;
        }
    }
}

class ScoreFile : public hosttest::Scratch {};

TEST_F(ScoreFile, LoadsAsItsTextReads) {
    // Longer than a read, with a field across the first read's end.
    std::string text = "\xEF\xBB\xBF# a score\n0 on 1 0 1 0\n";
    while (text.size() < 65530) text += "0 pitch 1 1.5 # a comment\n";
    text += "0 pitch 1 " + std::string(20, '0') + "2\n" + std::string(100000, '\n') + "9 end";
    const fs::path path = Write("a.score", text);
    const std::string loaded = Outcome([&] { return host::LoadScore(path.string()); });
    EXPECT_EQ(Outcome([&] { return host::ParseScore(text, path.string()); }), loaded);
    EXPECT_NE(std::string::npos, loaded.find("frames 9")) << loaded.substr(0, 100);
}

TEST_F(ScoreFile, OneThatCannotBeOpenedIsReportedWithTheReason) {
    fs::create_directory(dir / "folder");
    struct Case {
        fs::path path;
        std::string reason;
    };
    const Case cases[] = {
        {dir / "missing.score", "No such file or directory"},
        {dir / "missing" / "a.score", "No such file or directory"},
        {dir / "folder", "Is a directory"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(1, Run("render " + c.path.string() + " " + (dir / "out.wav").string()));
        EXPECT_EQ("lumenfold-host: cannot open score '" + Escaped(c.path.string()) + "': " + c.reason + "\n", Error());
        EXPECT_FALSE(fs::exists(dir / "out.wav"));
        try {
            host::LoadScore(c.path.string());
            ADD_FAILURE() << "read " << c.path;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ("cannot open score '" + Escaped(c.path.string()) + "': " + c.reason, e.what());
        }
    }
}

#if !defined(_WIN32)
TEST_F(ScoreFile, OneWithoutReadPermissionIsReportedWithTheReason) {
    const fs::path score = Write("locked.score", "10 end\n");
    std::string prefix;
    if (::geteuid() == 0) {
        // Permissions do not stop root: run as an unprivileged user, who may
        // pass through the folder but not read the file.
        if (std::system("command -v setpriv >/dev/null 2>&1") != 0) GTEST_SKIP() << "running as root without setpriv";
        prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
        if (Run("--help", prefix) != 0) GTEST_SKIP() << "the host program cannot be run as user 65534 here";
        fs::permissions(score, fs::perms::owner_read | fs::perms::owner_write);
        fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    } else {
        fs::permissions(score, fs::perms::none);
    }
    EXPECT_EQ(1, Run("render " + score.string() + " " + (dir / "out.wav").string(), prefix));
    EXPECT_EQ("lumenfold-host: cannot open score '" + score.string() + "': Permission denied\n", Error());
    EXPECT_FALSE(fs::exists(dir / "out.wav"));
}
#endif

class HostOptions : public hosttest::Scratch {};

TEST_F(HostOptions, BlockTakesAWholeNumberFrom1To262144) {
    const std::string usageLine =
        "  --block N              the most frames one render call asks for (1 to 262144, default 512)\n";
    const fs::path score = Write("a.score", "0 on 1 0 1 0\n300000 end\n");
    const std::string paths = " render " + score.string() + " " + (dir / "out.wav").string();
    for (const char* block : {"0", "-1", "262145", "400000000", "2147483648", "99999999999999999999", "1x", "1.5", "+",
                              "++1", "+-1", "+0", "+262145"}) {
        EXPECT_EQ(2, Run(std::string("--block ") + block + paths)) << block;
        const std::string error = Error();
        EXPECT_EQ(0u, error.find("lumenfold-host: --block takes a whole number from 1 to 262144, not '" +
                                 std::string(block) + "'\n\nusage: "))
            << error;
        EXPECT_NE(std::string::npos, error.find(usageLine)) << error;
        EXPECT_FALSE(fs::exists(dir / "out.wav"));
    }
    // The largest block, and one with a '+', render what the default one does.
    ASSERT_EQ(0, Run(paths)) << Error();
    const std::string byDefault = Read(dir / "out.wav");
    EXPECT_EQ(58u + 8u * 300000u, byDefault.size());
    for (const char* block : {"262144", "+7"}) {
        ASSERT_EQ(0, Run(std::string("--block ") + block + paths)) << Error();
        EXPECT_TRUE(byDefault == Read(dir / "out.wav")) << block;
    }
}

TEST_F(HostOptions, KnobTakesAFiniteNumber) {
#if defined(_WIN32)
    // Wine starts its desktop process for the first window of a session and
    // hands it the stderr of the process that asked, which it keeps open to
    // the end: let that be this process's own, not a file in this folder.
    GetDesktopWindow();
#endif
    for (const char* knob :
         {"nan", "-nan", "inf", "-Infinity", "1e39", "3.4028236e38", "x", "0.5x", "+nan", "+inf", "+", "++1", "+-1"}) {
        EXPECT_EQ(2, Run("snapshot " + (dir / "out.png").string() + " --knob " + knob)) << knob;
        EXPECT_EQ(0u, Error().find("lumenfold-host: --knob takes a finite number, not '" + std::string(knob) +
                                   "'\n\nusage: "))
            << Error();
        EXPECT_FALSE(fs::exists(dir / "out.png"));
    }
    // A number too small for a float is 0, as in a score.
    ASSERT_EQ(0, Run("snapshot " + (dir / "zero.png").string() + " --knob 0")) << Error();
    for (const char* knob : {"1e-50", "-1e-400", "+0", "+1e-50"}) {
        ASSERT_EQ(0, Run("snapshot " + (dir / "out.png").string() + " --knob " + knob)) << Error();
        EXPECT_TRUE(Read(dir / "zero.png") == Read(dir / "out.png")) << knob;
    }
}

TEST_F(HostOptions, TheKnobTakesValuesBelow0As0AndAbove1As1) {
#if defined(_WIN32)
    GetDesktopWindow();  // as above
#endif
    // What the usage says.
    ASSERT_EQ(0, Run("--help"));
    const std::string help = Read(dir / "stdout");
    EXPECT_NE(std::string::npos, help.find("a V below 0 turns it to 0, one above 1 to 1")) << help;

    // Snapshots and renders with knob events, equal in pairs.
    std::vector<std::string> snapshots, renders;
    for (const char* knob : {"1", "2", "1e30", "0", "-1", "-1e30"}) {
        const std::string name = std::string("knob") + knob;
        ASSERT_EQ(0, Run("snapshot " + (dir / (name + ".png")).string() + " --knob " + knob)) << Error();
        snapshots.push_back(Read(dir / (name + ".png")));
        const fs::path score = Write(name + ".score", "0 on 1 0 0.8 0\n0 knob 0.5\n500 knob " + std::string(knob) +
                                                         "\n1500 end\n");
        ASSERT_EQ(0, Run("render " + score.string() + " " + (dir / (name + ".wav")).string())) << Error();
        renders.push_back(Read(dir / (name + ".wav")));
    }
    for (const auto* files : {&snapshots, &renders}) {
        const std::vector<std::string>& f = *files;
        EXPECT_TRUE(f[0] != f[3]);  // the knob does turn
        EXPECT_TRUE(f[1] == f[0] && f[2] == f[0]);
        EXPECT_TRUE(f[4] == f[3] && f[5] == f[3]);
    }
}

TEST_F(HostOptions, HelpNamesWhereTheScoreFormatIsDescribed) {
    ASSERT_EQ(0, Run("--help"));
    std::string help = Read(dir / "stdout");
    std::erase(help, '\r');  // Windows ends its lines with "\r\n"
    EXPECT_NE(std::string::npos, help.find("\nThe score format and what its values do: README.md, sections "
                                           "'Score format' and 'What a score's values do'.\n"))
        << help;
    std::ifstream readme(LUMENFOLD_SOURCE_DIR "/README.md");
    ASSERT_TRUE(readme);
    std::set<std::string> headings;
    for (std::string line; std::getline(readme, line);)
        if (line.starts_with("### ")) headings.insert(line.substr(4));
    EXPECT_TRUE(headings.contains("Score format"));
    EXPECT_TRUE(headings.contains("What a score's values do"));
}

}  // namespace
