// lumenfold-host's editor features, run as a user runs them: `snapshot` writes
// what the editor window shows, and `knob` score events turn the editor's
// knob so that the sound follows.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gui/CBitmap.h"
#include "gui/CDrawContext.h"
#include "host/EditorHost.h"
#include "host/PluginLibrary.h"
#include "tests/support/InstrumentReference.h"
#include "tests/support/Bits.h"
#include "tests/support/Files.h"

#if !defined(_WIN32)
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// Each test gets its own directory under the temporary directory, named from the process id and
// the test name so that concurrent runs and different tests never share output files; TearDown
// removes it with everything written into it.
struct HostProgram : ::testing::Test {
    fs::path dir;

    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("lumenfold-gui-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the host program through the shell with the plugin path first, then the test's
    // arguments, sending stdout and stderr to files in the test directory so a failing assertion
    // can print stderr.
    int Run(const std::string& arguments) {
        const std::string command = std::string(LUMENFOLD_HOST_PATH) + " --plugin " + LUMENFOLD_PLUGIN_PATH + " " +
                                    arguments + " >" + (dir / "stdout").string() + " 2>" +
                                    (dir / "stderr").string();
        const int status = std::system(command.c_str());
        // A process ended by a signal rather than by exit gives -1, which no test expects.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

// The snapshot against the face with strip image `index` over the knob's place.
void ExpectSnapshot(const Image& shot, int32_t index) {
    // Both images are decoded from the PNG files in the resource directory, not from the plugin's
    // embedded copies.
    const Image face = DecodePngFile(fs::path(LUMENFOLD_RESOURCE_DIR) / "background.png");
    const Image strip = DecodePngFile(fs::path(LUMENFOLD_RESOURCE_DIR) / "knob.png");
    ASSERT_EQ(shot.width, 210);
    ASSERT_EQ(shot.height, 206);
    for (int32_t y = 0; y < 206; ++y)
        for (int32_t x = 0; x < 210; ++x) {
            // Half-open bounds give the 26 by 26 knob rectangle; strip image `index` starts at row
            // index * 26, so image 30 covers rows 780 to 805.
            const bool inKnob = x >= 22 && x < 48 && y >= 162 && y < 188;
            const uint32_t expected =
                inKnob ? gui::CDrawContext::blend(face.at(x, y), strip.at(x - 22, index * 26 + y - 162)) : face.at(x, y);
            ASSERT_EQ(shot.at(x, y), expected) << x << "," << y;
        }
}

}  // namespace

TEST_F(HostProgram, SnapshotWritesTheEditorAsItShows) {
    ASSERT_EQ(Run("snapshot " + (dir / "zero.png").string()), 0) << ReadFile(dir / "stderr");
    ExpectSnapshot(DecodePngFile(dir / "zero.png"), 0);
    ASSERT_EQ(Run("snapshot " + (dir / "full.png").string() + " --knob 1"), 0) << ReadFile(dir / "stderr");
    ExpectSnapshot(DecodePngFile(dir / "full.png"), 30);
    // 0.5 * 30 = 15 strip images.
    ASSERT_EQ(Run("snapshot " + (dir / "half.png").string() + " --knob 0.5"), 0);
    ExpectSnapshot(DecodePngFile(dir / "half.png"), 15);

    // A missing output path and a knob value that is not a number both exit with status 2, and no
    // PNG is written.
    EXPECT_EQ(Run("snapshot"), 2);
    EXPECT_EQ(Run("snapshot " + (dir / "x.png").string() + " --knob soft"), 2);
    EXPECT_FALSE(fs::exists(dir / "x.png"));
}

TEST_F(HostProgram, KnobEventsTurnTheEditorsKnobAndTheSoundFollows) {
    // The note starts at frame 0 with the knob at 0.25, then the knob goes to 1 at frame 2000 and
    // to 0.5 at frame 3000; the score ends at frame 6000 and renders in blocks of 100.
    std::ofstream(dir / "knob.score") << "0 on 1 0 1 0\n0 knob 0.25\n2000 knob 1\n3000 knob 0.5\n6000 end\n";
    ASSERT_EQ(Run("--block 100 render " + (dir / "knob.score").string() + " " + (dir / "out.wav").string()), 0)
        << ReadFile(dir / "stderr");
    const std::string wav = ReadFile(dir / "out.wav");
    constexpr int32_t Frames = 6000;
    // A 58-byte header, then two 4-byte floats per frame: 58 + 6000 * 8 = 48058 bytes.
    ASSERT_EQ(wav.size(), 58u + Frames * 8u);
    const std::vector<float> expected = ReferenceFrames({{0, 0.25}, {2000, 1.0}, {3000, 0.5}}, Frames);
    for (int32_t i = 0; i < Frames; ++i) {
        float left, right;
        std::memcpy(&left, wav.data() + 58 + i * 8, 4);
        std::memcpy(&right, wav.data() + 58 + i * 8 + 4, 4);
        ASSERT_EQ(Bits(left), Bits(expected[i])) << "frame " << i;
        ASSERT_EQ(Bits(right), Bits(expected[i])) << "frame " << i;
    }
}

// Open returns the same editor on the second call; SetControl succeeds only for tag 0, the
// editor's single knob, and ending the session hides the editor.
TEST(EditorSession, OpensOnceAndTurnsOnlyControlsTheEditorHas) {
    host::PluginLibrary library(LUMENFOLD_PLUGIN_PATH);
    host::Host hostObject(LUMENFOLD_PLUGIN_PATH);
    host::Instance plug = host::CreateInstance(library, hostObject, 1);
    {
        host::EditorSession session(*plug);
        void* editor = session.Open();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(session.Open(), editor);
        EXPECT_TRUE(session.SetControl(0, 0.5f));
        EXPECT_FALSE(session.SetControl(1, 0.5f));
    }
    EXPECT_EQ(plug->editorWindow, nullptr);  // hidden when the session ends
}
