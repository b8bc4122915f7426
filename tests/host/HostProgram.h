#pragma once
// Running lumenfold-host in tests, in a folder of the test's own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <process.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace hosttest {

namespace fs = std::filesystem;

using Listing = std::vector<std::string>;

inline long ProcessId() {
#if defined(_WIN32)
    return static_cast<long>(_getpid());
#else
    return static_cast<long>(::getpid());
#endif
}

// A folder of the test's own, removed afterwards.
class Scratch : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("lumenfold-host-test-" + std::to_string(ProcessId()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }

    // Runs the host program (or `program`, the shell's words for another
    // build of it) with `arguments` (after a shell `prefix`), its output in
    // dir/stdout and dir/stderr; returns its exit status.
    int Run(const std::string& arguments, const std::string& prefix = "",
            const std::string& program = LUMENFOLD_HOST_PATH) {
        const std::string command = prefix + program + " " + arguments + " >" +
                                    (dir / "stdout").string() + " 2>" + (dir / "stderr").string();
        return Status(std::system(command.c_str()));
    }

    // The exit status of a shell command's result; -1 when a signal ended it.
    static int Status(int status) {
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

    // What the program wrote to standard error, Windows' "\r\n" as "\n".
    std::string Error() {
        std::string error = Read(dir / "stderr");
        std::erase(error, '\r');
        return error;
    }

    fs::path Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return dir / name;
    }

    // The names in a folder (the test's own by default), sorted: what a run
    // left behind.
    std::vector<std::string> Names(const fs::path& folder = {}) {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.empty() ? dir : folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
};

#if !defined(_WIN32)
// Starts the host program (or `program`) with `arguments`, its standard
// output and error in dir/stdout and dir/stderr; its process id, or -1. It
// starts with no signal held off and every signal at its default action,
// whatever the test's runner left, but those in `inherited`, which it gets
// as the test has them.
inline pid_t Spawn(const std::vector<std::string>& arguments, const fs::path& dir,
                   const std::string& program = LUMENFOLD_HOST_PATH, const std::vector<int>& inherited = {}) {
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, (dir / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, (dir / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults, none;
    sigfillset(&defaults);
    for (const int sig : inherited) sigdelset(&defaults, sig);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ) != 0) pid = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}
#endif

}  // namespace hosttest
