/*
 * Builds the 58-byte little-endian WAV header for a known frame count and streams frames behind
 * it. WavFileWriter starts its buffer with that header, packs each float sample's bytes into the
 * buffer and hands it to the OutputFile whenever it fills. Calls must run as construction, then
 * Write calls adding up to exactly the frame count, then one Commit; Commit and Fail both leave
 * output_ empty, so any later call throws std::logic_error.
 */
#include "host/Wav.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "host/Text.h"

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

}  // namespace

std::vector<uint8_t> WavHeader(int64_t frames) {
    if (frames < 0 || frames > WavMaxFrames) throw std::length_error("a WAV file cannot hold that many frames");
    // Cannot wrap: WavMaxFrames frames take at most UINT32_MAX less 58 bytes.
    const auto dataBytes = static_cast<uint32_t>(frames * WavBytesPerFrame);

    std::vector<uint8_t> header;
    header.reserve(WavHeaderBytes);
    Tag(header, "RIFF");
    // The RIFF size is the file's length less 8, so 50 plus the data bytes; one frame gives 58.
    U32(header, WavHeaderBytes - WavChunkHeaderBytes + dataBytes);
    Tag(header, "WAVE");
    Tag(header, "fmt ");
    U32(header, WavFmtBytes);
    U16(header, FormatIeeeFloat);
    U16(header, WavChannels);
    U32(header, SampleRate);
    // Bytes a second: 44100 frames of 8 bytes each, 352800.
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

WavFileWriter::WavFileWriter(const std::string& path, int64_t frames) : frames_(frames) {
    if (frames < 0 || frames > WavMaxFrames)
        throw std::runtime_error("cannot write '" + Escaped(path) + "': a WAV file holds 0 to " + std::to_string(WavMaxFrames) +
                                 " frames, not " + std::to_string(frames));
    // The header leads the buffer, so the first Flush writes it before any sample, and a file of 0
    // frames still gets it at Commit.
    buffer_ = WavHeader(frames);
    buffer_.reserve(BufferBytes);
    output_ = std::make_unique<OutputFile>(path);
}

void WavFileWriter::Fail(const std::string& reason) {
    // The path is copied first, because resetting output_ destroys the object that holds it.
    const std::string path = output_->get_path();
    output_.reset();  // removes the temporary file
    throw std::runtime_error("cannot write '" + Escaped(path) + "': " + reason);
}

void WavFileWriter::Flush() {
    if (buffer_.empty()) return;
    output_->Write(buffer_.data(), buffer_.size());
    buffer_.clear();
}

void WavFileWriter::Write(const float* samples, size_t count) {
    if (!output_) throw std::logic_error("the WAV file is already complete");
    if (count > static_cast<uint64_t>(frames_ - written_))
        Fail("more frames than the " + std::to_string(frames_) + " it was begun with");
    // Each sample goes out as the little-endian form of its bits.
    const size_t total = count * WavChannels;
    for (size_t i = 0; i < total;) {
        // Flushes only when not one whole sample fits: after the 58-byte header, 16369 samples
        // fill the buffer to 65534 bytes, and the 2 bytes left force a flush.
        if (BufferBytes - buffer_.size() < sizeof(float)) Flush();
        const size_t take = std::min((BufferBytes - buffer_.size()) / sizeof(float), total - i);
        uint8_t* out = &*buffer_.insert(buffer_.end(), take * sizeof(float), 0);
        for (size_t k = 0; k < take; ++k, ++i) {
            uint32_t bits;
            // The bits are copied out with memcpy rather than read through a cast pointer.
            std::memcpy(&bits, &samples[i], sizeof bits);
            for (int b = 0; b < 4; ++b) out[4 * k + b] = static_cast<uint8_t>(bits >> (8 * b));
        }
    }
    written_ += static_cast<int64_t>(count);
}

void WavFileWriter::Commit() {
    if (!output_) throw std::logic_error("the WAV file is already complete");
    if (written_ != frames_)
        Fail("only " + std::to_string(written_) + " of " + std::to_string(frames_) + " frames were rendered");
    Flush();
    output_->Commit();
    output_.reset();
}

}  // namespace host
