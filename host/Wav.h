#pragma once

#include <string>
#include <vector>

namespace host {

// Writes interleaved stereo frames as a WAV file of 32-bit IEEE floats at
// 44100 Hz. Throws std::runtime_error if the file cannot be written; a
// partly written file is removed.
void WriteWav(const std::string& path, const std::vector<float>& frames);

}  // namespace host
