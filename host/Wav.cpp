#include "host/Wav.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>

#if defined(_WIN32)
#if !defined(WIN32_LEAN_AND_MEAN)
#define WIN32_LEAN_AND_MEAN
#endif
#if !defined(NOMINMAX)
#define NOMINMAX
#endif
#include <io.h>
#include <process.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace host {

namespace {

constexpr uint16_t FormatIeeeFloat = 3;
constexpr uint32_t SampleRate = 44100;
constexpr uint16_t BitsPerSample = 32;

// Bytes gathered before they go to the file.
constexpr size_t BufferBytes = 64 * 1024;

void U16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void U32(std::vector<uint8_t>& out, uint32_t v) {
    for (int b = 0; b < 4; ++b) out.push_back(static_cast<uint8_t>(v >> (8 * b)));
}

void Tag(std::vector<uint8_t>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

std::string ErrnoReason(int error) {
    return error != 0 ? std::generic_category().message(error) : std::string("the write failed");
}

// Creates `name`, failing if anything already stands there; the descriptor is
// owned by the returned stream. Null (with errno set) on failure.
std::FILE* CreateNew(const std::string& name) {
#if defined(_WIN32)
    const int fd = _open(name.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0) return nullptr;
    std::FILE* file = _fdopen(fd, "wb");
    if (file == nullptr) _close(fd);
#else
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, "wb");
    if (file == nullptr) ::close(fd);
#endif
    return file;
}

long ProcessId() {
#if defined(_WIN32)
    return static_cast<long>(_getpid());
#else
    return static_cast<long>(::getpid());
#endif
}

// Moves `from` over `to`, replacing a file already there. Empty on success,
// otherwise the system's reason.
std::string ReplaceFile(const std::string& from, const std::string& to) {
#if defined(_WIN32)
    // The C runtime's rename refuses an existing target; MoveFileEx replaces
    // it (on the same volume, which a file beside the target is on).
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) return {};
    const DWORD error = GetLastError();
    char text[512] = {};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                        text, sizeof text, nullptr);
    std::string reason(text, length);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' '))
        reason.pop_back();
    return reason.empty() ? "Windows error " + std::to_string(error) : reason;
#else
    if (std::rename(from.c_str(), to.c_str()) == 0) return {};
    return ErrnoReason(errno);
#endif
}

}  // namespace

std::vector<uint8_t> WavHeader(int64_t frames) {
    if (frames < 0 || frames > WavMaxFrames) throw std::length_error("a WAV file cannot hold that many frames");
    const auto dataBytes = static_cast<uint32_t>(frames * WavBytesPerFrame);

    std::vector<uint8_t> header;
    header.reserve(WavHeaderBytes);
    Tag(header, "RIFF");
    U32(header, WavHeaderBytes - WavChunkHeaderBytes + dataBytes);
    Tag(header, "WAVE");
    Tag(header, "fmt ");
    U32(header, WavFmtBytes);
    U16(header, FormatIeeeFloat);
    U16(header, WavChannels);
    U32(header, SampleRate);
    U32(header, SampleRate * WavBytesPerFrame);
    U16(header, WavBytesPerFrame);
    U16(header, BitsPerSample);
    U16(header, 0);  // no extension
    Tag(header, "fact");
    U32(header, WavFactBytes);
    U32(header, static_cast<uint32_t>(frames));
    Tag(header, "data");
    U32(header, dataBytes);
    return header;
}

WavFileWriter::WavFileWriter(const std::string& path, int64_t frames) : path_(path), frames_(frames) {
    if (frames < 0 || frames > WavMaxFrames)
        throw std::runtime_error("cannot write '" + path + "': a WAV file holds 0 to " + std::to_string(WavMaxFrames) +
                                 " frames, not " + std::to_string(frames));
    std::error_code ignored;
    if (std::filesystem::is_directory(std::filesystem::path(path), ignored))
        throw std::runtime_error("cannot write '" + path + "': it is a directory");
    buffer_ = WavHeader(frames);
    buffer_.reserve(BufferBytes);

    // A name of this writer's own beside the target, so the rename stays on
    // one file system and nothing else's file is ever written into.
    static std::atomic<unsigned> serial{0};
    for (int attempt = 0; file_ == nullptr; ++attempt) {
        temporary_ = path + "." + std::to_string(ProcessId()) + "-" + std::to_string(serial++) + ".tmp";
        file_ = CreateNew(temporary_);
        if (file_ == nullptr && (errno != EEXIST || attempt == 100)) {
            const int error = errno;
            temporary_.clear();
            throw std::runtime_error("cannot write '" + path + "': " + ErrnoReason(error));
        }
    }
}

WavFileWriter::~WavFileWriter() { Discard(); }

void WavFileWriter::Discard() noexcept {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
    if (!temporary_.empty()) std::remove(temporary_.c_str());
    temporary_.clear();
}

void WavFileWriter::Fail(const std::string& reason) {
    Discard();
    throw std::runtime_error("cannot write '" + path_ + "': " + reason);
}

void WavFileWriter::Flush() {
    if (buffer_.empty()) return;
    errno = 0;
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) Fail(ErrnoReason(errno));
    buffer_.clear();
}

void WavFileWriter::Write(const float* samples, size_t count) {
    if (file_ == nullptr) throw std::logic_error("the WAV file is already complete");
    if (count > static_cast<uint64_t>(frames_ - written_))
        Fail("more frames than the " + std::to_string(frames_) + " it was begun with");
    // Each sample goes out as the little-endian form of its bits.
    const size_t total = count * WavChannels;
    for (size_t i = 0; i < total;) {
        if (BufferBytes - buffer_.size() < sizeof(float)) Flush();
        const size_t take = std::min((BufferBytes - buffer_.size()) / sizeof(float), total - i);
        uint8_t* out = &*buffer_.insert(buffer_.end(), take * sizeof(float), 0);
        for (size_t k = 0; k < take; ++k, ++i) {
            uint32_t bits;
            std::memcpy(&bits, &samples[i], sizeof bits);
            for (int b = 0; b < 4; ++b) out[4 * k + b] = static_cast<uint8_t>(bits >> (8 * b));
        }
    }
    written_ += static_cast<int64_t>(count);
}

void WavFileWriter::Commit() {
    if (file_ == nullptr) throw std::logic_error("the WAV file is already complete");
    if (written_ != frames_)
        Fail("only " + std::to_string(written_) + " of " + std::to_string(frames_) + " frames were rendered");
    Flush();
    errno = 0;
    if (std::fflush(file_) != 0) Fail(ErrnoReason(errno));
    // Closing can report a write the system had held back.
    std::FILE* file = file_;
    file_ = nullptr;
    errno = 0;
    if (std::fclose(file) != 0) Fail(ErrnoReason(errno));
    const std::string reason = ReplaceFile(temporary_, path_);
    if (!reason.empty()) Fail(reason);
    temporary_.clear();
}

}  // namespace host
