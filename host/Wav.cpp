#include "host/Wav.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace host {

namespace {

constexpr uint16_t FormatIeeeFloat = 3;
constexpr uint16_t Channels = 2;
constexpr uint32_t SampleRate = 44100;
constexpr uint16_t BitsPerSample = 32;

class LittleEndian {
public:
    void U16(uint16_t v) { Bytes({static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)}); }
    void U32(uint32_t v) {
        Bytes({static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
               static_cast<uint8_t>(v >> 24)});
    }
    void Tag(const char (&tag)[5]) { data.insert(data.end(), tag, tag + 4); }
    void Bytes(std::initializer_list<uint8_t> bytes) { data.insert(data.end(), bytes); }
    std::vector<uint8_t> data;
};

}  // namespace

void WriteWav(const std::string& path, const std::vector<float>& frames) {
    const uint64_t dataBytes = static_cast<uint64_t>(frames.size()) * sizeof(float);
    if (dataBytes > 0xFFFFFFFFull - 58) throw std::runtime_error("the render is too long for a WAV file");
    const uint32_t frameCount = static_cast<uint32_t>(frames.size() / Channels);

    LittleEndian header;
    header.Tag("RIFF");
    header.U32(static_cast<uint32_t>(4 + (8 + 18) + (8 + 4) + (8 + dataBytes)));
    header.Tag("WAVE");
    header.Tag("fmt ");
    header.U32(18);
    header.U16(FormatIeeeFloat);
    header.U16(Channels);
    header.U32(SampleRate);
    header.U32(SampleRate * Channels * (BitsPerSample / 8));
    header.U16(Channels * (BitsPerSample / 8));
    header.U16(BitsPerSample);
    header.U16(0);
    header.Tag("fact");
    header.U32(4);
    header.U32(frameCount);
    header.Tag("data");
    header.U32(static_cast<uint32_t>(dataBytes));

    // Samples are written as their little-endian bit patterns.
    std::vector<uint8_t> body(static_cast<size_t>(dataBytes));
    for (size_t i = 0; i < frames.size(); ++i) {
        uint32_t bits;
        std::memcpy(&bits, &frames[i], sizeof bits);
        for (int b = 0; b < 4; ++b) body[i * 4 + b] = static_cast<uint8_t>(bits >> (8 * b));
    }

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) {
        file.write(reinterpret_cast<const char*>(header.data.data()), static_cast<std::streamsize>(header.data.size()));
        file.write(reinterpret_cast<const char*>(body.data()), static_cast<std::streamsize>(body.size()));
        file.close();
    }
    if (!file) {
        std::remove(path.c_str());
        throw std::runtime_error("cannot write '" + path + "'");
    }
}

}  // namespace host
