// Where lumenfold-host's output goes: regular files replaced whole, links
// kept, pipes, devices and descriptors written straight into, files that could
// not be written directly refused, interrupts cleaned up after. Everything
// happens in the test's own folder: its own FIFO, device node and links.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#if !defined(_WIN32)
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#else
#include <windows.h>
#endif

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
        return Run("render " + score.string() + " " + out.string(), prefix);
    }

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

#if defined(_WIN32)

TEST_F(Output, TheNullDeviceIsWrittenStraightInto) {
    for (const char* device : {"NUL", "nul"}) {
        ASSERT_EQ(0, Render(device)) << Error();
        EXPECT_EQ("rendered 20000 frames to " + std::string(device) + "\n", Error());
        EXPECT_EQ((Listing{"s.score", "stderr", "stdout"}), Names());
    }
}

TEST_F(Output, AReadOnlyFileIsRefusedUntouched) {
    const fs::path out = Write("out.wav", "read-only");
    ASSERT_TRUE(SetFileAttributesA(out.string().c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(1, Render(out));
    EXPECT_EQ(0u, Error().find("lumenfold-host: cannot write '" + host::Escaped(out.string()) + "': ")) << Error();
    EXPECT_EQ("read-only", Read(out));
    EXPECT_EQ((Listing{"out.wav", "s.score", "stderr", "stdout"}), Names());
    SetFileAttributesA(out.string().c_str(), FILE_ATTRIBUTE_NORMAL);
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

#else

mode_t ModeOf(const fs::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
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

TEST_F(Output, WhatCannotBeWrittenIsRefusedAndLeftAsItWas) {
    fs::create_directories(dir / "real");
    fs::create_symlink("real/nowhere.wav", dir / "dangling.wav");
    fs::create_symlink("loop2", dir / "loop1");
    fs::create_symlink("loop1", dir / "loop2");
    fs::create_symlink("real", dir / "folder-link");
    struct Case {
        fs::path out;
        std::string says;
    };
    const Case cases[] = {
        // A dangling link is never replaced by a file.
        {dir / "dangling.wav", "it is a dangling link to '" + (dir / "real/nowhere.wav").string() + "'"},
        {dir / "loop1", "Too many levels of symbolic links"},
        {dir / "folder-link", "it is a directory"},
        {dir / "missing" / "out.wav", "No such file or directory"},
    };
    const Listing before = Names();
    for (const Case& c : cases) {
        EXPECT_EQ(1, Render(c.out)) << c.out;
        EXPECT_EQ("lumenfold-host: cannot write '" + c.out.string() + "': " + c.says + "\n", Error());
        EXPECT_EQ(before, Names());
        EXPECT_EQ(Listing{}, Names(dir / "real"));
    }
    EXPECT_EQ(fs::path("real/nowhere.wav"), fs::read_symlink(dir / "dangling.wav"));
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

TEST_F(Output, AFileTheUserCouldNotWriteDirectlyIsRefusedUntouched) {
    // File permissions do not stop root: as root, the program runs as
    // nobody (65534).
    const bool root = ::geteuid() == 0;
    std::string asUser;
    if (root) {
        if (::access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "running as root, and no setpriv to drop it";
        asUser = "exec /usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups ";
        if (Run("--help", asUser) != 0) GTEST_SKIP() << "the host program cannot be run as user 65534 here";
    }
    // A folder where the user may create files: only the file refuses.
    const fs::path shared = dir / "shared";
    fs::create_directories(shared);
    ASSERT_EQ(0, ::chmod(shared.c_str(), 0777));
    const uint32_t user = root ? 65534 : ::geteuid();

    struct Case {
        const char* name;
        mode_t mode;
        bool othersFile;
    };
    const Case cases[] = {
        {"read-only.wav", 0444, false},
        {"others.wav", 0644, true},  // another user's, without write permission for the user
    };
    for (const Case& c : cases) {
        if (c.othersFile && !root) continue;  // only root can make one
        const fs::path out = shared / c.name;
        std::ofstream(out) << "kept";
        ASSERT_EQ(0, ::chmod(out.c_str(), c.mode));
        if (!c.othersFile) {
            ASSERT_EQ(0, ::chown(out.c_str(), user, user));
        }
        fs::create_symlink(out, shared / "link.wav");
        for (const fs::path& named : {out, shared / "link.wav"}) {
            EXPECT_EQ(1, Render(named, asUser)) << c.name;
            EXPECT_EQ("lumenfold-host: cannot write '" + named.string() + "': Permission denied\n", Error());
            EXPECT_EQ("kept", Read(out));
            EXPECT_EQ(S_IFREG | c.mode, ModeOf(out));
            EXPECT_EQ((Listing{"link.wav", c.name}), Names(shared));
        }
        fs::remove(out);
        fs::remove(shared / "link.wav");
    }
}

class Interrupt : public Output {
protected:
    // Starts a long render over out.wav and waits for its temporary file.
    pid_t StartLongRender() {
        const fs::path longScore = Write("long.score", "0 on 1 0 1 0\n20000000 end\n");
        const pid_t pid = hosttest::Spawn({"render", longScore.string(), (dir / "out.wav").string()}, dir);
        for (int waited = 0; pid > 0 && waited < 60000 && Names().size() < 6; waited += 5)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return pid;
    }

    static int WaitFor(pid_t pid) {
        int status = 0;
        return ::waitpid(pid, &status, 0) == pid ? status : -1;
    }

    const Listing after{"long.score", "out.wav", "s.score", "stderr", "stdout"};
};

TEST_F(Interrupt, RemovesTheTemporaryFileAndEndsAsTheSignalWould) {
    for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
        Write("out.wav", "an older file");
        const pid_t pid = StartLongRender();
        ASSERT_GT(pid, 0);
        const Listing during = Names();
        ASSERT_EQ(6u, during.size()) << "no temporary file appeared";
        EXPECT_EQ(0u, during[0].find(".lumenfold-")) << during[0];
        ASSERT_EQ(0, ::kill(pid, sig));
        const int status = WaitFor(pid);
        // A shell then says 128 + the signal: 130 for Ctrl-C.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << strsignal(sig) << ": status " << status;
        EXPECT_EQ(after, Names()) << strsignal(sig);
        EXPECT_EQ("an older file", Read(dir / "out.wav"));
    }
}

TEST_F(Interrupt, ASignalIgnoredFromTheStartStaysIgnored) {
    Write("out.wav", "an older file");
    struct sigaction ignore {}, before {};
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(0, ::sigaction(SIGINT, &ignore, &before));
    const pid_t pid = StartLongRender();
    ::sigaction(SIGINT, &before, nullptr);
    ASSERT_GT(pid, 0);
    ASSERT_EQ(0, ::kill(pid, SIGINT));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    int status = 0;
    EXPECT_EQ(0, ::waitpid(pid, &status, WNOHANG)) << "ended by an ignored Ctrl-C";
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
