#pragma once
// Where lumenfold-host's files go.
//
// A regular file, new or already there, named directly or through symbolic
// links, is written into a temporary file of its own in the folder of the
// file the links end at, flushed to disk, and renamed over that file only
// once it is complete: the file is always either as it was or whole, and the
// links stay links. The new file keeps what the old one had: its permission
// bits and, where the system lets the program, its owner and group. It is a
// new file, so other hard links to the old one keep the old content.
//
// On Linux the temporary file has no name while it is written (O_TMPFILE):
// however the program ends before it is complete, SIGKILL included, the
// system takes it away. Complete, it is linked to a hidden name
// (".lumenfold-" and six letters and digits) and renamed over the file at
// once. Where the file system or the system makes no unnamed files, it is
// written under the hidden name from the start. On Windows it has the hidden
// name and is marked for deletion while it is written, so that the system
// deletes it however the process ends (TerminateProcess too); the mark comes
// off just before the rename.
//
// Anything else the path names is written straight into, with no temporary
// file and nothing replaced: a pipe, a terminal, a device (/dev/null; NUL or
// CON on Windows), or an open descriptor (/dev/stdout, /dev/fd/N), whatever
// that descriptor is.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace host {

class OutputFile {
public:
    // Opens the output, or a temporary file for it. Throws
    // std::runtime_error "cannot write 'PATH': REASON" when it cannot be
    // written: an empty path, a directory, a dangling link, a link loop, an
    // existing file that could not be written directly (read-only, another
    // user's), another user's file in a folder with the sticky bit that the
    // rename could not replace ("another user's file in the sticky folder
    // 'FOLDER': " and the system's reason), a missing folder or one where no
    // file can be created ("cannot create a file in the folder 'FOLDER': "
    // and the system's reason). FOLDER is the folder the file goes in, once
    // the links are followed ("." for the current one).
    explicit OutputFile(const std::string& path);
    // Removes the temporary file unless committed.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Writes all of the bytes; throws as above, with the system's reason,
    // after discarding the temporary file.
    void Write(const void* bytes, size_t count);
    // Puts the complete file in place (or closes the output written straight
    // into); throws as above.
    void Commit();

    const std::string& get_path() const { return path_; }
    // The temporary file's name: empty while it has none (an unnamed file)
    // and when the output is written straight into.
    const std::string& get_temporaryPath() const { return temporary_; }
    bool get_isDirect() const { return direct_; }

private:
    [[noreturn]] void Fail(const std::string& reason);
    void Discard() noexcept;
    void Close() noexcept;

    std::string path_;
    std::string target_;     // the name the complete file takes
    std::string temporary_;  // the temporary file's name, or empty
    bool direct_ = false;    // the output itself is written into
    int pendingSlot_ = -1;   // where the interrupt handlers know the temporary file
#if defined(_WIN32)
    void* handle_ = nullptr;
    bool markedForDeletion_ = false;
#else
    // Gives the temporary file a free hidden name in the target's folder,
    // known to the interrupt handlers before the file has it: `make` makes
    // the file (or the link) under the name, returning a number not below 0,
    // or minus errno. What `make` returned last.
    int TakeTemporaryName(const std::function<int(const char*)>& make);

    int fd_ = -1;
    bool unnamed_ = false;       // written into a file with no name yet
    bool replacesFile_ = false;  // the new file takes the old one's mode and owner
    uint32_t mode_ = 0, owner_ = 0, group_ = 0;
#endif
};

// For tests only: every temporary file from now on has a name from the start,
// as where the system makes no unnamed files (Windows always names them).
void UseNamedTemporaryFiles(bool named);

// Whether the two paths name one existing regular file, through any links
// or other hard links: the same device and inode (on Windows the same volume
// serial number and file index). False when either names nothing, or
// something other than a regular file.
bool IsSameFile(const std::string& path, const std::string& other);

// Every signal that would end the program and comes from outside it (on
// Windows the console's Ctrl-C, Ctrl-Break and close events) removes the
// named temporary files of the outputs being written and ends the program as
// the signal would have (130 for Ctrl-C in a shell): SIGINT, SIGTERM,
// SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF,
// SIGXCPU, SIGIO, SIGPWR, SIGSTKFLT and the real-time signals SIGRTMIN to
// SIGRTMAX. Whatever copies of them arrive, in whatever order, the first one
// handled ends it, the files removed. A signal the program was started with
// ignored stays ignored. A write past the file-size limit fails as an
// ordinary error instead of ending the program (SIGXFSZ is ignored). Called
// once, first thing in the program.
void RemoveTemporaryFilesOnInterrupt();

}  // namespace host
