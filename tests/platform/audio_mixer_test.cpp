/*
 * Builds a small tree of mixer groups and checks how groups are found by path, how levels are set
 * through exposed names and what keeps a mixer alive. SetFloat takes an exposed name and a value
 * in decibels, stores it on the group behind that name and journals the change while the world
 * exists. An emitter routed to a group is heard at its own volume times the levels of that group
 * and those above it.
 */
#include "common/world_fixture.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sound_emitter.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using namespace Engine::Audio;

// Master
//   SFX
//     SoundEffects
//   Music
class AudioMixerTest : public Testing::WorldFixture {
 protected:
  // SFX has to exist before SoundEffects can name it as parent; a group added without a parent
  // goes under Master. SoundEffects gets no exposed name, so the tests cannot set its level by
  // name.
  void SetUp() override {
    mixer = AudioMixer::Create(W(), "MainMixer");
    sfx = mixer->AddGroup("SFX");
    effects = mixer->AddGroup("SoundEffects", sfx.get());
    music = mixer->AddGroup("Music");
    mixer->ExposeParameter("Master", *mixer->Master());
    mixer->ExposeParameter("SFX", *sfx);
    mixer->ExposeParameter("Music", *music);
  }
  std::vector<std::string> Paths(const std::vector<std::shared_ptr<MixerGroup>>& groups) {
    std::vector<std::string> out;
    for (const auto& g : groups)
      out.push_back(g->Path());
    return out;
  }
  std::shared_ptr<AudioMixer> mixer;
  std::shared_ptr<MixerGroup> sfx, effects, music;
};

TEST_F(AudioMixerTest, FindMatchingGroupsReturnsEveryGroupWhosePathContainsTheTextInTreeOrder) {
  EXPECT_THAT(Paths(mixer->FindMatchingGroups("SoundEffects")), ElementsAre("Master/SFX/SoundEffects"));
  // Every path begins with Master, so this text matches the whole tree.
  EXPECT_THAT(Paths(mixer->FindMatchingGroups("Master")),
              ElementsAre("Master", "Master/SFX", "Master/SFX/SoundEffects", "Master/Music"));
  EXPECT_THAT(Paths(mixer->FindMatchingGroups("SFX")), ElementsAre("Master/SFX", "Master/SFX/SoundEffects"));
  EXPECT_TRUE(mixer->FindMatchingGroups("Voice").empty());
}

TEST_F(AudioMixerTest, LevelsAreSetByExposedNameJournaledAndHeardThroughTheGroupsAbove) {
  auto* popup = Make("Popups")->AddComponent<SoundEmitter>();
  popup->SetPlayOnStart(false);
  popup->SetOutputGroup(mixer->FindMatchingGroups("SoundEffects").front());
  popup->SetClip(SoundClip::Create("PopupIn", 1.0f));
  popup->SetVolume(0.8f);

  EXPECT_TRUE(mixer->SetFloat("Master", -80));
  EXPECT_TRUE(mixer->SetFloat("Master", -6.0206f));  // half
  EXPECT_TRUE(mixer->SetFloat("SFX", 0));
  float db = 1;
  EXPECT_TRUE(mixer->GetFloat("Master", db));
  EXPECT_FLOAT_EQ(db, -6.0206f);
  popup->Play();
  // The emitter's 0.8 times 10^(-6.0206/20) = 0.5 for Master gives 0.4; SFX at 0 dB multiplies by
  // 1.
  EXPECT_NEAR(popup->AudibleVolume(), 0.4f, 1e-4f);

  EXPECT_THAT(
      AudioSystem::Of(W()).Journal().Lines(),
      ElementsAre(
          "0.000 s  level  MainMixer  Master=-80.00 dB group=Master",
          "0.000 s  level  MainMixer  Master=-6.02 dB group=Master",
          "0.000 s  level  MainMixer  SFX=0.00 dB group=Master/SFX",
          "0.000 s  play  Popups  clip=PopupIn volume=0.80 pitch=1.00 group=Master/SFX/SoundEffects"));
}

TEST_F(AudioMixerTest, AParameterThatIsNotExposedOrAValueThatIsNoNumberChangesNothing) {
  EXPECT_FALSE(mixer->SetFloat("Ambient", -10));
  EXPECT_FALSE(mixer->SetFloat("Music", std::numeric_limits<float>::infinity()));
  // Starting from 5 shows that the 0 read below comes from the mixer, and so that infinity was not
  // stored.
  float db = 5;
  EXPECT_FALSE(mixer->GetFloat("Ambient", db));
  EXPECT_TRUE(mixer->GetFloat("Music", db));
  EXPECT_FLOAT_EQ(db, 0.0f);
  EXPECT_EQ(log.Count("[AudioMixer] MainMixer"), 2);
  EXPECT_TRUE(AudioSystem::Of(W()).Journal().Events().empty());
}

TEST_F(AudioMixerTest, AGroupKeepsItsMixerAliveAndAMixerOutlivingItsWorldRecordsNothing) {
  std::shared_ptr<MixerGroup> kept = music;
  std::weak_ptr<AudioMixer> weak = mixer;
  // Each group held by the fixture could keep the mixer alive, so all are dropped to leave `kept`
  // as the owner under test.
  mixer.reset();
  sfx.reset();
  effects.reset();
  music.reset();
  ASSERT_FALSE(weak.expired());
  world.reset();
  EXPECT_TRUE(kept->Mixer().SetFloat("Music", -3));  // no journal to write to, no crash
  EXPECT_FLOAT_EQ(kept->LevelDb(), -3.0f);
}

}  // namespace
