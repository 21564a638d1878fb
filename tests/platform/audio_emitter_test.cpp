/*
 * Plays clips through emitters in a stepped world and checks when voices start, end or are
 * refused. A test sets an emitter up, plays, advances the world with Step, then reads the
 * emitter's state or the journal kept by the world's audio system. The journal is shared by the
 * emitters of that world and grows in call order, so an expected list has to cover every sound the
 * test caused.
 */
#include "common/world_fixture.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sound_emitter.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using namespace Engine::Audio;

// 30 frames per second: a clip of 0.5 s lasts 15 frames.
class AudioEmitter : public Testing::WorldFixture {
 protected:
  SoundEmitter* MakeEmitter(const char* name) {
    auto* e = Make(name)->AddComponent<SoundEmitter>();
    e->SetPlayOnStart(false);
    return e;
  }
  AudioJournal& Journal() { return AudioSystem::Of(W()).Journal(); }
  std::shared_ptr<SoundClip> click = SoundClip::Create("Click", 0.5f);
  std::shared_ptr<SoundClip> wind = SoundClip::Create("Wind", 2.0f);
};

TEST_F(AudioEmitter, AOneShotEndsAfterItsClipAndTheJournalShowsBothMoments) {
  SoundEmitter* ui = MakeEmitter("UI");
  ui->PlayOneShot(click, 0.5f);
  ui->PlayOneShot(click, 1.0f);
  EXPECT_EQ(ui->OneShotsPlaying(), 2);
  EXPECT_FALSE(ui->IsPlaying());  // one-shots are not the main voice
  Step(14);                       // frame 14: 0.467 s
  EXPECT_EQ(ui->OneShotsPlaying(), 2);
  Step(1);  // frame 15: 0.5 s
  EXPECT_EQ(ui->OneShotsPlaying(), 0);
  EXPECT_THAT(Journal().Lines(), ElementsAre("0.000 s  one-shot  UI  clip=Click scale=0.50 pitch=1.00",
                                             "0.000 s  one-shot  UI  clip=Click scale=1.00 pitch=1.00",
                                             "0.500 s  end  UI  clip=Click", "0.500 s  end  UI  clip=Click"));
  // Events 0 and 1 are the two starts, so index 2 is the first end: 0.5 s at 30 frames per second
  // is frame 15.
  EXPECT_EQ(Journal().Events()[2].frame, 15);
}

TEST_F(AudioEmitter, TheMainVoiceEndsAfterItsLengthAtItsPitchUnlessItLoops) {
  struct Case {
    const char* name;
    float pitch;
    bool loop;
    int framesPlaying;  // -1: still playing after 5 s
  };
  // A voice lasts its clip's length divided by the size of its pitch: 2 s / 2 = 1 s, or 30 frames,
  // and the sign of -1 makes no difference. At pitch 0 the position stands still, so there is no
  // end to reach.
  const Case cases[] = {
      {"a 2 s clip at pitch 1", 1.0f, false, 60},    {"twice as fast", 2.0f, false, 30},
      {"backwards takes as long", -1.0f, false, 60}, {"looping never ends", 1.0f, true, -1},
      {"pitch 0 stands still", 0.0f, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoundEmitter* e = MakeEmitter("Ambience");
    e->SetClip(wind);
    e->SetPitch(c.pitch);
    e->SetLoop(c.loop);
    e->Play();
    int frames = 0;
    // 150 frames is the 5 s limit; without it the looping and pitch 0 rows would never leave this
    // loop.
    while (e->IsPlaying() && frames < 150) {
      Step();
      ++frames;
    }
    EXPECT_EQ(e->IsPlaying() ? -1 : frames, c.framesPlaying);
    // The rows share one world, so a voice that has no end must not sound on into the next row.
    W().DestroyImmediate(e->GetSceneObject());
  }
}

TEST_F(AudioEmitter, TimeScaleZeroDoesNotHoldSoundButPausingAllGameAudioDoes) {
  SoundEmitter* ui = MakeEmitter("UI");
  ui->SetClip(click);
  W().time.timeScale = 0;
  ui->Play();
  Step(15);
  EXPECT_FALSE(ui->IsPlaying());

  AudioSystem::Of(W()).SetPaused(true);
  ui->Play();
  // Twice the clip's 15 frames pass while paused, so a voice that still plays has been held. Its
  // full 15 frames then run after the pause is lifted.
  Step(30);
  EXPECT_TRUE(ui->IsPlaying());
  EXPECT_FLOAT_EQ(ui->AudibleVolume(), 0.0f);
  AudioSystem::Of(W()).SetPaused(false);
  EXPECT_FLOAT_EQ(ui->AudibleVolume(), 1.0f);
  Step(15);
  EXPECT_FALSE(ui->IsPlaying());
  EXPECT_EQ(Journal().Count(AudioEventKind::Pause), 1);
  EXPECT_EQ(Journal().Count(AudioEventKind::Resume), 1);
  EXPECT_EQ(Journal().Count(AudioEventKind::End), 2);
}

TEST_F(AudioEmitter, StoppingChangingTheClipOrDeactivatingStopsEveryVoiceAndIsJournaled) {
  SoundEmitter* e = MakeEmitter("Music");
  e->SetClip(wind);
  e->Play();
  e->PlayOneShot(click);
  e->Stop();
  e->Stop();  // nothing left to stop: not journaled again
  e->Play();
  e->SetClip(click);  // another clip stops the main voice
  EXPECT_FALSE(e->IsPlaying());
  e->Play();
  e->GetSceneObject()->SetActive(false);
  EXPECT_FALSE(e->IsPlaying());
  // No frame is stepped, hence 0.000 s throughout. The first Stop writes two lines, the main voice
  // before the one-shot, and the stop caused by SetClip names the old clip, Wind, not the new one.
  EXPECT_THAT(
      Journal().Lines(),
      ElementsAre("0.000 s  play  Music  clip=Wind volume=1.00 pitch=1.00",
                  "0.000 s  one-shot  Music  clip=Click scale=1.00 pitch=1.00",
                  "0.000 s  stop  Music  clip=Wind", "0.000 s  stop  Music  clip=Click",
                  "0.000 s  play  Music  clip=Wind volume=1.00 pitch=1.00", "0.000 s  stop  Music  clip=Wind",
                  "0.000 s  play  Music  clip=Click volume=1.00 pitch=1.00",
                  "0.000 s  stop  Music  clip=Click"));
}

TEST_F(AudioEmitter, AnInactiveEmitterRefusesToPlayAndPlayOnStartPlaysWhenEnabled) {
  SoundEmitter* e = MakeEmitter("Popup");
  e->SetClip(click);
  e->SetEnabled(false);
  e->Play();
  e->PlayOneShot(click);
  e->PlayOneShot(nullptr);
  // One refusal per call: Play, the one-shot with a clip and the one without.
  EXPECT_EQ(log.Count("nothing plays"), 3);
  EXPECT_TRUE(Journal().Events().empty());
  e->SetPlayOnStart(true);
  // Enabling starts the main voice at once, with no Step, because the flag was set beforehand.
  e->SetEnabled(true);
  EXPECT_TRUE(e->IsPlaying());
}

TEST_F(AudioEmitter, ACloneOfAPlayingEmitterStartsSilentAndPlaysOnlyWhatItIsAskedTo) {
  SoundEmitter* e = MakeEmitter("Horn");
  e->SetClip(wind);
  e->Play();
  e->PlayOneShot(click);
  Engine::SceneObject* copy = W().Clone(*e->GetSceneObject());
  auto* twin = copy->GetComponent<SoundEmitter>();
  EXPECT_FALSE(twin->IsPlaying());
  EXPECT_EQ(twin->OneShotsPlaying(), 0);
  EXPECT_EQ(twin->Clip(), wind);  // the settings are copied
  EXPECT_EQ(Journal().Count(AudioEventKind::Play), 1);
}

TEST_F(AudioEmitter, VolumeAndPitchStayInTheirRanges) {
  SoundEmitter* e = MakeEmitter("E");
  e->SetVolume(1.5f);
  EXPECT_FLOAT_EQ(e->Volume(), 1.0f);
  e->SetVolume(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(e->Volume(), 1.0f);
  e->SetPitch(-7);
  EXPECT_FLOAT_EQ(e->Pitch(), -3.0f);
}

}  // namespace
