// Where lumenfold-host's output goes: regular files replaced whole, links
// kept, pipes, devices and descriptors written straight into, what cannot be
// written (or must not be: the score) refused before anything is written,
// interrupts cleaned up after, however many arrive. Everything happens in the
// test's own folder: its own FIFO, device node, links and sticky folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#if !defined(_WIN32)
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#else
#include <windows.h>
#endif

#include "host/Output.h"
#include "host/Text.h"
#include "tests/host/HostProgram.h"

namespace {

namespace fs = std::filesystem;
using hosttest::Listing;

// Long enough that the WAV goes out in several writes.
const char* const Score =
    "0 on 1 0 0.8 0\n"
    "0 on 2 400 0.6 0.5\n"
    "9000 pitch 1 -300\n"
    "12000 release 1\n"
    "15000 release 2\n"
    "20000 end\n";

class Output : public hosttest::Scratch {
protected:
    void SetUp() override {
        Scratch::SetUp();
        score = Write("s.score", Score);
        ASSERT_EQ(0, Run("render " + score.string() + " " + (dir / "reference.wav").string())) << Read(dir / "stderr");
        reference = Read(dir / "reference.wav");
        ASSERT_EQ(58u + 20000u * 8u, reference.size());
        fs::remove(dir / "reference.wav");
    }

    // Renders the score to `out`; the exit status.
    int Render(const fs::path& out, const std::string& prefix = "") {
        return Run("render " + Quoted(score.string()) + " " + Quoted(out.string()), prefix);
    }

    // A word as the shell passes it on, whatever it is (empty too).
    static std::string Quoted(const std::string& word) {
#if defined(_WIN32)
        return "\"" + word + "\"";
#else
        return "'" + word + "'";
#endif
    }

    // Everything in the test's folder but the program's standard output and
    // error, one line an entry: its name, type, permissions, owner, time of
    // last change, and content or link target. What a refused run leaves
    // exactly as it was.
    std::vector<std::string> Tree() {
        std::vector<std::string> lines;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
            const fs::path name = entry.path().lexically_relative(dir);
            if (name == "stdout" || name == "stderr") continue;
            const fs::file_status status = entry.symlink_status();
            std::ostringstream line;
            line << name.generic_string() << " type " << static_cast<int>(status.type()) << " mode " << std::oct
                 << static_cast<unsigned>(status.permissions()) << std::dec;
#if defined(_WIN32)
            if (status.type() == fs::file_type::regular)
                line << " changed " << entry.last_write_time().time_since_epoch().count();
#else
            struct stat st {};
            ::lstat(entry.path().c_str(), &st);
            line << " owner " << st.st_uid << ":" << st.st_gid << " changed " << st.st_mtim.tv_sec << "."
                 << st.st_mtim.tv_nsec;
#endif
            if (status.type() == fs::file_type::symlink)
                line << " -> " << fs::read_symlink(entry.path()).generic_string();
            else if (status.type() == fs::file_type::regular)
                line << " holds " << ::testing::PrintToString(Read(entry.path()));
            lines.push_back(line.str());
        }
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    // The entries that differ between two trees, as they were and as they are.
    static std::string Changes(const std::vector<std::string>& before, const std::vector<std::string>& after) {
        std::vector<std::string> were, are;
        std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(were));
        std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(are));
        std::string text = "were:\n";
        for (const std::string& line : were) text += "  " + line + "\n";
        text += "are:\n";
        for (const std::string& line : are) text += "  " + line + "\n";
        return text;
    }

    struct Refusal {
        std::string out;  // the output as named on the command line
        // The reason after "cannot write 'OUT': "; ending in ": ", the start of
        // it, the system's words following; empty: the system's, whatever its
        // words.
        std::string says;
        bool renderOnly = false;  // the score itself: snapshot has none
    };

    // Each output refused by render and by snapshot, with status 1 and the
    // message, and nothing in the test's folder written or changed (`prefix`
    // goes before the program in the shell; `program` is the program's
    // words).
    void ExpectRefused(const std::vector<Refusal>& refusals, const std::string& prefix,
                       const std::string& program = LUMENFOLD_HOST_PATH) {
        const std::vector<std::string> before = Tree();
        for (const Refusal& refusal : refusals) {
            for (const std::string command : {"render", "snapshot"}) {
                if (refusal.renderOnly && command == "snapshot") continue;
                const std::string arguments = command == "render"
                                                  ? "render " + Quoted(score.string()) + " " + Quoted(refusal.out)
                                                  : "snapshot " + Quoted(refusal.out);
                SCOPED_TRACE(arguments);
                EXPECT_EQ(1, Run(arguments, prefix, program));
                const std::string start = "lumenfold-host: cannot write '" + host::Escaped(refusal.out) + "': ";
                if (refusal.says.empty() || refusal.says.ends_with(": ")) {
                    const std::string error = Error();
                    EXPECT_EQ(0u, error.find(start + refusal.says)) << error;
                    EXPECT_GT(error.size(), start.size() + refusal.says.size() + 1) << "no reason: " << error;
                } else {
                    EXPECT_EQ(start + refusal.says + "\n", Error());
                }
                const std::vector<std::string> after = Tree();
                EXPECT_TRUE(before == after) << Changes(before, after);
                EXPECT_EQ(Score, Read(score));
            }
        }
    }

#if !defined(_WIN32)
    // A folder that `user` may not write, holding writable.wav, which the
    // user may.
    bool MakeLockedFolder(const fs::path& folder, uid_t user) {
        fs::create_directories(folder);
        const fs::path writable = folder / "writable.wav";
        std::ofstream(writable, std::ios::binary) << "writable";
        return ::chmod(writable.c_str(), 0666) == 0 && ::chown(writable.c_str(), user, user) == 0 &&
               ::chmod(folder.c_str(), 0555) == 0;
    }
#endif

    fs::path score;
    std::string reference;  // the score rendered to a new regular file
};

TEST_F(Output, AFileIsReplacedWholeAndOtherHardLinksKeepTheOldContent) {
    const fs::path out = Write("out.wav", "an older file");
    fs::create_hard_link(out, dir / "hard.wav");
    ASSERT_EQ(0, Render(out)) << Error();
    EXPECT_EQ(reference, Read(out));
    EXPECT_EQ("an older file", Read(dir / "hard.wav"));
    EXPECT_EQ((Listing{"hard.wav", "out.wav", "s.score", "stderr", "stdout"}), Names());
    // Messages go to standard error, which may not be the file.
    EXPECT_EQ("", Read(dir / "stdout"));
    EXPECT_EQ("rendered 20000 frames to " + host::Escaped(out.string()) + "\n", Error());
}

TEST_F(Output, ANameOfTheLongestLengthWorks) {
#if defined(_WIN32)
    // As long as a path may be there.
    const std::string name(std::min<size_t>(255, MAX_PATH - 1 - (dir.string().size() + 1)), 'n');
#else
    const std::string name(255, 'n');
#endif
    ASSERT_EQ(0, Render(dir / name)) << Error();
    EXPECT_EQ(reference, Read(dir / name));
    EXPECT_EQ((Listing{name, "s.score", "stderr", "stdout"}), Names());
}

TEST_F(Output, NonFiniteSamplesAreWrittenAsRenderedAndCountedInAWarning) {
    struct Case {
        std::string score;
        std::string warning;  // empty: none
        int64_t frames, nonFinite, first;
    };
    const Case cases[] = {
        // The frequency overflows: the voice is NaN until its release ends.
        {"0 on 1 0 1 0\n0 on 2 1220000 1 0\n100 release 2\n2000 end\n",
         "warning: 151 of the 2000 frames hold a NaN or infinite sample, the first at frame 0\n", 2000, 151, 0},
        // The sample overflows as the attack grows.
        {"0 on 1 0 3e38 0\n300 release 1\n4000 end\n",
         "warning: 131 of the 4000 frames hold a NaN or infinite sample, the first at frame 39\n", 4000, 131, 39},
        {Score, "", 20000, 0, -1},
    };
    for (const Case& c : cases) {
        const fs::path scoreFile = Write("n.score", c.score);
        const fs::path out = dir / "n.wav";
        ASSERT_EQ(0, Run("render " + scoreFile.string() + " " + out.string())) << Error();
        const std::string error = Error();
        if (c.warning.empty())
            EXPECT_EQ(std::string::npos, error.find("warning")) << error;
        else
            EXPECT_NE(std::string::npos, error.find("lumenfold-host: " + c.warning)) << error;
        // The warning counts what the file holds.
        const std::string bytes = Read(out);
        ASSERT_EQ(58 + static_cast<size_t>(c.frames) * 8, bytes.size());
        int64_t nonFinite = 0, first = -1;
        for (int64_t frame = 0; frame < c.frames; ++frame) {
            float sample[2];
            std::memcpy(sample, bytes.data() + 58 + frame * 8, sizeof sample);
            if (std::isfinite(sample[0]) && std::isfinite(sample[1])) continue;
            if (nonFinite++ == 0) first = frame;
        }
        EXPECT_EQ(c.nonFinite, nonFinite);
        EXPECT_EQ(c.first, first);
    }
}

#if !defined(_WIN32)
// Whether the file system of `folder` makes files with no name.
bool UnnamedFilesIn(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

// Whether this process holds a file with no name open in `folder`.
bool HoldsAnUnnamedFileIn(const fs::path& folder) {
    for (const fs::directory_entry& fd : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const fs::path target = fs::read_symlink(fd.path(), error);
        if (!error && target.parent_path() == fs::canonical(folder) && target.filename().string().starts_with("#") &&
            target.filename().string().ends_with(" (deleted)"))
            return true;
    }
    return false;
}
#endif

class TemporaryFile : public hosttest::Scratch {};

// The file being written, in the program itself: with no name where the
// system makes such files, so the folder shows nothing of it; otherwise (on
// Windows, or as the tests have it) under a hidden name in the output's
// folder. Either way the old file stays until the new one is complete, and
// one dropped half written leaves nothing.
TEST_F(TemporaryFile, HasNoNameWhereTheSystemAllowsAndAHiddenOneOtherwise) {
    struct NamedFiles {
        explicit NamedFiles(bool named) { host::UseNamedTemporaryFiles(named); }
        ~NamedFiles() { host::UseNamedTemporaryFiles(false); }
    };
    for (const bool forceNamed : {false, true}) {
#if defined(_WIN32)
        const bool named = true;
#else
        const bool named = forceNamed || !UnnamedFilesIn(dir);
        if (!forceNamed && named) std::cout << "the test's folder is on a file system that makes no unnamed files\n";
#endif
        const NamedFiles mode(forceNamed);
        for (const bool commit : {true, false}) {
            SCOPED_TRACE(::testing::Message() << (forceNamed ? "named" : "as the system allows") << ", "
                                              << (commit ? "committed" : "dropped"));
            const fs::path out = Write("out.wav", "an older file");
            {
                host::OutputFile output(out.string());
                EXPECT_FALSE(output.get_isDirect());
                output.Write("new ", 4);
                output.Write("content", 7);
                const fs::path temporary = output.get_temporaryPath();
                if (named) {
                    const std::string name = temporary.filename().string();
                    EXPECT_EQ(out.parent_path(), temporary.parent_path());
                    EXPECT_TRUE(name.size() == 17 && name.starts_with(".lumenfold-")) << name;
                    EXPECT_EQ((Listing{name, "out.wav"}), Names());
#if !defined(_WIN32)
                    struct stat st {};
                    EXPECT_EQ(0, ::stat(temporary.c_str(), &st));
                    EXPECT_EQ(S_IFREG | 0600u, st.st_mode);
#endif
                } else {
                    EXPECT_EQ(fs::path(), temporary);
                    EXPECT_EQ(Listing{"out.wav"}, Names());
#if !defined(_WIN32)
                    // In the output's folder, so that it is renamed within
                    // its file system.
                    EXPECT_TRUE(HoldsAnUnnamedFileIn(dir));
#endif
                }
                EXPECT_EQ("an older file", Read(out));
                if (commit) output.Commit();
            }
            EXPECT_EQ(commit ? "new content" : "an older file", Read(out));
            EXPECT_EQ(Listing{"out.wav"}, Names());
        }
    }
}

#if defined(_WIN32)

TEST_F(Output, TheNullDeviceIsWrittenStraightInto) {
    for (const char* device : {"NUL", "nul"}) {
        ASSERT_EQ(0, Render(device)) << Error();
        EXPECT_EQ("rendered 20000 frames to " + std::string(device) + "\n", Error());
        EXPECT_EQ((Listing{"s.score", "stderr", "stdout"}), Names());
    }
}

TEST_F(Output, EveryRefusalComesBeforeAnythingIsWrittenAndChangesNothing) {
    fs::create_directories(dir / "real");
    const fs::path readOnly = Write("read-only.wav", "read-only");
    ASSERT_TRUE(SetFileAttributesA(readOnly.string().c_str(), FILE_ATTRIBUTE_READONLY));
    fs::create_hard_link(score, dir / "hard.score");
    const std::string itIsTheScore = "it is the score being rendered";
    std::vector<Refusal> refusals = {
        {"", "the path is empty"},
        {(dir / "real").string(), "it is a directory"},
        {(dir / "missing" / "out.wav").string(),
         "cannot create a file in the folder '" + host::Escaped((dir / "missing").string()) + "': "},
        {readOnly.string(), ""},
        {score.string(), itIsTheScore, true},
        // The same file, named in other letters, through another folder
        // name and through another hard link.
        {(dir / "S.SCORE").string(), itIsTheScore, true},
        {(dir / "real" / ".." / "s.score").string(), itIsTheScore, true},
        {(dir / "hard.score").string(), itIsTheScore, true},
    };
    std::error_code error;
    fs::create_symlink(score, dir / "score-link.score", error);
    if (!error)
        refusals.push_back({(dir / "score-link.score").string(), itIsTheScore, true});
    else
        std::cout << "no symbolic link to the score here: " << error.message() << "\n";
    ExpectRefused(refusals, "");
    SetFileAttributesA(readOnly.string().c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The test's own handler: the console's events reach every process on it.
BOOL WINAPI Survive(DWORD) { return TRUE; }

// Starts a long render over out.wav on the test's console and waits for its
// temporary file.
HANDLE StartLongRender(const fs::path& dir, const std::function<size_t()>& names) {
    std::string command = std::string("\"") + LUMENFOLD_HOST_PATH + "\" render \"" + (dir / "long.score").string() +
                          "\" \"" + (dir / "out.wav").string() + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return nullptr;
    CloseHandle(process.hThread);
    for (int waited = 0; waited < 60000 && names() < 6; waited += 5) Sleep(5);
    return process.hProcess;
}

DWORD ExitCode(HANDLE process) {
    DWORD code = 0;
    if (WaitForSingleObject(process, 60000) != WAIT_OBJECT_0) TerminateProcess(process, 1);
    GetExitCodeProcess(process, &code);
    CloseHandle(process);
    return code;
}

TEST_F(Output, ConsoleInterruptsRemoveTheTemporaryFile) {
    Write("long.score", "0 on 1 0 1 0\n20000000 end\n");
    const Listing after{"long.score", "out.wav", "s.score", "stderr", "stdout"};
    // A console of the test's own, which the events travel through.
    FreeConsole();
    ASSERT_TRUE(AllocConsole()) << GetLastError();
    ASSERT_TRUE(SetConsoleCtrlHandler(Survive, TRUE));
    const auto names = [&] { return Names().size(); };
    // Ctrl-C (wine passes neither Ctrl-Break nor the close event between
    // processes).
    Write("out.wav", "an older file");
    HANDLE process = StartLongRender(dir, names);
    ASSERT_NE(nullptr, process);
    EXPECT_EQ(6u, Names().size()) << "no temporary file appeared";
    EXPECT_TRUE(GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0)) << GetLastError();
    EXPECT_EQ(STATUS_CONTROL_C_EXIT, ExitCode(process));
    EXPECT_EQ(after, Names());
    EXPECT_EQ("an older file", Read(dir / "out.wav"));

    // A doubled Ctrl-C: the second event's handler waits while the first
    // one's removes the file and ends the program.
    for (int run = 0; run < 5; ++run) {
        process = StartLongRender(dir, names);
        ASSERT_NE(nullptr, process);
        EXPECT_EQ(6u, Names().size()) << "no temporary file appeared";
        EXPECT_TRUE(GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0)) << GetLastError();
        EXPECT_TRUE(GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0)) << GetLastError();
        EXPECT_EQ(STATUS_CONTROL_C_EXIT, ExitCode(process)) << "run " << run;
        ASSERT_EQ(after, Names()) << "run " << run;
        EXPECT_EQ("an older file", Read(dir / "out.wav"));
    }

    // Ctrl-C ignored from the start stays ignored.
    ASSERT_TRUE(SetConsoleCtrlHandler(nullptr, TRUE));
    process = StartLongRender(dir, names);
    SetConsoleCtrlHandler(nullptr, FALSE);
    ASSERT_NE(nullptr, process);
    EXPECT_TRUE(GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0));
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(process, 300)) << "ended by an ignored Ctrl-C";
    TerminateProcess(process, 1);
    EXPECT_EQ(1u, ExitCode(process));
    SetConsoleCtrlHandler(Survive, FALSE);
    FreeConsole();
}

// A process ended by TerminateProcess runs nothing more of its own (wine
// ends a program so on SIGTERM and SIGHUP): the temporary file, marked for
// deletion, goes as the system closes its handle. Ended as the file appears
// and at moments of the writing after it.
TEST_F(Output, AProcessEndedFromOutsideLeavesNoTemporaryFile) {
    Write("long.score", "0 on 1 0 1 0\n20000000 end\n");
    const Listing after{"long.score", "out.wav", "s.score", "stderr", "stdout"};
    const auto names = [&] { return Names().size(); };
    std::mt19937 random(std::random_device{}());
    for (int run = 0; run < 4; ++run) {
        Write("out.wav", "an older file");
        HANDLE process = StartLongRender(dir, names);
        ASSERT_NE(nullptr, process);
        ASSERT_EQ(6u, Names().size()) << "no temporary file appeared";
        if (run > 0) Sleep(random() % 300);
        ASSERT_TRUE(TerminateProcess(process, 9)) << GetLastError();
        EXPECT_EQ(9u, ExitCode(process)) << "run " << run;
        EXPECT_EQ(after, Names()) << "run " << run;
        EXPECT_EQ("an older file", Read(dir / "out.wav"));
    }
}

#else

mode_t ModeOf(const fs::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

// The host program as the tests run it: the one built to ship, and the build
// for the tests whose temporary files are named from the start, as where the
// system makes no unnamed files. The plugin is named for both.
struct Program {
    const char* what;
    const char* path;
    bool named;

    // The program's words in a shell.
    std::string Words() const { return std::string(path) + " --plugin '" + LUMENFOLD_PLUGIN_PATH + "'"; }
};
const Program Programs[] = {
    {"lumenfold-host", LUMENFOLD_HOST_PATH, false},
    {"lumenfold-host with named temporary files", LUMENFOLD_NAMED_HOST_PATH, true},
};

// Every signal that ends a program by default and comes from outside it.
std::vector<int> EndingSignals() {
    std::vector<int> signals{SIGINT,  SIGTERM,   SIGHUP,  SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1,
                             SIGUSR2, SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,   SIGPWR,  SIGSTKFLT};
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) signals.push_back(sig);
    return signals;
}

// Reads a FIFO to its end on a thread of its own, as another program would.
class FifoReader {
public:
    explicit FifoReader(fs::path fifo) : fifo_(std::move(fifo)), thread_([this] { Read(); }) {}
    // Everything that came through; a writer that never came is stood in for,
    // so this never waits for ever.
    std::string Finish() {
        const int nobodyCame = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK);
        if (nobodyCame >= 0) ::close(nobodyCame);
        thread_.join();
        return bytes_;
    }

private:
    void Read() {
        const int fd = ::open(fifo_.c_str(), O_RDONLY);
        if (fd < 0) return;
        char chunk[65536];
        for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) > 0;) bytes_.append(chunk, static_cast<size_t>(n));
        ::close(fd);
    }

    fs::path fifo_;
    std::string bytes_;
    std::thread thread_;
};

TEST_F(Output, AFifoGetsExactlyTheBytesOfAFileAndStaysAFifo) {
    const fs::path fifo = dir / "fifo";
    ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
    fs::create_symlink("fifo", dir / "fifo-link");
    for (const fs::path& out : {fifo, dir / "fifo-link"}) {
        FifoReader reader(fifo);
        EXPECT_EQ(0, Render(out)) << Error();
        EXPECT_EQ(reference, reader.Finish()) << out;
        EXPECT_TRUE(S_ISFIFO(ModeOf(fifo)));
        EXPECT_TRUE(S_ISLNK(ModeOf(dir / "fifo-link")));
        EXPECT_EQ((Listing{"fifo", "fifo-link", "s.score", "stderr", "stdout"}), Names()) << out;
    }
}

TEST_F(Output, AnOpenDescriptorIsWrittenStraightInto) {
    // The program's standard output named through /proc (as /dev/stdout
    // is), and through a link of the test's own: a pipe gets the WAV alone,
    // and a file the output was redirected to gets it in place.
    fs::create_symlink("/proc/self/fd/1", dir / "stdout-link");
    for (const std::string& out : {std::string("/proc/self/fd/1"), (dir / "stdout-link").string()}) {
        const std::string piped = (dir / "piped.wav").string(), redirected = (dir / "redirected.wav").string();
        const std::string render = std::string(LUMENFOLD_HOST_PATH) + " render " + score.string() + " " + out;
        ASSERT_EQ(0, Status(std::system((render + " 2>" + (dir / "stderr").string() + " | cat >" + piped).c_str())))
            << Error();
        EXPECT_EQ(reference, Read(piped)) << out;
        EXPECT_EQ("rendered 20000 frames to " + out + "\n", Error());
        ASSERT_EQ(0, Status(std::system((render + " >" + redirected + " 2>" + (dir / "stderr").string()).c_str())))
            << Error();
        EXPECT_EQ(reference, Read(redirected)) << out;
        EXPECT_TRUE(S_ISLNK(ModeOf(dir / "stdout-link")));
        EXPECT_EQ((Listing{"piped.wav", "redirected.wav", "s.score", "stderr", "stdout", "stdout-link"}), Names()) << out;
        fs::remove(piped);
        fs::remove(redirected);
    }
}

TEST_F(Output, ADeviceIsWrittenStraightInto) {
    // A null device of the test's own.
    const fs::path device = dir / "null";
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "cannot make a device node here (" << std::strerror(errno) << ")";
    ASSERT_EQ(0, Render(device)) << Error();
    EXPECT_TRUE(S_ISCHR(ModeOf(device)));
    EXPECT_EQ((Listing{"null", "s.score", "stderr", "stdout"}), Names());
}

TEST_F(Output, LinksStayLinksAndTheFileTheyEndAtIsReplaced) {
    // a.wav -> sub/b.wav -> ../real/c.wav, each relative to its own folder.
    fs::create_directories(dir / "sub");
    fs::create_directories(dir / "real");
    const fs::path file = Write("real/c.wav", "an older file");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("../real/c.wav", dir / "sub" / "b.wav");
    fs::create_symlink("sub/b.wav", dir / "a.wav");
    ASSERT_EQ(0, Render(dir / "a.wav")) << Error();
    EXPECT_EQ(fs::path("sub/b.wav"), fs::read_symlink(dir / "a.wav"));
    EXPECT_EQ(fs::path("../real/c.wav"), fs::read_symlink(dir / "sub" / "b.wav"));
    EXPECT_EQ(reference, Read(file));
    EXPECT_EQ(S_IFREG | 0640u, ModeOf(file));
    EXPECT_EQ((Listing{"a.wav", "real", "s.score", "stderr", "stdout", "sub"}), Names());
    EXPECT_EQ(Listing{"c.wav"}, Names(dir / "real"));
    EXPECT_EQ(Listing{"b.wav"}, Names(dir / "sub"));
}

// As root, the shell prefix that runs the program as user 65534, whom file
// permissions stop as they do not stop root; empty where that cannot be done
// (no setpriv, or the program cannot be reached as that user).
std::string AsUser65534(const std::function<int(const std::string&)>& run) {
    if (::access("/usr/bin/setpriv", X_OK) != 0) return {};
    const std::string prefix = "exec /usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups ";
    return run(prefix) == 0 ? prefix : std::string();
}

// The user a test runs the program as, whom file permissions stop: this
// process's user, or as root user 65534.
struct RunningUser {
    bool root = false;
    std::string prefix;  // the shell prefix that runs the program as the user
    bool runs = false;   // whether the program runs as that user here
    uid_t id = 0;
};

RunningUser TheRunningUser(const std::function<int(const std::string&)>& run) {
    RunningUser user;
    user.root = ::geteuid() == 0;
    if (user.root) user.prefix = AsUser65534(run);
    user.runs = !user.root || !user.prefix.empty();
    user.id = user.root ? 65534 : ::geteuid();
    return user;
}

TEST_F(Output, EveryRefusalComesBeforeAnythingIsWrittenAndChangesNothing) {
    // The user the program runs as: as root, user 65534.
    const auto [root, asUser, userRuns, user] =
        TheRunningUser([&](const std::string& prefix) { return Run("--help", prefix); });

    fs::create_directories(dir / "real");
    fs::create_symlink("real/nowhere.wav", dir / "dangling.wav");
    fs::create_symlink("loop2", dir / "loop1");
    fs::create_symlink("loop1", dir / "loop2");
    fs::create_symlink("real", dir / "folder-link");
    // The user's own score in the user's own folder, which nothing but the
    // check would keep from being replaced.
    ASSERT_EQ(0, ::chown(dir.c_str(), user, user));
    ASSERT_EQ(0, ::chown(score.c_str(), user, user));
    fs::create_symlink("s.score", dir / "score-link.score");
    fs::create_hard_link(score, dir / "hard.score");
    // A folder where the user may create files, with files the user may not
    // write: the user's own read-only file, and another user's.
    const fs::path shared = dir / "shared";
    fs::create_directories(shared);
    ASSERT_EQ(0, ::chmod(shared.c_str(), 0777));
    const fs::path readOnly = Write("shared/read-only.wav", "read-only");
    ASSERT_EQ(0, ::chmod(readOnly.c_str(), 0444));
    ASSERT_EQ(0, ::chown(readOnly.c_str(), user, user));
    fs::create_symlink("shared/read-only.wav", dir / "read-only-link.wav");
    const fs::path othersFile = Write("shared/others.wav", "another user's");
    // A folder the user may not write, with a file the user may.
    const fs::path locked = dir / "locked", writable = locked / "writable.wav";
    ASSERT_TRUE(MakeLockedFolder(locked, user));
    // A folder with the sticky bit, as /tmp is, and another user's file in it
    // that anyone may write: only its owner, the folder's or a privileged
    // process may replace it.
    const fs::path sticky = dir / "sticky";
    fs::create_directories(sticky);
    ASSERT_EQ(0, ::chmod(sticky.c_str(), 01777));
    const fs::path othersInSticky = Write("sticky/others.wav", "another user's");
    ASSERT_EQ(0, ::chmod(othersInSticky.c_str(), 0666));

    const std::string itIsTheScore = "it is the score being rendered";
    std::vector<Refusal> refusals = {
        {"", "the path is empty"},
        {(dir / "real").string(), "it is a directory"},
        {(dir / "folder-link").string(), "it is a directory"},
        // A dangling link is never replaced by a file.
        {(dir / "dangling.wav").string(), "it is a dangling link to '" + (dir / "real/nowhere.wav").string() + "'"},
        {(dir / "loop1").string(), "Too many levels of symbolic links"},
        // The folder the file goes in is named where no file can be made in
        // it.
        {(dir / "missing" / "out.wav").string(),
         "cannot create a file in the folder '" + (dir / "missing").string() + "': No such file or directory"},
        // The score, named again, through another folder name, a link and
        // another hard link.
        {score.string(), itIsTheScore, true},
        {(dir / "real" / ".." / "s.score").string(), itIsTheScore, true},
        {(dir / "score-link.score").string(), itIsTheScore, true},
        {(dir / "hard.score").string(), itIsTheScore, true},
    };
    std::vector<std::string> skipped;
    if (userRuns) {
        refusals.push_back({readOnly.string(), "Permission denied"});
        refusals.push_back({(dir / "read-only-link.wav").string(), "Permission denied"});
        refusals.push_back(
            {writable.string(), "cannot create a file in the folder '" + locked.string() + "': Permission denied"});
    } else {
        skipped.push_back("the user's read-only file, a writable file in a folder the user cannot write");
    }
    // Only root makes another user's file.
    if (root && userRuns) {
        refusals.push_back({othersFile.string(), "Permission denied"});
        refusals.push_back({othersInSticky.string(), "another user's file in the sticky folder '" + sticky.string() +
                                                         "': Operation not permitted"});
    } else {
        skipped.push_back("another user's file, another user's file in a sticky folder");
    }
    // With files limited to one block of 512 bytes (enough for a message),
    // an output that was begun would fail with "File too large": the refusal
    // comes before anything is written.
    ExpectRefused(refusals, "ulimit -f 1; " + (userRuns ? asUser : std::string()));
    ASSERT_EQ(0, ::chmod(locked.c_str(), 0755));
    for (const std::string& what : skipped)
        std::cout << "skipped (" << (root ? "setpriv cannot run the program as user 65534" : "not root")
                  << "): " << what << "\n";
}

// The sticky bit's rule, as the program applies it before rendering, is the
// system's: for each user the program runs as, owner of the folder and of the
// file, with and without the sticky bit, the file is replaced exactly where a
// process of that user may rename a file over it.
TEST_F(Output, InAStickyFolderAFileIsReplacedWhereTheSystemAllowsIt) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root makes files of other users";
    const std::string asUser = AsUser65534([&](const std::string& prefix) { return Run("--help", prefix); });
    if (asUser.empty()) GTEST_SKIP() << "setpriv cannot run the program as user 65534 here";
    constexpr uid_t Root = 0, User = 65534;
    const fs::path folder = dir / "folder", out = folder / "out.wav";
    const auto make = [&](uid_t folderOwner, uid_t fileOwner, mode_t folderMode) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        Write("folder/out.wav", "an older file");
        return ::chown(folder.c_str(), folderOwner, folderOwner) == 0 && ::chmod(folder.c_str(), folderMode) == 0 &&
               ::chown(out.c_str(), fileOwner, fileOwner) == 0 && ::chmod(out.c_str(), 0666) == 0;
    };
    // Whether a process of `runner` may rename a new file over the output.
    const auto systemAllows = [&](uid_t runner) {
        const std::string probe = (folder / "probe").string(), target = out.string();
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (runner != Root && (::setgroups(0, nullptr) != 0 || ::setresgid(runner, runner, runner) != 0 ||
                                   ::setresuid(runner, runner, runner) != 0))
                ::_exit(2);
            const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
            if (fd < 0) ::_exit(2);
            ::close(fd);
            const bool renamed = ::rename(probe.c_str(), target.c_str()) == 0;
            if (!renamed) ::unlink(probe.c_str());
            ::_exit(renamed ? 0 : errno == EPERM ? 1 : 2);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
    };
    for (const uid_t runner : {Root, User})
        for (const uid_t folderOwner : {Root, User})
            for (const uid_t fileOwner : {Root, User})
                for (const mode_t folderMode : {01777u, 0777u}) {
                    SCOPED_TRACE(::testing::Message() << "runner " << runner << ", folder " << folderOwner << " "
                                                      << std::oct << folderMode << std::dec << ", file "
                                                      << fileOwner);
                    ASSERT_TRUE(make(folderOwner, fileOwner, folderMode));
                    const int allows = systemAllows(runner);
                    ASSERT_NE(2, allows) << "the probe could not be made";
                    ASSERT_TRUE(make(folderOwner, fileOwner, folderMode));
                    const int status = Render(out, runner == Root ? "" : asUser);
                    if (allows == 0) {
                        EXPECT_EQ(0, status) << Error();
                        EXPECT_EQ(reference, Read(out));
                    } else {
                        EXPECT_EQ(1, status);
                        EXPECT_EQ("lumenfold-host: cannot write '" + out.string() +
                                      "': another user's file in the sticky folder '" + folder.string() +
                                      "': Operation not permitted\n",
                                  Error());
                        EXPECT_EQ("an older file", Read(out));
                    }
                    EXPECT_EQ(Listing{"out.wav"}, Names(folder));
                }
}

TEST_F(Output, TheNewFileKeepsTheOldOnesModeAndOwner) {
    for (const mode_t mode : {0600u, 0754u, 0640u}) {
        const fs::path out = Write("out.wav", "an older file");
        ASSERT_EQ(0, ::chmod(out.c_str(), mode));
        const bool root = ::geteuid() == 0;
        if (root) {
            ASSERT_EQ(0, ::chown(out.c_str(), 65534, 65534));
        }
        ASSERT_EQ(0, Render(out)) << Error();
        EXPECT_EQ(reference, Read(out));
        struct stat st {};
        ASSERT_EQ(0, ::stat(out.c_str(), &st));
        EXPECT_EQ(S_IFREG | mode, st.st_mode) << std::oct << mode;
        if (root) {
            EXPECT_EQ(65534u, st.st_uid);
            EXPECT_EQ(65534u, st.st_gid);
        }
        fs::remove(out);
    }
    // A new file is what creating it gives: private while being written,
    // then the umask's.
    ASSERT_EQ(0, Render(dir / "new.wav", "umask 027; exec ")) << Error();
    EXPECT_EQ(S_IFREG | 0640u, ModeOf(dir / "new.wav"));
}

// Where the folder itself is why no file can be made, the message names it:
// the folder the file goes in once the links are followed, as given, "." for
// the current one; with the unnamed temporary file and the named one alike.
TEST_F(Output, WhereNoFileCanBeMadeTheFolderItGoesInIsNamed) {
    const auto [root, asUser, userRuns, user] =
        TheRunningUser([&](const std::string& prefix) { return Run("--help", prefix); });
    ASSERT_EQ(0, ::chown(dir.c_str(), user, user));
    // A folder the user may not write, with a file the user may, and a link
    // to that file.
    const fs::path locked = dir / "locked", writable = locked / "writable.wav";
    ASSERT_TRUE(MakeLockedFolder(locked, user));
    fs::create_symlink("locked/writable.wav", dir / "link.wav");
    const std::string in = "cd '" + dir.string() + "' && ", inLocked = "cd '" + locked.string() + "' && ";
    const std::string cannot = "cannot create a file in the folder ";
    for (const Program& program : Programs) {
        SCOPED_TRACE(program.what);
        ExpectRefused({{"missing/deeper/x.wav", cannot + "'missing/deeper': No such file or directory"}}, in,
                      program.Words());
        if (!userRuns) continue;
        ExpectRefused({{"x.wav", cannot + "'.': Permission denied"}}, inLocked + asUser, program.Words());
        ExpectRefused({{"link.wav", cannot + "'locked': Permission denied"},
                       {"locked//x.wav", cannot + "'locked': Permission denied"}},
                      in + asUser, program.Words());
    }
    ASSERT_EQ(0, ::chmod(locked.c_str(), 0755));
    if (!userRuns) std::cout << "skipped (setpriv cannot run the program as user 65534): the folders the user cannot write\n";
}

class Interrupt : public Output {
protected:
    void SetUp() override {
        Output::SetUp();
        // SIGQUIT and SIGXCPU would have the system write a core file.
        ASSERT_EQ(0, ::getrlimit(RLIMIT_CORE, &core_));
        rlimit none = core_;
        none.rlim_cur = 0;
        ASSERT_EQ(0, ::setrlimit(RLIMIT_CORE, &none));
        unnamedHere = UnnamedFilesIn(dir);
        realDir_ = fs::canonical(dir);
        if (!unnamedHere) std::cout << "the test's folder is on a file system that makes no unnamed files\n";
    }
    void TearDown() override {
        ::setrlimit(RLIMIT_CORE, &core_);
        Output::TearDown();
    }

    // Starts `program` with `arguments`.
    pid_t Start(const Program& program, const std::vector<std::string>& arguments,
                const std::vector<int>& inherited = {}) {
        std::vector<std::string> words{"--plugin", LUMENFOLD_PLUGIN_PATH};
        words.insert(words.end(), arguments.begin(), arguments.end());
        return hosttest::Spawn(words, dir, program.path, inherited);
    }

    // The temporary file a running program holds open in the test's folder,
    // as /proc names it: ".lumenfold-XXXXXX" for a named one, "#INODE
    // (deleted)" for an unnamed one; empty when it holds none.
    std::string TemporaryFileOf(pid_t pid) {
        std::error_code error;
        fs::directory_iterator fd("/proc/" + std::to_string(pid) + "/fd", error);
        for (; !error && fd != fs::directory_iterator(); fd.increment(error)) {
            const fs::path target = fs::read_symlink(fd->path(), error);
            if (error || target.parent_path() != realDir_) continue;
            const std::string name = target.filename().string();
            if (name.starts_with(".lumenfold-") || name.starts_with("#")) return name;
        }
        return {};
    }

    // Whether `pid` has ended (it is left to be waited for).
    static bool Ended(pid_t pid) {
        siginfo_t info{};
        return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
    }

    // Starts a long render over out.wav and waits until it writes its
    // temporary file, whose name (as above) goes to `temporary`.
    pid_t StartLongRender(const Program& program, std::string* temporary = nullptr,
                          const std::vector<int>& inherited = {}) {
        const fs::path longScore = Write("long.score", "0 on 1 0 1 0\n20000000 end\n");
        const pid_t pid = Start(program, {"render", longScore.string(), (dir / "out.wav").string()}, inherited);
        std::string name;
        for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
             pid > 0 && (name = TemporaryFileOf(pid)).empty() && !Ended(pid) && std::chrono::steady_clock::now() < until;)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (temporary != nullptr) *temporary = name;
        return pid;
    }

    // Whether a render writes as it should: into a file with no name in the
    // test's folder, which then shows nothing of it, or where the program
    // names its files from the start or the file system makes no unnamed
    // ones, into .lumenfold-XXXXXX there.
    ::testing::AssertionResult WritesAsExpected(const Program& program, const std::string& temporary) {
        const Listing names = Names();
        if (program.named || !unnamedHere) {
            if (temporary.size() == 17 && temporary.starts_with(".lumenfold-") &&
                std::count(names.begin(), names.end(), temporary) == 1 && names.size() == after.size() + 1)
                return ::testing::AssertionSuccess();
        } else if (temporary.starts_with("#") && temporary.ends_with(" (deleted)") && names == after) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << program.what << " writes '" << temporary << "'; the folder holds "
                                             << ::testing::PrintToString(names);
    }

    // Sends `first`, then `second` about `gap` later.
    static void SendTwo(pid_t pid, int first, int second, std::chrono::microseconds gap) {
        ::kill(pid, first);
        for (const auto until = std::chrono::steady_clock::now() + gap; std::chrono::steady_clock::now() < until;) {
        }
        ::kill(pid, second);
    }

    // Whether `status` is an end by the first of two signals sent one after
    // the other. Of two different ones, both waiting when the program takes
    // one, the system hands it the lower-numbered first: only when that is
    // the first sent is it sure to be the one. And in the first moments of a
    // run, before the program has its handlers, the system acts on them
    // itself: one whose default is a core dump (SIGQUIT, SIGXCPU) waits to be
    // taken, and a later one that ends the program outright ends it first.
    static ::testing::AssertionResult EndedByTheFirst(int status, int first, int second) {
        const auto dumpsCore = [](int sig) { return sig == SIGQUIT || sig == SIGXCPU; };
        const bool sure = first <= second && (!dumpsCore(first) || dumpsCore(second));
        if (WIFSIGNALED(status) && (WTERMSIG(status) == first || (!sure && WTERMSIG(status) == second)))
            return ::testing::AssertionSuccess();
        auto failure = ::testing::AssertionFailure() << strsignal(first) << ", then " << strsignal(second) << ": ";
        if (WIFSIGNALED(status)) return failure << "ended by " << strsignal(WTERMSIG(status));
        return failure << "exited with " << WEXITSTATUS(status);
    }

    static int WaitFor(pid_t pid) {
        int status = 0;
        return ::waitpid(pid, &status, 0) == pid ? status : -1;
    }

    const Listing after{"long.score", "out.wav", "s.score", "stderr", "stdout"};
    bool unnamedHere = false;  // the test's folder is on a file system that makes unnamed files

private:
    rlimit core_{};
    fs::path realDir_;  // the test's folder as /proc names it
};

TEST_F(Interrupt, EverySignalThatWouldEndTheProgramEndsItAndLeavesTheOldFileAlone) {
    for (const Program& program : Programs) {
        for (const int sig : EndingSignals()) {
            SCOPED_TRACE(std::string(program.what) + ", " + strsignal(sig));
            Write("out.wav", "an older file");
            std::string temporary;
            const pid_t pid = StartLongRender(program, &temporary);
            ASSERT_GT(pid, 0);
            EXPECT_TRUE(WritesAsExpected(program, temporary));
            ASSERT_EQ(0, ::kill(pid, sig));
            const int status = WaitFor(pid);
            // A shell then says 128 + the signal: 130 for Ctrl-C.
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "status " << status;
            EXPECT_EQ(after, Names());
            EXPECT_EQ("an older file", Read(dir / "out.wav"));
        }
    }
}

// timeout(1) sends SIGTERM twice (to the program, then to its group), and so
// do `kill -TERM $p $p` and a doubled Ctrl-C: every pair of the three
// signals, and of three others drawn from all of them, back to back and a few
// microseconds apart, many times over.
TEST_F(Interrupt, TwoSignalsEndTheProgramByTheFirstAndLeaveNothing) {
    std::mt19937 random(std::random_device{}());
    const std::vector<int> all = EndingSignals();
    for (const Program& program : Programs) {
        for (int round = 0; round < 8; ++round) {
            std::vector<int> signals{SIGINT, SIGTERM, SIGHUP};
            if (round >= 4)
                for (int& sig : signals) sig = all[random() % all.size()];
            for (const int first : signals) {
                for (const int second : signals) {
                    Write("out.wav", "an older file");
                    std::string temporary;
                    const pid_t pid = StartLongRender(program, &temporary);
                    ASSERT_GT(pid, 0);
                    ASSERT_TRUE(WritesAsExpected(program, temporary));
                    const auto gap = std::chrono::microseconds(round % 2 == 0 ? 0 : random() % 40);
                    SendTwo(pid, first, second, gap);
                    const int status = WaitFor(pid);
                    ASSERT_TRUE(EndedByTheFirst(status, first, second)) << program.what << " (round " << round << ")";
                    ASSERT_EQ(after, Names()) << program.what << ": " << strsignal(first) << ", then "
                                              << strsignal(second);
                    ASSERT_EQ("an older file", Read(dir / "out.wav"));
                }
            }
        }
    }
}

// snapshot writes its PNG at the very end: signals at any moment of a run
// (half the runs as the temporary file is opened, a quarter at a moment of
// the whole run, a quarter in its last fifth, where the PNG is written and
// named) leave no temporary file, and the PNG whole or not there.
TEST_F(Interrupt, ASnapshotSignalledAtAnyMomentLeavesItsPngWholeOrAbsent) {
    const fs::path out = dir / "out.png";
    const std::vector<int> all = EndingSignals();
    for (const Program& program : Programs) {
        SCOPED_TRACE(program.what);
        // How long a run takes, started as the signalled ones are.
        std::vector<std::chrono::steady_clock::duration> times;
        for (int run = 0; run < 9; ++run) {
            const auto start = std::chrono::steady_clock::now();
            const pid_t pid = Start(program, {"snapshot", out.string()});
            ASSERT_GT(pid, 0);
            const int status = WaitFor(pid);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Error();
            times.push_back(std::chrono::steady_clock::now() - start);
        }
        std::sort(times.begin(), times.end());
        const long long whole =
            std::chrono::duration_cast<std::chrono::microseconds>(times[times.size() / 2]).count();
        const std::string png = Read(out);
        fs::remove(out);

        const Listing none{"s.score", "stderr", "stdout"}, written{"out.png", "s.score", "stderr", "stdout"};
        std::mt19937 random(std::random_device{}());
        int ended = 0, finished = 0;
        // At most about three seconds of runs where a run is slow (under the
        // sanitizers).
        const auto loopStart = std::chrono::steady_clock::now();
        for (int run = 0;
             run < 160 && (run < 40 || std::chrono::steady_clock::now() - loopStart < std::chrono::seconds(3));
             ++run) {
            const int first = all[random() % all.size()], second = all[random() % all.size()];
            const auto start = std::chrono::steady_clock::now();
            const pid_t pid = Start(program, {"snapshot", out.string()});
            ASSERT_GT(pid, 0);
            if (run % 4 == 1) {
                std::this_thread::sleep_until(start + std::chrono::microseconds(random() % (whole + 1)));
            } else if (run % 4 == 3) {
                std::this_thread::sleep_until(start +
                                              std::chrono::microseconds(whole * 4 / 5 + random() % (whole / 5 + 1)));
            } else {
                const auto until = start + std::chrono::microseconds(2 * whole);
                while (std::chrono::steady_clock::now() < until && TemporaryFileOf(pid).empty() && !Ended(pid)) {
                }
            }
            SendTwo(pid, first, second, std::chrono::microseconds(random() % 2 == 0 ? 0 : random() % 40));
            const int status = WaitFor(pid);
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
                ++finished;  // before the signals came
                ASSERT_EQ(written, Names());
            } else {
                ++ended;
                ASSERT_TRUE(EndedByTheFirst(status, first, second)) << " (run " << run << ")";
                const Listing left = Names();
                ASSERT_TRUE(left == none || left == written) << ::testing::PrintToString(left);
            }
            if (fs::exists(out)) {
                ASSERT_EQ(png, Read(out)) << "a PNG that is not whole";
            }
            fs::remove(out);
        }
        std::cout << program.what << ": " << ended << " runs ended by a signal, " << finished << " finished first\n";
        EXPECT_GT(ended, 0);
    }
}

// SIGKILL cannot be handled: the unnamed temporary file is what leaves
// nothing behind. Killed at a moment of the whole run (half the runs) or of
// the writing (the other half), a render leaves the old file as it was or
// the whole new one, and nothing else.
TEST_F(Interrupt, ASigkillAtAnyMomentLeavesTheOldFileOrTheWholeNewOneAndNothingElse) {
    if (!unnamedHere) GTEST_SKIP() << "the test's folder is on a file system that makes no unnamed files";
    const Program& program = Programs[0];
    const fs::path score = Write("long.score", "0 on 1 0 1 0\n1000000 end\n"), out = dir / "out.wav";
    // The whole file, and how long a run takes.
    std::vector<std::chrono::steady_clock::duration> times;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = Start(program, {"render", score.string(), out.string()});
        ASSERT_GT(pid, 0);
        const int status = WaitFor(pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Error();
        times.push_back(std::chrono::steady_clock::now() - start);
    }
    std::sort(times.begin(), times.end());
    const long long whole = std::chrono::duration_cast<std::chrono::microseconds>(times[times.size() / 2]).count();
    const std::string complete = Read(out);
    ASSERT_EQ(58u + 1000000u * 8u, complete.size());

    std::mt19937 random(std::random_device{}());
    int killedWriting = 0, killedOther = 0, finished = 0;
    const auto loopStart = std::chrono::steady_clock::now();
    for (int run = 0; run < 60 && (run < 24 || std::chrono::steady_clock::now() - loopStart < std::chrono::seconds(5));
         ++run) {
        Write("out.wav", "an older file");
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = Start(program, {"render", score.string(), out.string()});
        ASSERT_GT(pid, 0);
        bool writing = false;
        if (run % 2 == 0) {
            std::this_thread::sleep_until(start + std::chrono::microseconds(random() % (whole * 6 / 5 + 1)));
        } else {
            const auto until = start + std::chrono::microseconds(2 * whole);
            while (std::chrono::steady_clock::now() < until && !(writing = !TemporaryFileOf(pid).empty()) &&
                   !Ended(pid)) {
            }
            std::this_thread::sleep_for(std::chrono::microseconds(random() % (whole / 2 + 1)));
        }
        ::kill(pid, SIGKILL);
        const int status = WaitFor(pid);
        const std::string left = Read(out);
        ASSERT_EQ(after, Names()) << "run " << run;
        ASSERT_TRUE(left == "an older file" || left == complete) << "run " << run << ": " << left.size() << " bytes";
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            ++finished;
            ASSERT_EQ(complete, left);
        } else {
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
            ++(writing ? killedWriting : killedOther);
        }
    }
    std::cout << killedWriting << " runs killed while writing, " << killedOther << " at other moments, " << finished
              << " finished first\n";
    EXPECT_GT(killedWriting, 0);
}

TEST_F(Interrupt, ASignalIgnoredFromTheStartStaysIgnored) {
    Write("out.wav", "an older file");
    const std::vector<int> ignored{SIGINT, SIGPIPE, SIGRTMIN};
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    std::vector<struct sigaction> before(ignored.size());
    for (size_t i = 0; i < ignored.size(); ++i) ASSERT_EQ(0, ::sigaction(ignored[i], &ignore, &before[i]));
    const pid_t pid = StartLongRender(Programs[0], nullptr, ignored);
    for (size_t i = 0; i < ignored.size(); ++i) ::sigaction(ignored[i], &before[i], nullptr);
    ASSERT_GT(pid, 0);
    for (const int sig : ignored) ASSERT_EQ(0, ::kill(pid, sig));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    int status = 0;
    EXPECT_EQ(0, ::waitpid(pid, &status, WNOHANG)) << "ended by an ignored signal";
    ASSERT_EQ(0, ::kill(pid, SIGTERM));
    status = WaitFor(pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_EQ(after, Names());
}

TEST_F(Interrupt, AFileSizeLimitIsAWriteErrorWithTheSameCleanUp) {
    Write("out.wav", "an older file");
    Write("long.score", "0 on 1 0 1 0\n100000 end\n");
    // Files stop at 64 blocks of 512 bytes; the signal that would end the
    // program is left at its default.
    EXPECT_EQ(1, Run("render " + (dir / "long.score").string() + " " + (dir / "out.wav").string(),
                     "ulimit -f 64; exec "));
    EXPECT_EQ("lumenfold-host: cannot write '" + (dir / "out.wav").string() + "': File too large\n", Error());
    EXPECT_EQ("an older file", Read(dir / "out.wav"));
    EXPECT_EQ(after, Names());
}

#endif

}  // namespace
