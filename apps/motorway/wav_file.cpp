/*
 * Writes float samples to a sound file through libsndfile and reports the first failure of
 * opening, writing or closing as text.
 */
#include "wav_file.h"

#include <sndfile.h>

namespace Motorway {

bool WriteWav(const std::filesystem::path& file, const std::vector<float>& samples, int sampleRate,
              std::string& problem) {
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
  if (!out) {
    problem = sf_strerror(nullptr);
    return false;
  }
  // values beyond full scale are clipped rather than wrapped around
  sf_command(out, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  const sf_count_t count = static_cast<sf_count_t>(samples.size());
  const sf_count_t written = count ? sf_write_float(out, samples.data(), count) : 0;
  if (written != count) problem = sf_strerror(out);
  if (sf_close(out) != 0 && problem.empty()) problem = "closing the file failed";
  // Success is judged by `problem` alone, so callers must pass it in empty: leftover text would
  // turn a good write into false.
  return problem.empty();
}

}  // namespace Motorway
