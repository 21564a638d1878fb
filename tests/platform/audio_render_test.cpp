// The render of a run's sound: voices as tones at the levels of each frame.
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_render.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sound_emitter.h"

#include "common/world_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace Engine::Audio;

// Routes one emitter through SFX into a render that collects samples as the world steps.
class AudioRenderTest : public Testing::WorldFixture {
 protected:
  void SetUp() override {
    mixer = AudioMixer::Create(W(), "Mixer");
    mixer->ExposeParameter("Master", *mixer->Master());
    auto sfx = mixer->AddGroup("SFX");
    mixer->ExposeParameter("SFX", *sfx);
    emitter = Make("Emitter")->AddComponent<SoundEmitter>();
    emitter->SetPlayOnStart(false);
    emitter->SetOutputGroup(sfx);
    AudioSystem::Of(W()).SetRender(&render);
  }
  void TearDown() override {
    // The audio system holds a pointer to a member of this fixture, so it is detached before the
    // base class tears down.
    AudioSystem::Of(W()).SetRender(nullptr);
    WorldFixture::TearDown();
  }
  // The largest magnitude between two times of the render.
  float Peak(double from, double to) const {
    const auto& s = render.Samples();
    // Both ends are clamped to the samples rendered so far, so a window wholly past the end is
    // empty and its peak is 0.
    const size_t a = std::min(s.size(), static_cast<size_t>(from * render.SampleRate()));
    const size_t b = std::min(s.size(), static_cast<size_t>(to * render.SampleRate()));
    float peak = 0;
    for (size_t i = a; i < b; ++i)
      peak = std::max(peak, std::fabs(s[i]));
    return peak;
  }

  std::shared_ptr<AudioMixer> mixer;
  SoundEmitter* emitter = nullptr;
  AudioRender render;
};

TEST_F(AudioRenderTest, OneShotsFollowTheirScaleAndTheMixerLevels) {
  // A 0.2 s click lasts 6 frames, and the steps start the four clicks after frames 1, 11, 21 and
  // 31, or at 0.03, 0.37, 0.70 and 1.03 s. Each Peak window below therefore holds exactly one
  // click.
  auto click = SoundClip::Create("Click", 0.2f, 660);
  Step(1);
  emitter->PlayOneShot(click, 1.0f);  // heard over frames 2..7
  Step(10);
  mixer->SetFloat("SFX", -6.0206f);
  emitter->PlayOneShot(click, 1.0f);
  Step(10);
  mixer->SetFloat("SFX", 0);
  emitter->PlayOneShot(click, 0.25f);
  Step(10);
  mixer->SetFloat("Master", -80);  // the floor: off
  emitter->PlayOneShot(click, 1.0f);
  Step(10);

  const float full = Peak(0.0, 0.33);
  EXPECT_NEAR(full, AudioRender::kToneAmplitude, 0.005f);
  EXPECT_NEAR(Peak(0.33, 0.66) / full, 0.5f, 0.005f);
  EXPECT_NEAR(Peak(0.66, 1.0) / full, 0.25f, 0.005f);
  EXPECT_EQ(Peak(1.0, 2.0), 0.0f);
}

TEST_F(AudioRenderTest, PitchRaisesTheToneAndShortensTheClip) {
  emitter->SetClip(SoundClip::Create("Tone", 0.5f, 100));
  // Pitch 2 turns 100 Hz into 200 Hz and 0.5 s into 0.25 s; 200 * 0.25 = 50 cycles with two
  // crossings each.
  emitter->SetPitch(2);
  emitter->Play();
  Step(30);
  // zero crossings of 0.25 s at twice 100 Hz: about 100
  const auto& s = render.Samples();
  int crossings = 0;
  // Zero counts as not negative, so the silence after the tone adds no crossings.
  for (size_t i = 1; i < s.size(); ++i)
    crossings += (s[i - 1] < 0) != (s[i] < 0);
  EXPECT_NEAR(crossings, 100, 3);
  EXPECT_EQ(Peak(0.3, 1.0), 0.0f);  // over after 0.25 s
}

TEST_F(AudioRenderTest, FadesAreJournaledOnceWithTheirEnds) {
  emitter->SetClip(SoundClip::Create("Wind", 4));
  emitter->SetVolume(0.6f);
  // The fade starts from the emitter's volume at the call, 0.6; the arguments give the target
  // volume and the seconds.
  emitter->RecordFade(0, 2);
  EXPECT_EQ(AudioSystem::Of(W()).Journal().Events().back().Describe(),
            "fade  Emitter  clip=Wind volume 0.60 -> 0.00 over 2.00 s group=Master/SFX");
}

}  // namespace
