#include "host/Output.h"

#include "host/SystemText.h"
#include "host/Text.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <random>
#include <stdexcept>
#include <system_error>

#if defined(_WIN32)
#if !defined(WIN32_LEAN_AND_MEAN)
#define WIN32_LEAN_AND_MEAN
#endif
#if !defined(NOMINMAX)
#define NOMINMAX
#endif
#include <process.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__)
#include <linux/capability.h>
#include <sys/fsuid.h>
#include <sys/syscall.h>
#include <sys/vfs.h>
#endif
#endif

namespace host {

namespace {

// ---------------------------------------------------------------------------
// The temporary files being written, for the interrupt handlers. A handler
// may run between any two instructions of the program (on Windows, on a
// thread of its own), so the names live in fixed buffers, changed only with
// the handlers held off.

constexpr int PendingSlots = 4;
constexpr size_t PendingNameBytes = 4096 + 64;

struct PendingFile {
    volatile std::sig_atomic_t used = 0;
    char name[PendingNameBytes] = {};
};
PendingFile pending[PendingSlots];

// Set by tests only (UseNamedTemporaryFiles).
bool namedOnly = false;

#if defined(_WIN32)
SRWLOCK pendingLock = SRWLOCK_INIT;

class HandlersHeldOff {
public:
    HandlersHeldOff() { AcquireSRWLockExclusive(&pendingLock); }
    ~HandlersHeldOff() { ReleaseSRWLockExclusive(&pendingLock); }
};
#else
// Every signal that ends the program by default and comes from outside it
// (the faults, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP and
// SIGSYS, come from the program itself and are left to their default): the
// interrupts, SIGPIPE, the timers, the user signals, SIGXCPU, the Linux
// ones (SIGIO, SIGPWR, SIGSTKFLT) and the real-time ones, whose numbers the
// C library sets at run time. Not SIGXFSZ, which is ignored.
sigset_t InterruptSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF,
                          SIGXCPU})
        sigaddset(&set, sig);
#if defined(SIGIO)
    sigaddset(&set, SIGIO);  // SIGPOLL on Linux
#endif
#if defined(SIGPWR)
    sigaddset(&set, SIGPWR);
#endif
#if defined(SIGSTKFLT)
    sigaddset(&set, SIGSTKFLT);
#endif
#if defined(SIGRTMIN)
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) sigaddset(&set, sig);
#endif
    return set;
}

// Made before main runs; only read after that, by handlers too.
const sigset_t interruptSignals = InterruptSignalSet();

class HandlersHeldOff {
public:
    HandlersHeldOff() { sigprocmask(SIG_BLOCK, &interruptSignals, &saved_); }
    ~HandlersHeldOff() { sigprocmask(SIG_SETMASK, &saved_, nullptr); }

private:
    sigset_t saved_;
};
#endif

// Names `name` as a file to remove on an interrupt; the slot, or -1 when
// every slot is taken or the name is too long (then nothing removes it).
int AddPending(const std::string& name) {
    if (name.size() >= PendingNameBytes) return -1;
    HandlersHeldOff held;
    for (int slot = 0; slot < PendingSlots; ++slot) {
        if (pending[slot].used) continue;
        std::memcpy(pending[slot].name, name.c_str(), name.size() + 1);
        pending[slot].used = 1;
        return slot;
    }
    return -1;
}

void RemovePending(int& slot) {
    if (slot < 0) return;
    HandlersHeldOff held;
    pending[slot].used = 0;
    slot = -1;
}

// Only what a signal handler may call.
void RemovePendingFiles() {
    for (PendingFile& file : pending) {
        if (!file.used) continue;
#if defined(_WIN32)
        DeleteFileA(file.name);
#else
        ::unlink(file.name);
#endif
    }
}

#if defined(_WIN32)
BOOL WINAPI OnConsoleEvent(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
        case CTRL_CLOSE_EVENT:
            // The main thread may be writing: hold it off the names, then end
            // the program as the system's own handler does. A second event,
            // on a thread of its own, waits here until the program ends.
            AcquireSRWLockExclusive(&pendingLock);
            RemovePendingFiles();
            ExitProcess(STATUS_CONTROL_C_EXIT);
        default: return FALSE;
    }
}
#else
// Set by the first handler to run: the program is ending. (An atomic_flag
// is always lock-free, so a handler may use it.)
std::atomic_flag ending = ATOMIC_FLAG_INIT;

// Runs with all of the signals held off (the action's mask), and stays the
// handler until it ends the program: a copy of a signal that arrives while
// it runs, or just before (when the system has taken the first one but not
// yet held the others off), waits, or is handled here, instead of ending the
// program by the default action with the temporary file still there.
void OnInterrupt(int sig) {
    // Another thread's handler is ending the program already.
    if (ending.test_and_set()) return;
    RemovePendingFiles();
    // Ignored, the others are discarded, copies waiting included; the first
    // one, at its default and raised again, waits until the handler returns
    // and then ends the program as it would have.
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = SIG_IGN;
    for (int other = 1; other < NSIG; ++other)
        if (other != sig && sigismember(&interruptSignals, other) == 1) ::sigaction(other, &action, nullptr);
    action.sa_handler = SIG_DFL;
    ::sigaction(sig, &action, nullptr);
    ::raise(sig);
}
#endif

// ---------------------------------------------------------------------------

#if defined(_WIN32)
// Everything up to the file name: the folder with its separator, a drive
// ("C:"), or nothing.
std::string FolderPrefix(const std::string& path) {
    const size_t at = path.find_last_of("/\\");
    if (at != std::string::npos) return path.substr(0, at + 1);
    if (path.size() >= 2 && path[1] == ':') return path.substr(0, 2);
    return {};
}
#else
std::string ErrnoReason(int error) {
    return error != 0 ? std::generic_category().message(error) : std::string("the write failed");
}

std::string FolderPrefix(const std::string& path) {
    const size_t at = path.rfind('/');
    return at == std::string::npos ? std::string() : path.substr(0, at + 1);
}

std::string Folder(const std::string& path) {
    const std::string prefix = FolderPrefix(path);
    return prefix.empty() ? std::string(".") : prefix;
}
#endif

// The folder a file goes in as messages name it: without the separator at
// its end, but for the root's ("/"; on Windows "C:\"), and "." for the
// current folder.
std::string FolderName(const std::string& path) {
    std::string folder = FolderPrefix(path);
    if (folder.empty()) return ".";
#if defined(_WIN32)
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\') && folder[folder.size() - 2] != ':')
        folder.pop_back();
#else
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
#endif
    return folder;
}

std::string CannotCreateIn(const std::string& path, const std::string& reason) {
    return "cannot create a file in the folder '" + Escaped(FolderName(path)) + "': " + reason;
}

// A name of fixed length, whatever the output's: ".lumenfold-" and six
// random letters and digits.
std::string TemporaryName() {
    static std::atomic<uint64_t> serial{0};
    static const uint64_t seed = [] {
        uint64_t s = std::random_device{}();
        s = (s << 32) ^ std::random_device{}();
#if defined(_WIN32)
        s ^= static_cast<uint64_t>(_getpid()) << 40;
#else
        s ^= static_cast<uint64_t>(::getpid()) << 40;
#endif
        return s ^ static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }();
    // splitmix64 of the seed and a serial number.
    uint64_t z = seed + 0x9E3779B97F4A7C15ull * (serial.fetch_add(1) + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = ".lumenfold-";
    for (int i = 0; i < 6; ++i, z /= 36) name += Letters[z % 36];
    return name;
}

constexpr int TemporaryAttempts = 100;

#if !defined(_WIN32)
constexpr int MaxLinks = 40;  // as the system follows them

// Whether a link in `folder` names an open descriptor rather than a path:
// those of /proc (/proc/self/fd/1, which /dev/stdout and /dev/fd/1 lead to).
bool IsDescriptorLink(const std::string& folder) {
#if defined(__linux__)
    struct statfs fs {};
    constexpr long ProcSuperMagic = 0x9FA0;
    return ::statfs(folder.c_str(), &fs) == 0 && static_cast<long>(fs.f_type) == ProcSuperMagic;
#else
    (void)folder;
    return false;
#endif
}

std::string ReadLink(const std::string& link) {
    std::string text(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink(link.c_str(), text.data(), text.size());
        if (length < 0) return {};
        if (static_cast<size_t>(length) < text.size()) {
            text.resize(static_cast<size_t>(length));
            return text;
        }
        text.resize(text.size() * 2);
    }
}

int OpenNoInterrupt(const char* name, int flags, mode_t mode = 0) {
    int fd;
    do fd = ::open(name, flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// The link /proc gives an open descriptor of the program's.
std::string DescriptorPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// Whether the file open as `fd` can be named through its link in /proc, as
// an unnamed file is named once complete: the link leads to the file itself.
bool Nameable(int fd) {
    struct stat file {}, link {};
    return ::fstat(fd, &file) == 0 && ::stat(DescriptorPath(fd).c_str(), &link) == 0 && file.st_dev == link.st_dev &&
           file.st_ino == link.st_ino;
}

// Whether the program may rename a file over `file` (whose status is
// `status`) as far as its folder's sticky bit goes: in a folder with the
// sticky bit (/tmp), only the file's owner, the folder's owner or a process
// with the capability to act as any file's owner may replace a file. The
// system's own rule, with the user it checks files against.
bool StickyFolderAllows(const std::string& file, const struct stat& status) {
    struct stat folder {};
    if (::stat(Folder(file).c_str(), &folder) != 0 || (folder.st_mode & S_ISVTX) == 0) return true;
#if defined(__linux__)
    // The file-system user (the effective one unless set apart): an invalid
    // id changes nothing and returns it.
    const uid_t user = static_cast<uid_t>(::setfsuid(static_cast<uid_t>(-1)));
#else
    const uid_t user = ::geteuid();
#endif
    if (status.st_uid == user || folder.st_uid == user) return true;
#if defined(__linux__)
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) == 0)
        return (data[CAP_FOWNER / 32].effective & (1u << (CAP_FOWNER % 32))) != 0;
#endif
    return user == 0;
}
#endif

}  // namespace

#if defined(_WIN32)

OutputFile::OutputFile(const std::string& path) : path_(path), target_(path) {
    if (path.empty()) Fail("the path is empty");
    HANDLE existing = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (existing != INVALID_HANDLE_VALUE) {
        const DWORD type = GetFileType(existing);
        if (type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE) {
            handle_ = existing;  // a device (NUL, CON) or a pipe: written straight into
            direct_ = true;
            return;
        }
        // The file at the end of any links: the links stay, the file is
        // replaced.
        std::string final(32768, '\0');
        const DWORD length =
            GetFinalPathNameByHandleA(existing, final.data(), static_cast<DWORD>(final.size()), FILE_NAME_NORMALIZED);
        if (length > 0 && length < final.size()) {
            target_ = final.substr(0, length);
            // "\\?\C:\..." is the plain "C:\..." where that is short enough.
            if (length < MAX_PATH + 4 && target_.starts_with("\\\\?\\") && target_[5] == ':')
                target_.erase(0, 4);
        }
        CloseHandle(existing);
        // The system lets the owner open a read-only file for writing under
        // some file systems; a direct write must be refused all the same.
        const DWORD attributes = GetFileAttributesA(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
            Fail(SystemReason(ERROR_ACCESS_DENIED));
    } else {
        const DWORD error = GetLastError();
        const DWORD attributes = GetFileAttributesA(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            Fail("it is a directory");
        // A missing folder is told as the temporary file's.
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) Fail(SystemReason(error));
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
            Fail("it is a dangling link");
    }

    const std::string folder = FolderPrefix(target_);
    for (int attempt = 0;; ++attempt) {
        temporary_ = folder + TemporaryName();
        pendingSlot_ = AddPending(temporary_);
        // Shared for deleting, so an interrupt can remove it while it is open.
        handle_ = CreateFileA(temporary_.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                              CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle_ != INVALID_HANDLE_VALUE) break;
        handle_ = nullptr;
        const DWORD error = GetLastError();
        RemovePending(pendingSlot_);
        temporary_.clear();
        if (error != ERROR_FILE_EXISTS || attempt == TemporaryAttempts)
            Fail(CannotCreateIn(target_, SystemReason(error)));
    }
    // Deleted as the handle closes, however the process ends (by
    // TerminateProcess too), until Commit takes the mark off. Where the file
    // system cannot mark it, the interrupt handler alone removes it.
    FILE_DISPOSITION_INFO deleteOnClose{TRUE};
    markedForDeletion_ = SetFileInformationByHandle(handle_, FileDispositionInfo, &deleteOnClose, sizeof deleteOnClose);
}

void OutputFile::Write(const void* bytes, size_t count) {
    if (handle_ == nullptr) throw std::logic_error("the output is already complete");
    const char* at = static_cast<const char*>(bytes);
    while (count > 0) {
        const DWORD chunk = static_cast<DWORD>(count < (1u << 30) ? count : (1u << 30));
        DWORD written = 0;
        if (!WriteFile(handle_, at, chunk, &written, nullptr)) Fail(SystemReason(GetLastError()));
        at += written;
        count -= written;
    }
}

void OutputFile::Close() noexcept {
    if (handle_ != nullptr) CloseHandle(handle_);
    handle_ = nullptr;
}

void OutputFile::Commit() {
    if (handle_ == nullptr) throw std::logic_error("the output is already complete");
    if (direct_) {
        Close();
        return;
    }
    // On disk before it takes the output's name.
    if (!FlushFileBuffers(handle_)) Fail(SystemReason(GetLastError()));
    if (markedForDeletion_) {
        FILE_DISPOSITION_INFO keep{FALSE};
        if (!SetFileInformationByHandle(handle_, FileDispositionInfo, &keep, sizeof keep))
            Fail(SystemReason(GetLastError()));
        markedForDeletion_ = false;
    }
    Close();
    if (!MoveFileExA(temporary_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        Fail(SystemReason(GetLastError()));
    RemovePending(pendingSlot_);
    temporary_.clear();
}

void OutputFile::Discard() noexcept {
    // A file marked for deletion goes as it is closed.
    Close();
    markedForDeletion_ = false;
    if (!temporary_.empty()) DeleteFileA(temporary_.c_str());
    RemovePending(pendingSlot_);
    temporary_.clear();
}

void RemoveTemporaryFilesOnInterrupt() { SetConsoleCtrlHandler(OnConsoleEvent, TRUE); }

bool IsSameFile(const std::string& path, const std::string& other) {
    const auto identify = [](const std::string& name, BY_HANDLE_FILE_INFORMATION& info) {
        // Opened for nothing but its attributes, whoever else has it open.
        const HANDLE handle =
            CreateFileA(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (handle == INVALID_HANDLE_VALUE) return false;
        const bool file = GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &info) &&
                          (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
        CloseHandle(handle);
        return file;
    };
    if (path.empty() || other.empty()) return false;
    BY_HANDLE_FILE_INFORMATION first{}, second{};
    return identify(path, first) && identify(other, second) &&
           first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh && first.nFileIndexLow == second.nFileIndexLow;
}

#else

OutputFile::OutputFile(const std::string& path) : path_(path), target_(path) {
    if (path.empty()) Fail("the path is empty");
    // What the path names once every link is followed.
    struct stat named {};
    if (::stat(path.c_str(), &named) == 0) {
        if (S_ISDIR(named.st_mode)) Fail("it is a directory");
        if (!S_ISREG(named.st_mode)) {
            // A pipe, a terminal, a device: written straight into.
            fd_ = OpenNoInterrupt(path.c_str(), O_WRONLY | O_NOCTTY);
            if (fd_ < 0) Fail(ErrnoReason(errno));
            direct_ = true;
            return;
        }
    } else if (errno != ENOENT) {
        Fail(ErrnoReason(errno));
    }

    // A regular file or nothing yet: follow the links one at a time to the
    // name the file has, or will have, in its folder.
    for (int links = 0;; ++links) {
        struct stat at {};
        if (::lstat(target_.c_str(), &at) != 0) {
            if (errno != ENOENT) Fail(ErrnoReason(errno));
            if (links > 0) Fail("it is a dangling link to '" + Escaped(target_) + "'");
            break;  // a new file
        }
        if (S_ISLNK(at.st_mode)) {
            if (links == MaxLinks) Fail(ErrnoReason(ELOOP));
            const std::string folder = Folder(target_);
            if (IsDescriptorLink(folder)) {
                // An open descriptor (/dev/stdout redirected to a file): its
                // file is the program's output, written where it stands.
                fd_ = OpenNoInterrupt(path.c_str(), O_WRONLY | O_APPEND | O_NOCTTY);
                if (fd_ < 0) Fail(ErrnoReason(errno));
                direct_ = true;
                return;
            }
            const std::string text = ReadLink(target_);
            if (text.empty()) Fail(ErrnoReason(errno));
            target_ = text.front() == '/' ? text : FolderPrefix(target_) + text;
            continue;
        }
        if (S_ISDIR(at.st_mode)) Fail("it is a directory");
        if (!S_ISREG(at.st_mode)) Fail("it changed while it was being opened");
        // Refused where a direct write would be (read-only, another user's),
        // and left as it is: opening for writing changes nothing.
        const int probe = OpenNoInterrupt(target_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY);
        if (probe < 0) Fail(ErrnoReason(errno));
        ::close(probe);
        // Refused now, not once the whole file is written, where the rename
        // will not be allowed to replace it (another user's in /tmp).
        if (!StickyFolderAllows(target_, at))
            Fail("another user's file in the sticky folder '" + Escaped(FolderName(target_)) + "': " +
                 ErrnoReason(EPERM));
        replacesFile_ = true;
        mode_ = at.st_mode & 07777;
        owner_ = at.st_uid;
        group_ = at.st_gid;
        break;
    }

    // Private until complete: a file with no name at all, which nothing
    // outlives (SIGKILL and a crash included), named only once it is whole;
    // where the file system or the system has none, a file with a hidden
    // name, which the interrupt handlers remove.
    if (!namedOnly) {
        fd_ = OpenNoInterrupt(Folder(target_).c_str(), O_TMPFILE | O_WRONLY, 0600);
        if (fd_ >= 0) {
            // Named in the end through /proc: where that does not lead to the
            // file, it could never be named, so the named file stands in.
            if (Nameable(fd_)) {
                unnamed_ = true;
                return;
            }
            Close();
        } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            Fail(CannotCreateIn(target_, ErrnoReason(errno)));
        }
    }
    const int fd = TakeTemporaryName([](const char* name) {
        const int made = OpenNoInterrupt(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY, 0600);
        return made >= 0 ? made : -errno;
    });
    if (fd < 0) Fail(CannotCreateIn(target_, ErrnoReason(-fd)));
    fd_ = fd;
}

int OutputFile::TakeTemporaryName(const std::function<int(const char*)>& make) {
    const std::string folder = FolderPrefix(target_);
    for (int attempt = 0;; ++attempt) {
        temporary_ = folder + TemporaryName();
        pendingSlot_ = AddPending(temporary_);
        const int made = make(temporary_.c_str());
        if (made >= 0) return made;
        RemovePending(pendingSlot_);
        temporary_.clear();
        if (made != -EEXIST || attempt == TemporaryAttempts) return made;
    }
}

void OutputFile::Write(const void* bytes, size_t count) {
    if (fd_ < 0) throw std::logic_error("the output is already complete");
    const char* at = static_cast<const char*>(bytes);
    while (count > 0) {
        const ssize_t written = ::write(fd_, at, count);
        if (written < 0) {
            if (errno == EINTR) continue;
            Fail(ErrnoReason(errno));
        }
        at += written;
        count -= static_cast<size_t>(written);
    }
}

void OutputFile::Close() noexcept {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void OutputFile::Commit() {
    if (fd_ < 0) throw std::logic_error("the output is already complete");
    if (direct_) {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0 && errno != EINTR) Fail(ErrnoReason(errno));
        return;
    }

    mode_t mode;
    if (replacesFile_) {
        // The old file's owner and group where the system allows it; its
        // set-id bits only with them.
        mode = static_cast<mode_t>(mode_);
        const bool sameOwner = (owner_ == ::geteuid() && group_ == ::getegid()) || ::fchown(fd_, owner_, group_) == 0;
        if (!sameOwner) mode &= ~static_cast<mode_t>(S_ISUID | S_ISGID);
    } else {
        // What creating the file would have given.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd_, mode) != 0) Fail(ErrnoReason(errno));
    // On disk before it takes the output's name, so the name never holds a
    // short file (a file system that cannot sync says EINVAL).
    if (::fsync(fd_) != 0 && errno != EINVAL) Fail(ErrnoReason(errno));
    if (unnamed_) {
        // Its name, known to the interrupt handlers, for the moment before
        // the rename.
        const std::string descriptor = DescriptorPath(fd_);
        const int linked = TakeTemporaryName([&](const char* name) {
            return ::linkat(AT_FDCWD, descriptor.c_str(), AT_FDCWD, name, AT_SYMLINK_FOLLOW) == 0 ? 0 : -errno;
        });
        if (linked < 0) Fail(CannotCreateIn(target_, ErrnoReason(-linked)));
        unnamed_ = false;
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) Fail(ErrnoReason(errno));
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) Fail(ErrnoReason(errno));
    RemovePending(pendingSlot_);
    temporary_.clear();
    // The rename itself on disk too.
    const int folder = OpenNoInterrupt(Folder(target_).c_str(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

void OutputFile::Discard() noexcept {
    // An unnamed file goes as it is closed.
    Close();
    unnamed_ = false;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    RemovePending(pendingSlot_);
    temporary_.clear();
}

bool IsSameFile(const std::string& path, const std::string& other) {
    struct stat first {}, second {};
    return !path.empty() && !other.empty() && ::stat(path.c_str(), &first) == 0 &&
           ::stat(other.c_str(), &second) == 0 && S_ISREG(first.st_mode) && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

void RemoveTemporaryFilesOnInterrupt() {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    action.sa_mask = interruptSignals;
    // No SA_RESETHAND: reset as the first signal is taken, the action would
    // let a second copy end the program before the handler runs.
    action.sa_flags = 0;
    // Installed with every one of them held off: a signal that arrives while
    // one is handled and another still at its default would otherwise end
    // the program at once, ahead of the first, which the handler would have
    // taken. Held off, they wait, and the system hands over the lowest first.
    HandlersHeldOff held;
    for (int sig = 1; sig < NSIG; ++sig) {
        if (sigismember(&interruptSignals, sig) != 1) continue;
        struct sigaction before {};
        if (::sigaction(sig, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        ::sigaction(sig, &action, nullptr);
    }
    std::signal(SIGXFSZ, SIG_IGN);
}

#endif

OutputFile::~OutputFile() { Discard(); }

void UseNamedTemporaryFiles(bool named) { namedOnly = named; }

void OutputFile::Fail(const std::string& reason) {
    Discard();
    throw std::runtime_error("cannot write '" + Escaped(path_) + "': " + reason);
}

}  // namespace host
