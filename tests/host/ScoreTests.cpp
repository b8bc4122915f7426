#include <gtest/gtest.h>

#include <string>

#include "host/Score.h"
#include "tests/support/Bits.h"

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

TEST(Score, BadScoresNameTheLine) {
    struct Case {
        std::string text;
        int line;
        std::string says;
    };
    const std::string tooLong = "out of range: a WAV file holds at most 536870904 frames";
    const Case cases[] = {
        {"0 on 1 0 1 0\n5 bogus 1\n9 end\n", 2, "unknown word 'bogus'"},
        {"0 on 1 0 1\n9 end\n", 1, "takes 4 argument(s)"},
        {"0 release\n9 end\n", 1, "takes 1 argument(s)"},
        {"0 on 1 0 x 0\n9 end\n", 1, "'x' is not a valid volume"},
        {"0 on 1 0 1 0\nabc end\n", 2, "not a valid frame number"},
        {"-1 end\n", 1, "out of range"},
        {"5 on 1 0 1 0\n4 release 1\n9 end\n", 2, "comes before"},
        {"0 on 1 0 1 0\n1 on 1 0 1 0\n9 end\n", 2, "already used"},
        {"0 release 3\n9 end\n", 1, "never started"},
        {"0 on 1 0 1 0\n", 2, "no 'end'"},
        {"9 end\n9 knob 1\n", 2, "nothing may follow"},
        {"0 on 1 1.5.2 1 0\n9 end\n", 1, "not a valid pitch"},
        {"5\n9 end\n", 1, "needs a frame and a word"},
        {"0 end extra\n", 1, "takes 0 argument(s)"},
        // No frame past what one WAV file holds, `end` or any other.
        {"536870905 end\n", 1, "frame 536870905 is " + tooLong},
        {"2147483647 end\n", 1, "frame 2147483647 is " + tooLong},
        {"0 on 1 0 1 0\n536870905 release 1\n536870905 end\n", 2, "frame 536870905 is " + tooLong},
        {"9223372036854775807 end\n", 1, "frame 9223372036854775807 is " + tooLong},
        {"9223372036854775808 end\n", 1, "'9223372036854775808' is not a valid frame number"},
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
        {"0 " + Field(5 << 20) + "\n9 end\n", 1, "unknown word '" + Field(40) + "...'\n"},
        {"0 " + Field(40) + "\n9 end\n", 1, "unknown word '" + Field(40) + "'\n"},
        {"0 " + Field(39, "\u00e9") + "\n9 end\n", 1, "unknown word '" + Field(39) + "...'\n"},
        {"0 " + Field(38, "\u00e9") + "\n9 end\n", 1, "unknown word '" + Field(38, "\u00e9") + "'\n"},
        {"0 " + Field(38, "\u20ac!") + "\n9 end\n", 1, "unknown word '" + Field(38) + "...'\n"},
        {"0 " + Field(37, "\U0001F3B5!") + "\n9 end\n", 1, "unknown word '" + Field(37) + "...'\n"},
        {"0 on 1 0 1 " + Field(1000) + "\n9 end\n", 1, "'" + Field(40) + "...' is not a valid pan\n"},
        {"0 release " + std::string(100000, '0') + "1\n9 end\n", 1,
         "voice tag " + std::string(40, '0') + "... was never started\n"},
        {"0 on 1 0 1 0\n1 on " + std::string(100000, '0') + "1 0 1 0\n9 end\n", 2,
         "voice tag " + std::string(40, '0') + "... is already used\n"},
        {"5 on 1 0 1 0\n" + std::string(100000, '0') + "4 release 1\n9 end\n", 2,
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

}  // namespace
