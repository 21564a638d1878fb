// The sound of a session: `motorway play --audio-out` read back with libsndfile,
// against the levels the session's audio events say it played at.
#include "common/play_runner.h"

#include <gtest/gtest.h>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

struct Wav {
  int rate = 0;
  std::vector<float> samples;

  // The largest magnitude between two times, in seconds.
  float Peak(double from, double to) const {
    const size_t a = std::min(samples.size(), static_cast<size_t>(from * rate));
    const size_t b = std::min(samples.size(), static_cast<size_t>(to * rate));
    float peak = 0;
    for (size_t i = a; i < b; ++i)
      peak = std::max(peak, std::fabs(samples[i]));
    return peak;
  }
};

Wav ReadWav(const std::filesystem::path& file) {
  Wav wav;
  SF_INFO info{};
  SNDFILE* in = sf_open(file.c_str(), SFM_READ, &info);
  if (!in) {
    ADD_FAILURE() << "cannot read " << file << ": " << sf_strerror(nullptr);
    return wav;
  }
  EXPECT_EQ(info.channels, 1);
  EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  wav.rate = info.samplerate;
  wav.samples.resize(static_cast<size_t>(info.frames));
  EXPECT_EQ(sf_read_float(in, wav.samples.data(), info.frames), info.frames);
  sf_close(in);
  return wav;
}

double TimeOf(const Testing::PlayOutcome& run, const std::string& kind, const std::string& text) {
  const nlohmann::json* e = run.Find(kind, text);
  EXPECT_NE(e, nullptr) << "no " << kind << " event with " << text;
  return e ? e->value("t", 0.0) : 0.0;
}

class AudioSession : public ::testing::Test {
 protected:
  Testing::PlayRunner runner{MOTORWAY_BINARY, "audio"};
  std::filesystem::path Wav() const { return runner.Dir() / "out.wav"; }
};

TEST_F(AudioSession, AmbienceFadesInAndAMutedMasterIsSilence) {
  const Testing::PlayOutcome run = runner.Play("wait 14\nmute on\nwait 2\nmute off\nwait 2\nquit\n",
                                               "--quiet --fresh --language en --audio-out " + Wav().string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const double fadeIn =
      TimeOf(run, "audio", "fade  Audio/EnvironmentAudio  clip=Main_Menu_Ambiant volume 0.00 -> 0.70");
  const double muted = TimeOf(run, "audio", "level  Main Mixer  Master=-80.00 dB");
  const double unmuted = TimeOf(run, "audio", "level  Main Mixer  Master=0.00 dB");
  ASSERT_LT(fadeIn + 2.1, muted);

  const auto wav = ReadWav(Wav());
  ASSERT_EQ(wav.rate, 44100);
  EXPECT_NEAR(static_cast<double>(wav.samples.size()) / wav.rate, 18.0, 0.05);
  const float ambience = 0.3f * 0.7f;  // the tone at full scale times the entry's volume
  EXPECT_NEAR(wav.Peak(fadeIn + 2.1, muted - 0.05), ambience, ambience * 0.01f);
  EXPECT_LT(wav.Peak(fadeIn, fadeIn + 0.2), ambience * 0.5f);  // still fading in
  EXPECT_EQ(wav.Peak(muted + 0.05, unmuted - 0.05), 0.0f);
  EXPECT_NEAR(wav.Peak(unmuted + 0.05, 18), ambience, ambience * 0.01f);
}

TEST_F(AudioSession, AnUnwritableSoundFileIsAnOutputError) {
  const Testing::PlayOutcome run = runner.Play(
      "frames 1\nquit\n", "--quiet --fresh --audio-out " + (runner.Dir() / "no/such/dir/out.wav").string());
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_NE(run.output.find("cannot write the sound file"), std::string::npos) << run.output;
}

}  // namespace
