#pragma once
// The rendered sound of a session as a WAV file: mono, 16-bit PCM, clipped to
// full scale.
#include <filesystem>
#include <string>
#include <vector>

namespace Motorway {

// False with `problem` set when the file cannot be written.
bool WriteWav(const std::filesystem::path& file, const std::vector<float>& samples, int sampleRate,
              std::string& problem);

}  // namespace Motorway
