#pragma once
// The WAV files lumenfold-host writes: 32-bit IEEE floats, 2 channels,
// 44100 Hz, laid out as
//
//     "RIFF" size "WAVE"
//     "fmt " 18   format 3, channels, rate, bytes a second, bytes a frame, bits a sample, 0
//     "fact" 4    frame count
//     "data" size samples...
//
// Every size in the header is a 32-bit field, which bounds the frame count.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/Output.h"

namespace host {

inline constexpr uint32_t WavChannels = 2;
inline constexpr uint32_t WavBytesPerFrame = WavChannels * sizeof(float);
inline constexpr uint32_t WavChunkHeaderBytes = 8;  // a chunk's tag and size
inline constexpr uint32_t WavFmtBytes = 18;
inline constexpr uint32_t WavFactBytes = 4;
// Everything before the first sample: the RIFF chunk's header, "WAVE", and
// the fmt, fact and data chunk headers with their bodies (data's excluded).
inline constexpr uint32_t WavHeaderBytes = WavChunkHeaderBytes + 4 + (WavChunkHeaderBytes + WavFmtBytes) +
                                           (WavChunkHeaderBytes + WavFactBytes) + WavChunkHeaderBytes;

// The most frames a file can hold. The RIFF size (the file's length less 8)
// must fit in 32 bits; so must the file's whole length, for the readers and
// file systems that hold it in 32 bits, which is the tighter bound and the one
// taken here. The data size, RIFF size and fact count then fit as well.
inline constexpr int64_t WavMaxFrames = (int64_t{UINT32_MAX} - WavHeaderBytes) / WavBytesPerFrame;

static_assert(WavHeaderBytes == 58);
static_assert(int64_t{WavHeaderBytes} + WavMaxFrames * WavBytesPerFrame <= int64_t{UINT32_MAX});
static_assert(int64_t{WavHeaderBytes} + (WavMaxFrames + 1) * WavBytesPerFrame > int64_t{UINT32_MAX});

// The header of a file of `frames` frames (0 to WavMaxFrames).
std::vector<uint8_t> WavHeader(int64_t frames);

// Writes a WAV file of a known number of frames as the frames arrive, without
// holding them, through an OutputFile: a file appears whole at `path` only at
// Commit(), or not at all (see host/Output.h); pipes and devices get the
// bytes as they come. Every failure throws std::runtime_error naming `path`
// and the system's reason.
class WavFileWriter {
public:
    WavFileWriter(const std::string& path, int64_t frames);

    // Appends `count` interleaved stereo frames; no more than the file holds.
    void Write(const float* samples, size_t count);
    // Completes the file: every frame must have been written.
    void Commit();

    // Empty when the output is written straight into.
    const std::string& get_temporaryPath() const { return output_->get_temporaryPath(); }

private:
    [[noreturn]] void Fail(const std::string& reason);
    void Flush();

    int64_t frames_ = 0;
    int64_t written_ = 0;
    std::vector<uint8_t> buffer_;
    std::unique_ptr<OutputFile> output_;
};

}  // namespace host
