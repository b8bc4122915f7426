#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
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
#include <csignal>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "host/EditorHost.h"
#include "host/PluginLibrary.h"
#include "host/Render.h"
#include "host/Score.h"
#include "host/Text.h"
#include "host/Wav.h"
#include "tests/host/HostProgram.h"
#include "tests/support/Bits.h"

namespace fs = std::filesystem;
using host::Escaped;
using hosttest::Listing;
using hosttest::Scratch;

namespace {

// A library that loads but does not export CreatePlugInstance, by its full
// path.
std::string OtherLibrary() {
#if defined(_WIN32)
    char folder[MAX_PATH];
    const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
    return std::string(folder, length) + "\\" + LUMENFOLD_OTHER_LIBRARY;
#else
    return LUMENFOLD_OTHER_LIBRARY;
#endif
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

// The render of a score, gathered whole; `largest` is set to the most frames
// handed over at once.
std::vector<float> RenderInProcess(const std::string& text, int32_t block, int32_t* largest = nullptr) {
    const host::Score score = host::ParseScore(text, "demo");
    host::PluginLibrary library(LUMENFOLD_PLUGIN_PATH);
    host::Host hostObject("test");
    host::Instance plug = host::CreateInstance(library, hostObject, 1);
    host::RenderOptions options;
    options.block = block;
    std::vector<float> frames;
    host::RenderScore(*plug, score, "demo", options, [&](const float* samples, int32_t count) {
        frames.insert(frames.end(), samples, samples + 2 * count);
        if (largest != nullptr) *largest = std::max(*largest, count);
    });
    return frames;
}

TEST(Render, TheBlockSizeDoesNotChangeTheSound) {
    const std::vector<float> reference = RenderInProcess(DemoScore, 512);
    ASSERT_EQ(2u * 4100, reference.size());
    for (int32_t block : {1, 7, 100, 4096, 5000}) {
        int32_t largest = 0;
        const std::vector<float> frames = RenderInProcess(DemoScore, block, &largest);
        ASSERT_EQ(reference.size(), frames.size()) << "block " << block;
        ASSERT_EQ(0, std::memcmp(reference.data(), frames.data(), reference.size() * sizeof(float)))
            << "block " << block;
        // Handed over a call at a time, never more than the block.
        EXPECT_EQ(std::min(block, 800), largest) << "block " << block;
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
    bool rendered = false;
    EXPECT_THROW(host::RenderScore(*plug, score, "k.score", {}, [&](const float*, int32_t) { rendered = true; }),
                 host::ScoreError);
    EXPECT_FALSE(rendered);
}

TEST(PluginLibrary, RefusesALibraryThatIsMissingOrWithoutTheExport) {
    EXPECT_THROW(host::PluginLibrary("/nonexistent/lumenfold.so"), std::runtime_error);
    // It loads, lacks the export, and is unloaded again without harm.
    try {
        host::PluginLibrary library(OtherLibrary());
        ADD_FAILURE() << "accepted " << OtherLibrary();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string::npos, std::string(e.what()).find("does not export CreatePlugInstance")) << e.what();
    }
}


template <typename Bytes>
uint32_t U32(const Bytes& bytes, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes[at + i]);
    return v;
}

TEST(Wav, EverySizeFitsUpToTheLongestFile) {
    const std::vector<uint8_t> header = host::WavHeader(536870904);
    ASSERT_EQ(58u, header.size());
    EXPECT_EQ(4294967282u, U32(header, 4));   // RIFF: the file less 8 bytes
    EXPECT_EQ(536870904u, U32(header, 46));   // fact: frames
    EXPECT_EQ(4294967232u, U32(header, 54));  // data: 8 bytes a frame
    EXPECT_THROW(host::WavHeader(536870905), std::length_error);
}

#if defined(_WIN32)
class PluginLoad : public Scratch {};

// The loader's refusal of a file that is no library: the system's words,
// with what they are about in place of the "%1" they hold, and the number.
TEST_F(PluginLoad, AFileThatIsNoLibraryIsRefusedInTheSystemsWords) {
    const std::string path = Write("text.dll", "not a library\n").string();
    try {
        host::PluginLibrary library(path);
        ADD_FAILURE() << "loaded " << path;
    } catch (const std::runtime_error& e) {
        const std::string message = e.what(), start = "cannot load plugin '" + Escaped(path) + "': ",
                          end = " (error 193)";
        ASSERT_TRUE(message.starts_with(start) && message.ends_with(end)) << message;
        const std::string words = message.substr(start.size(), message.size() - start.size() - end.size());
        EXPECT_FALSE(words.empty());
        EXPECT_EQ(std::string::npos, words.find("%1")) << words;
        EXPECT_NE(std::string::npos, words.find("'" + Escaped(path) + "'")) << words;
    }
}
#endif

class WavFile : public Scratch {};

TEST_F(WavFile, AppearsWhenCompleteInPlaceOfTheOldFile) {
    const fs::path out = Write("out.wav", "an older file");
    fs::path temporary;
    {
        host::WavFileWriter wav(out.string(), 3);
        // Where the temporary file has a name (see OutputTests.cpp), it is
        // beside the output.
        temporary = wav.get_temporaryPath();
        if (!temporary.empty()) {
            EXPECT_EQ(out.parent_path(), temporary.parent_path());
            EXPECT_TRUE(fs::exists(temporary));
        }
        const float first[] = {1.0f, -0.0f};
        const float rest[] = {0.5f, -2.0f, std::bit_cast<float>(0x7FC00001u), 1e-45f};
        wav.Write(first, 1);
        wav.Write(rest, 2);
        EXPECT_EQ("an older file", Read(out));
        wav.Commit();
    }
    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_EQ(Listing{"out.wav"}, Names());
    const std::string bytes = Read(out);
    ASSERT_EQ(58u + 24u, bytes.size());
    EXPECT_EQ(50u + 24u, U32(bytes, 4));
    EXPECT_EQ(3u, U32(bytes, 46));
    EXPECT_EQ(24u, U32(bytes, 54));
    const std::string samples(
        "\x00\x00\x80\x3f"
        "\x00\x00\x00\x80"
        "\x00\x00\x00\x3f"
        "\x00\x00\x00\xc0"
        "\x01\x00\xc0\x7f"
        "\x01\x00\x00\x00",
        24);
    EXPECT_EQ(samples, bytes.substr(58));
}

TEST_F(WavFile, AnUnfinishedFileLeavesNothingBehind) {
    const float frames[10] = {};
    struct Case {
        const char* what;
        std::function<void(host::WavFileWriter&)> finish;
        bool throws;
    };
    const Case cases[] = {
        {"dropped half written, as when the render fails", [&](host::WavFileWriter& w) { w.Write(frames, 2); }, false},
        {"committed short", [&](host::WavFileWriter& w) {
             w.Write(frames, 2);
             w.Commit();
         }, true},
        {"given too many frames", [&](host::WavFileWriter& w) {
             w.Write(frames, 4);
             w.Write(frames, 1);
         }, true},
    };
    for (const Case& c : cases) {
        const fs::path out = Write("out.wav", "an older file");
        try {
            host::WavFileWriter wav(out.string(), 4);
            c.finish(wav);
            EXPECT_FALSE(c.throws) << c.what;
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(c.throws) << c.what << ": " << e.what();
            EXPECT_EQ(0u, std::string(e.what()).find("cannot write '" + Escaped(out.string()) + "': ")) << e.what();
        }
        EXPECT_EQ("an older file", Read(out)) << c.what;
        EXPECT_EQ(Listing{"out.wav"}, Names()) << c.what;
    }
}

TEST_F(WavFile, RefusesWhatItCannotWriteBeforeAnyFrame) {
    struct Case {
        fs::path path;
        int64_t frames;
        std::string says;
    };
    const Case cases[] = {
        {dir / "missing" / "out.wav", 1, ""},
        {dir, 1, "it is a directory"},
        {dir / "out.wav", 536870905, "a WAV file holds 0 to 536870904 frames, not 536870905"},
        {dir / "out.wav", -1, "a WAV file holds 0 to 536870904 frames, not -1"},
    };
    for (const Case& c : cases) {
        try {
            host::WavFileWriter wav(c.path.string(), c.frames);
            ADD_FAILURE() << "accepted " << c.path << " for " << c.frames;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(0u, std::string(e.what()).find("cannot write '" + Escaped(c.path.string()) + "': " + c.says))
                << e.what();
        }
        EXPECT_EQ(Listing{}, Names()) << c.path;
    }
}

class HostProgram : public Scratch {
protected:
    struct Told {
        std::string arguments;
        int status;
        std::string message;  // the first line; the usage follows a usage error (status 2)
    };

    // Runs each case in `here` (a shell prefix): its status, its message,
    // and the folder left as `files` with out.wav still `wav`.
    void ExpectTold(const std::vector<Told>& cases, const std::string& here, const Listing& files,
                    const std::string& wav) {
        for (const Told& c : cases) {
            EXPECT_EQ(c.status, Run(c.arguments, here)) << c.arguments;
            const std::string error = Error();
            if (c.status == 2) {
                EXPECT_EQ(0u, error.find("lumenfold-host: " + c.message + "\n\nusage: lumenfold-host ")) << error;
            } else {
                EXPECT_EQ("lumenfold-host: " + c.message + "\n", error);
            }
            EXPECT_EQ(files, Names()) << c.arguments;
            EXPECT_TRUE(wav == Read(dir / "out.wav")) << c.arguments;
            EXPECT_EQ(DemoScore, Read(dir / "demo.score")) << c.arguments;
        }
    }
};

TEST_F(HostProgram, RendersAScoreToAFloatWavExactlyAsThePluginWroteIt) {
    const fs::path score = Write("demo.score", DemoScore);
    const fs::path wav = Write("out.wav", "an older file, replaced");
    ASSERT_EQ(0, Run("--block 64 render " + score.string() + " " + wav.string())) << Read(dir / "stderr");
    EXPECT_EQ((Listing{"demo.score", "out.wav", "stderr", "stdout"}), Names());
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
    struct Case {
        std::string text;
        std::string says;
    };
    const Case cases[] = {
        {"0 on 1 0 1 0\n3 oops\n10 end\n", "bad.score:2: unknown word 'oops': the word after the frame is "},
        {"0 on 1 0 1 0\n5 volume 1 nan\n10 end\n", "bad.score:2: 'nan' is not a valid volume\n"},
        // Refused as it is read, not after rendering for hours (or running
        // out of memory on the way).
        {"2147483647 end\n",
         "bad.score:1: frame 2147483647 is out of range: a WAV file holds at most 536870904 frames\n"},
        {"0 " + std::string(5 << 20, 'x') + "\n10 end\n", "bad.score:1: the line is longer than 65536 bytes\n"},
    };
    for (const Case& c : cases) {
        const fs::path score = Write("bad.score", c.text);
        const fs::path wav = dir / "out.wav";
        EXPECT_EQ(1, Run("render " + score.string() + " " + wav.string()));
        std::string error = Read(dir / "stderr");
        std::erase(error, '\r');  // Windows ends its lines with "\r\n"
        EXPECT_NE(std::string::npos, error.find(c.says)) << error.substr(0, 300);
        EXPECT_LT(error.size(), 300u);
        EXPECT_EQ((Listing{"bad.score", "stderr", "stdout"}), Names());
    }
}

TEST_F(HostProgram, UsageErrors) {
    EXPECT_EQ(2, Run(""));
    EXPECT_EQ(2, Run("render only-one"));
    EXPECT_EQ(2, Run("--block 0 render a b"));
    EXPECT_EQ(2, Run("frobnicate"));
    const fs::path score = Write("ok.score", "10 end\n");
    EXPECT_EQ(1, Run("--plugin /nonexistent.so render " + score.string() + " " + (dir / "x.wav").string()));
    EXPECT_FALSE(fs::exists(dir / "x.wav"));
    EXPECT_EQ(1, Run("--plugin " + OtherLibrary() + " render " + score.string() + " " +
                     (dir / "x.wav").string()));
    EXPECT_NE(std::string::npos, Read(dir / "stderr").find("does not export CreatePlugInstance"));
    EXPECT_FALSE(fs::exists(dir / "x.wav"));
}


// The start of a shell command that runs the rest in `folder`.
std::string InFolder(const fs::path& folder) {
#if defined(_WIN32)
    return "cd /d \"" + folder.string() + "\" && ";
#else
    return "cd '" + folder.string() + "' && ";
#endif
}

#if defined(_WIN32)
const std::string PluginName = "myplug.dll";
// A library the loader would find in the system's folder by its name alone.
const std::string SystemLibrary = "kernel32.dll";
// The loader's error for a library it cannot find: the system's own words
// for it, then its number.
const std::string NotFound = [] {
    char text[512] = {};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                        ERROR_MOD_NOT_FOUND, 0, text, sizeof text, nullptr);
    std::string words(text, length);
    while (!words.empty() && (words.back() == '\n' || words.back() == '\r' || words.back() == ' ')) words.pop_back();
    return ": " + words + " (error 126)";
}();
#else
const std::string PluginName = "myplug.so";
const std::string SystemLibrary = "libc.so.6";
const std::string NotFound = ": cannot open shared object file: No such file or directory";
#endif

TEST_F(HostProgram, CommonMistakesAreToldPlainly) {
    Write("demo.score", DemoScore);
    Write("note.score", "0 note 60\n10 end\n");
    const std::string here = InFolder(dir);
    ASSERT_EQ(0, Run("render demo.score out.wav", here)) << Error();
    const std::string wav = Read(dir / "out.wav");
    const std::vector<Told> cases = {
        {"-b 5 render demo.score new.wav", 2, "unknown option '-b'"},
        {"- render demo.score new.wav", 2, "unknown option '-'"},
        {"-h5", 2, "unknown option '-h5'"},
        {"--bogus render demo.score new.wav", 2, "unknown option '--bogus'"},
        {"render demo.score new.wav --bogus", 2, "unknown option '--bogus'"},
        {"frobnicate", 2, "unknown command 'frobnicate'"},
        {"render note.score new.wav", 1,
         "note.score:1: unknown word 'note': the word after the frame is on, release, kill, pitch, volume, pan, "
         "knob or end"},
        // The score and the output swapped.
        {"render out.wav demo.score", 2, "'out.wav' is not a text score: it holds a NUL byte at its start"},
        // A name alone is a file in the current folder, wherever else the
        // loader would have found one.
        {"--plugin " + SystemLibrary + " render demo.score new.wav", 1,
         "cannot load plugin '" + SystemLibrary + "'" + NotFound},
    };
    ExpectTold(cases, here, {"demo.score", "note.score", "out.wav", "stderr", "stdout"}, wav);
}

#if defined(_WIN32)
const std::string EmptyWord = "\"\"";
#else
const std::string EmptyWord = "''";
#endif

TEST_F(HostProgram, MessagesSayWhatTheyWereGiven) {
    Write("demo.score", DemoScore);
    Write("noend.score", "0 on 1 0 1 0");
    Write("blank.score", "0 on 1 0 1 0\n\n");
    Write("marks.score", "\xEF\xBB\xBF\xEF\xBB\xBF" "0 end\n");
    Write("nbsp.score", "0 on 1 0 1 0\xC2\xA0\n9 end\n");
    const std::string here = InFolder(dir);
    ASSERT_EQ(0, Run("render demo.score out.wav", here)) << Error();
    const std::string wav = Read(dir / "out.wav");
    const Listing files{"blank.score", "demo.score", "marks.score", "nbsp.score", "noend.score", "out.wav", "stderr",
                        "stdout"};
    const std::vector<Told> cases = {
        // A wrong number of words, named: the first few, each as a field is
        // quoted.
        {"render -x S O", 2, "render takes SCORE and OUT.wav, not '-x', 'S' and 'O'"},
        {"render", 2, "render takes SCORE and OUT.wav and was given nothing"},
        {"render demo.score", 2, "render takes SCORE and OUT.wav, not 'demo.score'"},
        {"render a b c d e f", 2, "render takes SCORE and OUT.wav, not 'a', 'b', 'c', 'd' and 2 more"},
        {"render " + std::string(50, 'x') + " " + EmptyWord + " c", 2,
         "render takes SCORE and OUT.wav, not '" + std::string(40, 'x') + "...', '' and 'c'"},
        {"snapshot", 2, "snapshot takes OUT.png and was given nothing"},
        {"snapshot a.png b.png", 2, "snapshot takes OUT.png, not 'a.png' and 'b.png'"},
        // "--" ends the options wherever it stands, and is dropped; an
        // option's value is taken whatever it is.
        {"render -- --x.score new.wav", 1, "cannot open score '--x.score': No such file or directory"},
        {"-- --help", 2, "unknown command '--help'"},
        {"render demo.score new.wav -- --bogus", 2,
         "render takes SCORE and OUT.wav, not 'demo.score', 'new.wav' and '--bogus'"},
        {"render demo.score -- new.wav --", 2,
         "render takes SCORE and OUT.wav, not 'demo.score', 'new.wav' and '--'"},
        {"--plugin -- render demo.score new.wav", 1, "cannot load plugin '--'" + NotFound},
        // An empty plugin path is no file, as an empty output path is none.
        {"--plugin " + EmptyWord + " render demo.score new.wav", 1, "cannot load plugin '': the path is empty"},
        // A score without `end` is told so at the last line it has.
        {"render noend.score new.wav", 1, "noend.score:1: the score has no 'end' event"},
        {"render blank.score new.wav", 1, "blank.score:2: the score has no 'end' event"},
        // Characters that show nothing are escaped where a field is quoted.
        {"render marks.score new.wav", 1, "marks.score:1: '\\ufeff0' is not a valid frame number"},
        {"render nbsp.score new.wav", 1, "nbsp.score:1: '0\\u00a0' is not a valid pan"},
#if !defined(_WIN32)
        // And in paths.
        {"render 'a\xE2\x80\xA8.score' new.wav", 1, "cannot open score 'a\\u2028.score': No such file or directory"},
        {"--plugin '\xE2\x80\x8Bx.so' render demo.score new.wav", 1, "cannot load plugin '\\u200bx.so'" + NotFound},
#endif
    };
    ExpectTold(cases, here, files, wav);

    // Words after "--" that start with '-' name files.
    const std::pair<std::string, std::string> runs[] = {{"-- render demo.score new.wav", "new.wav"},
                                                        {"render -- demo.score -new.wav", "-new.wav"}};
    for (const auto& [arguments, written] : runs) {
        ASSERT_EQ(0, Run(arguments, here)) << arguments << ": " << Error();
        EXPECT_TRUE(wav == Read(dir / written)) << arguments;
        fs::remove(dir / written);
    }
    EXPECT_EQ(files, Names());
}

TEST_F(HostProgram, APluginNamedWithoutAFolderIsAFileInTheCurrentFolder) {
    Write("demo.score", DemoScore);
    const std::string here = InFolder(dir);
    ASSERT_EQ(0, Run("render demo.score default.wav", here)) << Error();
    // Not looked for beside the program either.
    const std::string besideTheProgram = fs::path(LUMENFOLD_PLUGIN_PATH).filename().string();
    EXPECT_EQ(1, Run("--plugin " + besideTheProgram + " render demo.score out.wav", here));
    EXPECT_EQ("lumenfold-host: cannot load plugin '" + besideTheProgram + "'" + NotFound + "\n", Error());

    // Found by its name as it stands, with no extension added.
    fs::copy_file(LUMENFOLD_PLUGIN_PATH, dir / PluginName);
    fs::copy_file(LUMENFOLD_PLUGIN_PATH, dir / "myplug");
    for (const std::string& name : {PluginName, std::string("myplug")}) {
        ASSERT_EQ(0, Run("--plugin " + name + " render demo.score out.wav", here)) << Error();
        EXPECT_EQ("rendered 4100 frames to out.wav\n", Error());
        EXPECT_TRUE(Read(dir / "default.wav") == Read(dir / "out.wav"));
    }
    fs::remove(dir / "myplug");
    EXPECT_EQ(1, Run("--plugin myplug render demo.score out.wav", here));
    EXPECT_EQ("lumenfold-host: cannot load plugin 'myplug'" + NotFound + "\n", Error());
}

#if !defined(_WIN32)
TEST_F(HostProgram, AFailedWriteIsReportedAndTheOldFileKept) {
    const fs::path score = Write("long.score", "0 on 1 0 1 0\n100000 end\n");
    const fs::path wav = Write("out.wav", "an older file");
    // The system stops files at 32 KiB, as a full disk would; the signal
    // that would end the program instead is ignored, so the write fails.
    EXPECT_EQ(1, Run("render " + score.string() + " " + wav.string(), "trap '' XFSZ; ulimit -f 64; exec "));
    EXPECT_NE(std::string::npos, Read(dir / "stderr").find("cannot write '" + wav.string() + "': File too large"))
        << Read(dir / "stderr");
    EXPECT_EQ("an older file", Read(wav));
    EXPECT_EQ((Listing{"long.score", "out.wav", "stderr", "stdout"}), Names());
}

// The resident size of a running process in KiB, 0 once it has ended.
long ResidentKiB(pid_t pid) {
    std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Runs the host program, its output in dir/stdout and dir/stderr; returns its
// exit status and sets `peakKiB` to its peak resident size. A program that
// would grow without end (reading /dev/zero whole, say) is killed once it
// holds more than `ceilingKiB`, so that it fails the test rather than the
// machine; its status is then -1.
//
// The program is started by fork and exec, not posix_spawn: a spawned child
// shares this process's memory until it runs the program, and the system
// takes this process's peak for the child's then; a forked child starts from
// what this process holds at the fork (a few MiB).
int RunMeasured(const fs::path& dir, const std::vector<std::string>& arguments, long& peakKiB,
                long ceilingKiB = 2 * 1024 * 1024) {
    std::vector<std::string> words{LUMENFOLD_HOST_PATH};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const std::string out = (dir / "stdout").string(), error = (dir / "stderr").string();
    const pid_t pid = fork();
    if (pid == 0) {
        const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int errorFd = open(error.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (outFd >= 0 && errorFd >= 0 && dup2(outFd, 1) == 1 && dup2(errorFd, 2) == 2)
            execv(argv[0], argv.data());
        _exit(127);
    }
    if (pid < 0) return -1;
    int status = 0;
    rusage usage{};
    for (;;) {
        const pid_t ended = wait4(pid, &status, WNOHANG, &usage);
        if (ended == pid) break;
        if (ended != 0) return -1;
        if (ResidentKiB(pid) > ceilingKiB) {
            kill(pid, SIGKILL);
            if (wait4(pid, &status, 0, &usage) != pid) return -1;
            break;
        }
        usleep(1000);
    }
    peakKiB = usage.ru_maxrss;  // in KiB on Linux
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Starts a process that writes `byte` into the FIFO `path` without end; it
// stops when the reader closes it (the write fails with EPIPE: the signal
// that would come with it is ignored there, and never reaches this process).
pid_t FeedEndlessly(const fs::path& path, char byte) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    signal(SIGPIPE, SIG_IGN);
    const int fd = open(path.c_str(), O_WRONLY);
    char bytes[4096];
    std::memset(bytes, byte, sizeof bytes);
    while (fd >= 0 && write(fd, bytes, sizeof bytes) > 0) {
    }
    _exit(0);
}

TEST_F(HostProgram, AScoreIsReadInLittleMemoryWhateverItHolds) {
    const std::string tooLong = "the line is longer than 65536 bytes";
    const std::string notText = "is not a text score: it holds a NUL byte at its start";
    // A voice sounds for 100 frames; each line at the limit, or a byte past it.
    const std::string score = "0 on 1 0 0.8 0\n100 end\n";
    const auto line = [](const std::string& text, size_t bytes, char pad) {
        return text + std::string(bytes - text.size(), pad);
    };
    const std::string atTheLimit = line("0 on 1 0 0.8 0 #", 65536, '-') + "\n" + line("100 end", 65536, ' ');
    const std::string pastIt = line("0 on 1 0 0.8 0 #", 65537, '-') + "\n100 end\n";
    {
        // Written a MB at a time: this process's own memory is the start of
        // a child's.
        std::ofstream big(dir / "big.score", std::ios::binary);
        const std::string megabyte(1000000, 'x');
        for (int i = 0; i < 100; ++i) big << megabyte;
    }
    ASSERT_EQ(0, mkfifo((dir / "text.fifo").c_str(), 0600));
    ASSERT_EQ(0, mkfifo((dir / "zero.fifo").c_str(), 0600));
    Write("limit.score", atTheLimit);
    Write("past.score", pastIt);
    Write("plain.score", score);
    const fs::path wav = dir / "out.wav";
    struct Case {
        fs::path score;
        char feed;  // what a FIFO is fed
        int status;
        std::string message;  // the first line, after "lumenfold-host: " on an error
    };
    const Case cases[] = {
        {"/dev/zero", 0, 2, "'/dev/zero' " + notText},
        {dir / "zero.fifo", '\0', 2, "'" + Escaped((dir / "zero.fifo").string()) + "' " + notText},
        {dir / "text.fifo", 'x', 1, Escaped((dir / "text.fifo").string()) + ":1: " + tooLong},
        {dir / "big.score", 0, 1, Escaped((dir / "big.score").string()) + ":1: " + tooLong},
        {dir / "past.score", 0, 1, Escaped((dir / "past.score").string()) + ":1: " + tooLong},
        {dir / "limit.score", 0, 0, "rendered 100 frames to " + Escaped(wav.string())},
    };
    // What the program holds to print its usage (a child starts with what
    // this process holds, tens of MiB under the address sanitizer): reading
    // a score adds its buffers of 64 KiB, and the render of a short score
    // little more.
    long baseKiB = 0;
    ASSERT_EQ(0, RunMeasured(dir, {"--help"}, baseKiB));
    for (const Case& c : cases) {
        const pid_t feeder = fs::is_fifo(c.score) ? FeedEndlessly(c.score, c.feed) : -1;
        long peakKiB = 0;
        EXPECT_EQ(c.status, RunMeasured(dir, {"render", c.score.string(), wav.string()}, peakKiB, 256 * 1024))
            << c.score;
        if (feeder > 0) {
            kill(feeder, SIGKILL);  // if it never got to the FIFO
            waitpid(feeder, nullptr, 0);
        }
        const std::string error = Read(dir / "stderr");
        EXPECT_EQ((c.status == 0 ? "" : "lumenfold-host: ") + c.message, error.substr(0, error.find('\n')))
            << error.substr(0, 300);
        EXPECT_GT(peakKiB, 0);
        EXPECT_LT(peakKiB, baseKiB + 16 * 1024)
            << c.score << ": peak resident size " << peakKiB << " KiB, " << baseKiB << " KiB for --help";
        EXPECT_EQ(c.status == 0, fs::exists(wav)) << c.score;
    }
    // The line at the limit is the score it pads.
    const std::string padded = Read(wav);
    ASSERT_EQ(0, Run("render " + (dir / "plain.score").string() + " " + wav.string())) << Error();
    EXPECT_TRUE(padded == Read(wav));
}

TEST_F(HostProgram, ALongRenderGoesToTheFileAsItIsMadeInLittleMemory) {
    // 20 million frames (160 MB of samples) with a voice and knob events.
    const std::string text = "0 on 1 0 0.8 0.25\n0 knob 0.2\n30000 knob 0.9\n60000 release 1\n20000000 end\n";
    const fs::path score = Write("long.score", text);
    const fs::path wav = dir / "long.wav";
    long peakKiB = 0;
    ASSERT_EQ(0, RunMeasured(dir, {"render", score.string(), wav.string()}, peakKiB)) << Read(dir / "stderr");
    EXPECT_GT(peakKiB, 0);
    EXPECT_LT(peakKiB, 100 * 1024) << "peak resident size " << peakKiB << " KiB";

    // The file is the render made here, a call at a time, compared as it
    // comes.
    std::ifstream file(wav, std::ios::binary);
    std::vector<char> header(58);
    ASSERT_TRUE(file.read(header.data(), 58));
    EXPECT_EQ(160000050u, U32(header, 4));
    EXPECT_EQ(20000000u, U32(header, 46));
    EXPECT_EQ(160000000u, U32(header, 54));
    const host::Score parsed = host::ParseScore(text, "long.score");
    host::PluginLibrary library(LUMENFOLD_PLUGIN_PATH);
    host::Host hostObject("test");
    host::Instance plug = host::CreateInstance(library, hostObject, 1);
    std::unique_ptr<host::EditorSession> editor;
    host::RenderOptions options;
    options.setKnob = [&](TSynthPlug& p, float value) {
        if (!editor) editor = std::make_unique<host::EditorSession>(p);
        ASSERT_TRUE(editor->SetControl(0, value));
    };
    int64_t position = 0, firstDifference = -1;
    bool sounded = false;
    std::vector<char> bytes;
    host::RenderScore(*plug, parsed, "long.score", options, [&](const float* samples, int32_t count) {
        bytes.resize(static_cast<size_t>(count) * 8);
        file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (firstDifference < 0 && (!file || std::memcmp(bytes.data(), samples, bytes.size()) != 0))
            firstDifference = position;
        for (int32_t i = 0; i < 2 * count; ++i) sounded = sounded || samples[i] != 0.0f;
        position += count;
    });
    editor.reset();
    EXPECT_EQ(-1, firstDifference) << "the file differs in the block at frame " << firstDifference;
    EXPECT_TRUE(sounded);
    EXPECT_EQ(std::char_traits<char>::eof(), file.get());
}
#endif
}  // namespace
