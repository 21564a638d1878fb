// The sound of a session: `motorway play --audio-out` read back with libsndfile,
// against the levels the session's audio events say it played at.
#include "common/play_runner.h"

#include <gtest/gtest.h>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Checks what a session sounds like by reading back the file it wrote and comparing peak levels
// with its audio events. TimeOf gives the time of an event, ReadWav loads the samples, and Peak
// measures the window between two such times. The later tests cover the clip catalogue, first
// replaced and then damaged, the command that writes the clips header, and a sound file that
// cannot be written.
struct Wav {
  int rate = 0;
  std::vector<float> samples;

  // The largest magnitude between two times, in seconds.
  float Peak(double from, double to) const {
    // Both ends are cut to the number of samples, so a window may run past the end of the file. An
    // empty window gives 0, the same as silence, so callers must choose times inside the
    // recording. At 44100 Hz, 2 s is sample 88200.
    const size_t a = std::min(samples.size(), static_cast<size_t>(from * rate));
    const size_t b = std::min(samples.size(), static_cast<size_t>(to * rate));
    float peak = 0;
    for (size_t i = a; i < b; ++i)
      peak = std::max(peak, std::fabs(samples[i]));
    return peak;
  }
};

// A file that cannot be opened is recorded as a failure and comes back empty with rate 0; the
// ambience test then stops at its rate check.
Wav ReadWav(const std::filesystem::path& file) {
  Wav wav;
  // libsndfile wants the format field to be zero when a file is opened for reading, and fills in
  // the rest itself.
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
  // Reading as float scales the 16-bit samples to the range -1 to 1, so peaks compare directly
  // with volumes. With one channel, a frame is one sample.
  EXPECT_EQ(sf_read_float(in, wav.samples.data(), info.frames), info.frames);
  sf_close(in);
  return wav;
}

double TimeOf(const Testing::PlayOutcome& run, const std::string& kind, const std::string& text) {
  const nlohmann::json* e = run.Find(kind, text);
  EXPECT_NE(e, nullptr) << "no " << kind << " event with " << text;
  // A missing event fails the test but does not stop it; the caller goes on with time 0.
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
  // The full-level window below opens 2.1 s after the fade begins, so the mute has to come later
  // than that or there would be nothing to measure.
  ASSERT_LT(fadeIn + 2.1, muted);

  const auto wav = ReadWav(Wav());
  ASSERT_EQ(wav.rate, 44100);
  // The script's waits add up to 14 + 2 + 2 = 18 s, and the file has to last as long as the
  // session's game time.
  EXPECT_NEAR(static_cast<double>(wav.samples.size()) / wav.rate, 18.0, 0.05);
  const float ambience = 0.3f * 0.7f;  // the tone at full scale times the entry's volume
  // The expected peak is 0.3 * 0.7 = 0.21, with 1% or 0.0021 allowed either way. The 0.05 s
  // margins here and below keep the level changes themselves out of the windows.
  EXPECT_NEAR(wav.Peak(fadeIn + 2.1, muted - 0.05), ambience, ambience * 0.01f);
  EXPECT_LT(wav.Peak(fadeIn, fadeIn + 0.2), ambience * 0.5f);  // still fading in
  // Exactly zero, not just very quiet: a master at -80 dB has to come out as full silence.
  EXPECT_EQ(wav.Peak(muted + 0.05, unmuted - 0.05), 0.0f);
  EXPECT_NEAR(wav.Peak(unmuted + 0.05, 18), ambience, ambience * 0.01f);
}

// The clicks of the settings panel's option buttons: the first at full effects
// level, the third (the same clip: the row's clip alternates with its secondary)
// after the effects slider went to half, -6.02 dB. The music slider at 0 takes
// the ambience out, so the clicks are heard alone.
TEST_F(AudioSession, EffectsSliderAtHalfHalvesAClick) {
  const std::string window = "Menu Canvas/Settings Panel/Root/Window/";
  // The order counts: the music goes to 0 before the first language tap, and the effects slider
  // moves between the first and second taps, so only the first click is at full level.
  const std::string script =
      "wait 8\ntap Menu Canvas/Main Menu/Buttons/Settings\nwait 1\n"
      "slide \"" +
      window +
      "Music/Slider\" 0\n"
      "tap " +
      window +
      "Language/English\nwait 0.5\n"
      "slide \"" +
      window +
      "Effects/Slider\" 0.5\nwait 0.5\n"
      "tap " +
      window +
      "Language/Arabic\nwait 0.5\n"
      "tap " +
      window + "Language/English\nwait 0.5\nquit\n";
  const Testing::PlayOutcome run =
      runner.Play(script, "--quiet --fresh --language en --audio-out " + Wav().string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::vector<double> clicks;
  for (const auto& e : run.events)
    if (e.value("kind", "") == "audio" && e.value("text", "").starts_with("one-shot  Audio/UIAudio"))
      clicks.push_back(e.value("t", 0.0));
  // Three, not four: the tap that opens the settings adds no such event, so clicks[0] belongs to
  // the first language button.
  ASSERT_EQ(clicks.size(), 3u) << run.output;
  const auto wav = ReadWav(Wav());
  const float first = wav.Peak(clicks[0], clicks[0] + 0.3);
  const float third = wav.Peak(clicks[2], clicks[2] + 0.3);
  EXPECT_NEAR(first, 0.3f, 0.003f);
  // Dividing the two peaks compares the same clip with itself: about 0.15 / 0.3 = 0.5.
  EXPECT_NEAR(third / first, 0.5f, 0.005f);
  EXPECT_EQ(wav.Peak(clicks[0] + 0.2, clicks[1] - 0.01), 0.0f);  // nothing else is heard
}

TEST_F(AudioSession, AReplacedCatalogueIsPlayedAndADamagedOneIsNamedAndSilent) {
  const std::filesystem::path assets = runner.Dir() / "assets";
  std::filesystem::create_directories(assets);
  std::ofstream(assets / "Audio-Clips.json")
      << R"({"Players": [{"Player": "EnvironmentAudio", "Clips": [{"Name": "Main_Menu_Ambiant", "Length": 2, "Tone": 300}]}]})";
  const Testing::PlayOutcome replaced =
      runner.Play("wait 12\nquit\n", "--quiet --fresh --language en --assets " + assets.string());
  ASSERT_EQ(replaced.exitCode, 0) << replaced.output;
  EXPECT_TRUE(replaced.Has("audio", "clip=Main_Menu_Ambiant volume 0.00 -> 1.00"));  // the default volume
  // The file replaces the whole catalogue and is not merged with the built-in one: it lists only
  // EnvironmentAudio, so UIAudio is left with nothing.
  EXPECT_TRUE(replaced.Has("log", "[Audio] no UIAudio catalogue for the scene MainMenu."));

  // Valid JSON of the wrong shape: Players is a number where a list is needed. The session still
  // has to reach the menu and exit with 0, only without sound.
  std::ofstream(assets / "Audio-Clips.json", std::ios::trunc) << R"({"Players": 3})";
  const Testing::PlayOutcome damaged =
      runner.Play("wait 12\nquit\n", "--quiet --fresh --language en --assets " + assets.string());
  ASSERT_EQ(damaged.exitCode, 0) << damaged.output;
  EXPECT_TRUE(damaged.Has("scene", "scene MainMenu is up"));
  EXPECT_TRUE(damaged.Has("log", "Players and Horns must be lists; every catalogue is empty."));
  EXPECT_FALSE(damaged.Has("audio", "play  Audio/EnvironmentAudio"));
}

TEST_F(AudioSession, ClipsLibraryCommandWritesTheCheckedInHeader) {
  const std::filesystem::path out = runner.Dir() / "clips_library.h";
  const Testing::PlayOutcome run = runner.Run("audio clips-library --out " + out.string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // Binary mode keeps line endings as they are, so the comparison is byte for byte.
  auto read = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  // Whenever the built-in catalogue or the generator changes, the header in the source tree has to
  // be written again with this command, or this check fails.
  EXPECT_EQ(read(out), read(std::filesystem::path(MOTORWAY_SOURCE_DIR) / "src/audio/clips_library.h"));

  const std::filesystem::path assets = runner.Dir() / "assets";
  std::filesystem::create_directories(assets);
  std::ofstream(assets / "Audio-Clips.json")
      << R"({"Players": [{"Player": "UIAudio", "Clips": [{"Length": 1}]}]})";
  const Testing::PlayOutcome damaged =
      runner.Run("audio clips-library --assets " + assets.string() + " --out " + out.string());
  // The clip has no name, and here that is an error with exit code 1, whereas a play session
  // carries on past a damaged catalogue.
  EXPECT_EQ(damaged.exitCode, 1);
  EXPECT_NE(damaged.output.find("the catalogue asset has faults"), std::string::npos) << damaged.output;
}

TEST_F(AudioSession, AnUnwritableSoundFileIsAnOutputError) {
  const Testing::PlayOutcome run = runner.Play(
      "frames 1\nquit\n", "--quiet --fresh --audio-out " + (runner.Dir() / "no/such/dir/out.wav").string());
  // Code 3 tells an output failure from an unmet expectation, which exits with 1. The folder does
  // not exist, and one frame of play is enough to show it.
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_NE(run.output.find("cannot write the sound file"), std::string::npos) << run.output;
}

}  // namespace
