#pragma once
// Where lumenfold-host's files go.
//
// A regular file, new or already there, named directly or through symbolic
// links, is written into a temporary file of its own beside the file the
// links end at, flushed to disk, and renamed over that file only once it is
// complete: the file is always either as it was or whole, and the links stay
// links. The new file keeps what the old one had: its permission bits and,
// where the system lets the program, its owner and group. It is a new file,
// so other hard links to the old one keep the old content.
//
// Anything else the path names is written straight into, with no temporary
// file and nothing replaced: a pipe, a terminal, a device (/dev/null; NUL or
// CON on Windows), or an open descriptor (/dev/stdout, /dev/fd/N), whatever
// that descriptor is.

#include <cstddef>
#include <cstdint>
#include <string>

namespace host {

class OutputFile {
public:
    // Opens the output, or a temporary file beside it. Throws
    // std::runtime_error "cannot write 'PATH': REASON" when it cannot be
    // written: an empty path, a directory, a dangling link, a link loop, an
    // existing file that could not be written directly (read-only, another
    // user's), another user's file in a folder with the sticky bit that the
    // rename could not replace, a missing folder, or one where no file can
    // be created.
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
    // Empty when the output is written straight into.
    const std::string& get_temporaryPath() const { return temporary_; }
    bool get_isDirect() const { return temporary_.empty(); }

private:
    [[noreturn]] void Fail(const std::string& reason);
    void Discard() noexcept;
    void Close() noexcept;

    std::string path_;
    std::string target_;     // the name the complete file takes
    std::string temporary_;  // the file being written, or empty
    int pendingSlot_ = -1;   // where the interrupt handlers know the temporary file
#if defined(_WIN32)
    void* handle_ = nullptr;
#else
    int fd_ = -1;
    bool replacesFile_ = false;  // the new file takes the old one's mode and owner
    uint32_t mode_ = 0, owner_ = 0, group_ = 0;
#endif
};

// Whether the two paths name one existing regular file, through any links
// or other hard links: the same device and inode (on Windows the same volume
// serial number and file index). False when either names nothing, or
// something other than a regular file.
bool IsSameFile(const std::string& path, const std::string& other);

// Ctrl-C, SIGTERM and SIGHUP (on Windows the console's Ctrl-C, Ctrl-Break
// and close events) remove the temporary files of the outputs being written
// and end the program as the signal would have (130 for Ctrl-C in a shell);
// whatever copies of the three arrive, in whatever order, the first one
// handled ends it, the files removed. A signal the program was started with
// ignored stays ignored. A write past the file-size limit fails as an
// ordinary error instead of ending the program (SIGXFSZ is ignored). Called
// once, first thing in the program.
void RemoveTemporaryFilesOnInterrupt();

}  // namespace host
