// The named-clip players against the emitter's journal: what plays, when, at
// which scale, and what muting does.
#include "audio/character_audio.h"
#include "audio/environment_audio.h"
#include "audio/ui_audio.h"
#include "audio/vehicles_audio.h"
#include "audio/world_space_audio.h"

#include "audio_fixture.h"
#include "platform/engine/random.h"
#include "settings/game_settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Engine::Audio::AudioEventKind;
using Testing::Clip;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AudioPlayersTest : public Testing::AudioFixture {};

// Five calls give four events, because "Nope" is not in the catalogue. The alternation belongs to
// the clip: Back_Btn in between does not disturb it, so the second Menu_Selection is the alternate
// and the third is the primary again.
TEST_F(AudioPlayersTest, UiClipWithSecondaryAlternatesStartingWithThePrimary) {
  UIAudio* ui = MakePlayer<UIAudio>("UI", {Clip("Menu_Selection", 0.1f, 1, true), Clip("Back_Btn")});
  EXPECT_EQ(UIAudio::Instance(), ui);
  for (const char* name : {"Menu_Selection", "Back_Btn", "Menu_Selection", "Menu_Selection", "Nope"})
    ui->Play(name);
  EXPECT_THAT(Clips(AudioEventKind::PlayOneShot),
              ElementsAre("Menu_Selection", "Back_Btn", "Menu_Selection_Alt", "Menu_Selection"));
}

TEST_F(AudioPlayersTest, UiOneShotsAreScaledByTheStoredEffectsLevel) {
  struct Case {
    const char* name;
    float slider;  // linear, as the settings panel stores it
    float expected;
  };
  const Case cases[] = {
      {"full level", 1.0f, 0.8f},
      {"half the slider is -6.02 dB: half the volume", 0.5f, 0.4f},
      {"slider at 0 is -80 dB: 1/10000", 0.0f, 0.8f * 0.0001f},
  };
  UIAudio* ui = MakePlayer<UIAudio>("UI", {Clip("Buy_Btn", 0.1f, 0.8f)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Marlo::GameSettings::SetSfxVolume(c.slider);
    ui->Play("Buy_Btn");
    // The tolerance is a thousandth of the expected value, since a fixed one wide enough for 0.8
    // could hide an error in the 0.00008 of the last case.
    EXPECT_NEAR(Journal(AudioEventKind::PlayOneShot).back().volume, c.expected, c.expected * 1e-3f);
  }
}

// The clips last 5 s and no frame is stepped, so they cannot have ended by themselves: a count of
// 0 comes from Mute.
TEST_F(AudioPlayersTest, MutedPlayersStayQuietAndMutingStopsWhatPlays) {
  UIAudio* ui = MakePlayer<UIAudio>("UI", {Clip("Back_Btn", 5)});
  WorldSpaceAudio* world3d = MakePlayer<WorldSpaceAudio>("World", {Clip("Car_Explosion", 5)});
  ui->Play("Back_Btn");
  world3d->Play("Car_Explosion");
  ui->Mute(true);
  world3d->Mute(true);
  EXPECT_EQ(ui->Source->OneShotsPlaying(), 0);
  EXPECT_EQ(world3d->Source->OneShotsPlaying(), 0);
  ui->Play("Back_Btn");
  world3d->Play("Car_Explosion");
  // Still the two plays from before muting. A refused play leaves no event, and it is not kept for
  // later either: after unmuting, only the new call adds one.
  EXPECT_EQ(Clips(AudioEventKind::PlayOneShot).size(), 2u);
  ui->Mute(false);
  ui->Play("Back_Btn");
  EXPECT_EQ(Clips(AudioEventKind::PlayOneShot).size(), 3u);
}

// Seven plays over six entries, so the last one shows the wrap to the first.
TEST_F(AudioPlayersTest, SequentialFootstepsWalkTheCatalogueAndWrap) {
  std::vector<AudioClips> steps;
  for (int i = 1; i <= 6; ++i)
    steps.push_back(Clip("Foot_Step_" + std::to_string(i), 0.1f));
  CharacterAudio* feet = MakePlayer<CharacterAudio>("Feet", steps);
  Engine::Random::Seed(7);
  for (int i = 0; i < 7; ++i)
    feet->PlaySequancialFootStep();
  EXPECT_THAT(Clips(AudioEventKind::PlayOneShot),
              ElementsAre("Foot_Step_1", "Foot_Step_2", "Foot_Step_3", "Foot_Step_4", "Foot_Step_5",
                          "Foot_Step_6", "Foot_Step_1"));
  // The entries have volume 1, so the 0.2 to 0.4 range comes from the player. It is checked as a
  // range because the test does not fix the value of each step.
  for (const auto& e : Journal(AudioEventKind::PlayOneShot)) {
    EXPECT_GE(e.volume, 0.2f);
    EXPECT_LE(e.volume, 0.4f);
  }
}

// With a single entry, a random pick can fall outside the catalogue. Twenty picks from a fixed
// seed make sure that this happens, and in the same way on each run.
TEST_F(AudioPlayersTest, FootstepsOnAShortCatalogueWarnInsteadOfReadingPastIt) {
  CharacterAudio* feet = MakePlayer<CharacterAudio>("Feet", {Clip("Foot_Step_1")});
  Engine::Random::Seed(3);
  for (int i = 0; i < 20; ++i)
    feet->PlayRandomFootStep();
  EXPECT_TRUE(log.Contains("[CharacterAudio] no footstep clip"));
  CharacterAudio* none = MakePlayer<CharacterAudio>("No Feet", {});
  none->PlaySequancialFootStep();  // an empty catalogue wraps to entry 0, which is not there
  EXPECT_TRUE(log.Contains("the catalogue holds 0"));
}

// A step that comes too early is dropped and does not restart the wait: the third call is only 5
// frames (0.17 s) after the refused one, yet it plays because 15 frames (0.5 s) have passed since
// the first.
TEST_F(AudioPlayersTest, StrictPlaysAreAtLeastWalkDelayApart) {
  CharacterAudio* feet = MakePlayer<CharacterAudio>("Feet", {Clip("Foot_Step", 0.05f)});
  Step(16);  // 0.53 s: past the first walkDelay
  feet->StrictedPlay("Foot_Step");
  Step(10);  // 0.33 s later
  feet->StrictedPlay("Foot_Step");
  EXPECT_EQ(Clips(AudioEventKind::PlayOneShot).size(), 1u);
  Step(5);  // 0.5 s after the first
  feet->StrictedPlay("Foot_Step");
  EXPECT_EQ(Clips(AudioEventKind::PlayOneShot).size(), 2u);
  EXPECT_FLOAT_EQ(feet->characterFootstepDelay, 0.48f);
}

// Play, Mute and Stop of the ambience each warn once, and so do the two footstep calls. The total
// of 3 + 2 = 5 at the end proves that Fade and the UI player logged no such message.
TEST_F(AudioPlayersTest, PlayersWithoutASourceSayWhichOneIsMissing) {
  EnvironmentAudio* ambience = MakePlayer<EnvironmentAudio>("Ambience", {Clip("Environment_Wind")}, false);
  CharacterAudio* feet = MakePlayer<CharacterAudio>("Feet", {Clip("Foot_Step_1")}, false);
  UIAudio* ui = MakePlayer<UIAudio>("UI", {Clip("Back_Btn")}, false);
  ambience->Play("Environment_Wind");
  ambience->Mute(true);
  ambience->Stop();
  ambience->Fade(1, 0, 1);  // silent
  feet->PlaySequancialFootStep();
  feet->StrictedPlay("Foot_Step_1");
  ui->Play("Back_Btn");  // silent
  EXPECT_EQ(log.Count("Audio Source of the EnvironmentAudio is missing please attach one to EnvironmentAudio "
                      "Component"),
            3);
  EXPECT_EQ(
      log.Count(
          "Audio Source of the CharacterAudio is missing please attach one to CharacterAudio Component"),
      2);
  EXPECT_EQ(log.Count("Audio Source"), 5);
}

// Horns of two types are mixed in the catalogue, so a pick that ignored the type would bring
// "Large" into the set. A type without horns gives null, which callers have to check for.
TEST_F(AudioPlayersTest, HornsComeOnlyFromTheAskedVehicleType) {
  auto horn = [](const char* name, HornType type) {
    return HornsAudio{name, type, Engine::Audio::SoundClip::Create(name, 0.5f), 1, 1};
  };
  auto* vehicles = Make("Vehicles")->AddComponent<VehiclesAudio>();
  vehicles->carhornsCatalog = {horn("Small_1", HornType::Smallcar), horn("Large", HornType::LargVehicle),
                               horn("Small_2", HornType::Smallcar)};
  EXPECT_EQ(VehiclesAudio::Instance(), vehicles);
  Engine::Random::Seed(11);
  // The set folds repeats, so forty seeded picks must reach both small horns and nothing else.
  std::set<std::string> small;
  for (int i = 0; i < 40; ++i)
    small.insert(vehicles->GetCarHornByVehicleType(HornType::Smallcar)->Name);
  EXPECT_EQ(small, (std::set<std::string>{"Small_1", "Small_2"}));
  EXPECT_EQ(vehicles->GetCarHornByVehicleType(HornType::LargVehicle)->Name, "Large");
  EXPECT_EQ(vehicles->GetCarHornByVehicleType(HornType::Mediumcar), nullptr);
}

// Destroying the newest player clears the instance. It does not fall back to the first one,
// although that still exists.
TEST_F(AudioPlayersTest, TheNewestPlayerCreatedIsTheInstance) {
  MakePlayer<WorldSpaceAudio>("First", {});
  WorldSpaceAudio* second = MakePlayer<WorldSpaceAudio>("Second", {});
  EXPECT_EQ(WorldSpaceAudio::Instance(), second);
  W().DestroyImmediate(second->GetSceneObject());
  EXPECT_EQ(WorldSpaceAudio::Instance(), nullptr);
}

}  // namespace
