#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <sys/wait.h>
#endif

#include "host/PluginLibrary.h"
#include "host/Render.h"
#include "host/Score.h"
#include "tests/support/Bits.h"

namespace fs = std::filesystem;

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

TEST(Score, BadScoresNameTheLine) {
    struct Case {
        const char* text;
        int line;
        const char* says;
    };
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
    };
    for (const Case& c : cases) {
        try {
            host::ParseScore(c.text, "bad.score");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const host::ScoreError& e) {
            EXPECT_EQ(c.line, e.line()) << c.text;
            const std::string message = e.what();
            EXPECT_NE(std::string::npos, message.find(c.says)) << message;
            EXPECT_EQ(0u, message.find("bad.score:" + std::to_string(c.line) + ": ")) << message;
        }
    }
}

const char* const DemoScore =
    "0 on 1 0 0.8 0\n"
    "0 on 2 400 0.6 0\n"
    "700 on 3 700 0.6 0.5\n"
    "1500 pitch 1 -300\n"
    "2000 volume 2 0.25\n"
    "2600 release 1\n"
    "2600 kill 3\n"
    "3000 on 4 1200 1 0\n"
    "3300 release 2\n"
    "3500 release 4\n"
    "4100 end\n";

std::vector<float> RenderInProcess(const std::string& text, int32_t block) {
    const host::Score score = host::ParseScore(text, "demo");
    host::PluginLibrary library(LUMENFOLD_PLUGIN_PATH);
    host::Host hostObject("test");
    host::Instance plug = host::CreateInstance(library, hostObject, 1);
    host::RenderOptions options;
    options.block = block;
    return host::RenderScore(*plug, score, "demo", options);
}

TEST(Render, TheBlockSizeDoesNotChangeTheSound) {
    const std::vector<float> reference = RenderInProcess(DemoScore, 512);
    ASSERT_EQ(2u * 4100, reference.size());
    for (int32_t block : {1, 7, 100, 4096}) {
        const std::vector<float> frames = RenderInProcess(DemoScore, block);
        ASSERT_EQ(0, std::memcmp(reference.data(), frames.data(), reference.size() * sizeof(float)))
            << "block " << block;
    }
    // Something sounded, and nothing after every voice has ended.
    float peak = 0;
    for (float v : reference) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.05f);
    EXPECT_EQ(0.0f, reference[2 * 4099]);
}

TEST(Render, KnobEventsNeedAnEditor) {
    const host::Score score = host::ParseScore("0 knob 1\n10 end\n", "k.score");
    host::PluginLibrary library(LUMENFOLD_PLUGIN_PATH);
    host::Host hostObject("test");
    host::Instance plug = host::CreateInstance(library, hostObject, 1);
    EXPECT_THROW(host::RenderScore(*plug, score, "k.score", {}), host::ScoreError);
}

TEST(PluginLibrary, RefusesALibraryThatIsMissingOrWithoutTheExport) {
    EXPECT_THROW(host::PluginLibrary("/nonexistent/lumenfold.so"), std::runtime_error);
    // It loads, lacks the export, and is unloaded again without harm.
    try {
        host::PluginLibrary library(LUMENFOLD_OTHER_LIBRARY);
        ADD_FAILURE() << "accepted " << LUMENFOLD_OTHER_LIBRARY;
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string::npos, std::string(e.what()).find("does not export CreatePlugInstance")) << e.what();
    }
}

class HostProgram : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("lumenfold-host-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    int Run(const std::string& arguments) {
        const std::string command = std::string(LUMENFOLD_HOST_PATH) + " " + arguments + " >" +
                                    (dir / "stdout").string() + " 2>" + (dir / "stderr").string();
        const int status = std::system(command.c_str());
#if defined(_WIN32)
        return status;
#else
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
    }

    std::string Read(const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    fs::path Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return dir / name;
    }

    fs::path dir;
};

uint32_t U32(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes[at + i]);
    return v;
}

TEST_F(HostProgram, RendersAScoreToAFloatWavExactlyAsThePluginWroteIt) {
    const fs::path score = Write("demo.score", DemoScore);
    const fs::path wav = dir / "out.wav";
    ASSERT_EQ(0, Run("--block 64 render " + score.string() + " " + wav.string())) << Read(dir / "stderr");
    const std::string bytes = Read(wav);
    ASSERT_GE(bytes.size(), 58u);
    EXPECT_EQ("RIFF", bytes.substr(0, 4));
    EXPECT_EQ(bytes.size() - 8, U32(bytes, 4));
    EXPECT_EQ("WAVEfmt ", bytes.substr(8, 8));
    EXPECT_EQ(18u, U32(bytes, 16));
    EXPECT_EQ(0x00020003u, U32(bytes, 20));  // IEEE float, 2 channels
    EXPECT_EQ(44100u, U32(bytes, 24));
    EXPECT_EQ(44100u * 8, U32(bytes, 28));
    EXPECT_EQ(0x00200008u, U32(bytes, 32));  // 8 bytes a frame, 32 bits a sample
    EXPECT_EQ("fact", bytes.substr(38, 4));
    EXPECT_EQ(4100u, U32(bytes, 46));
    EXPECT_EQ("data", bytes.substr(50, 4));
    const std::vector<float> expected = RenderInProcess(DemoScore, 512);
    ASSERT_EQ(expected.size() * 4, U32(bytes, 54));
    ASSERT_EQ(58 + expected.size() * 4, bytes.size());
    EXPECT_EQ(0, std::memcmp(expected.data(), bytes.data() + 58, expected.size() * 4));
}

TEST_F(HostProgram, ABadScoreGivesAnErrorAndNoOutput) {
    const fs::path score = Write("bad.score", "0 on 1 0 1 0\n3 oops\n10 end\n");
    const fs::path wav = dir / "out.wav";
    EXPECT_EQ(1, Run("render " + score.string() + " " + wav.string()));
    EXPECT_NE(std::string::npos, Read(dir / "stderr").find("bad.score:2: unknown word 'oops'"));
    EXPECT_FALSE(fs::exists(wav));
}

TEST_F(HostProgram, UsageErrors) {
    EXPECT_EQ(2, Run(""));
    EXPECT_EQ(2, Run("render only-one"));
    EXPECT_EQ(2, Run("--block 0 render a b"));
    EXPECT_EQ(2, Run("frobnicate"));
    const fs::path score = Write("ok.score", "10 end\n");
    EXPECT_EQ(1, Run("--plugin /nonexistent.so render " + score.string() + " " + (dir / "x.wav").string()));
    EXPECT_FALSE(fs::exists(dir / "x.wav"));
    EXPECT_EQ(1, Run(std::string("--plugin ") + LUMENFOLD_OTHER_LIBRARY + " render " + score.string() + " " +
                     (dir / "x.wav").string()));
    EXPECT_NE(std::string::npos, Read(dir / "stderr").find("does not export CreatePlugInstance"));
    EXPECT_FALSE(fs::exists(dir / "x.wav"));
}

}  // namespace
