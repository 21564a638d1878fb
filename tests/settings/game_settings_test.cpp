/*
 * Checks the stored game settings through their static getters and setters, looking into the
 * key-value store to see what was really written. Volumes enter as linear levels and are stored as
 * decibels, booleans are stored as 0 or 1, and getters answer a default without writing it. Each
 * fixture test starts on a fresh store; the conversion test at the end uses no World.
 */
#include "settings/game_settings.h"

#include "common/world_fixture.h"

#include <cmath>

namespace {

using Marlo::GameSettings;

class GameSettingsTest : public Testing::WorldFixture {
 protected:
  Engine::KeyValueStore& Store() { return W().Store(); }
};

TEST_F(GameSettingsTest, AFreshStoreAnswersTheDefaults) {
  EXPECT_EQ(GameSettings::SelectedLanguage(), 1);
  // The volume defaults are decibels, so 0 means full level, not silence.
  EXPECT_EQ(GameSettings::MainVolume(), 0.0f);
  EXPECT_EQ(GameSettings::SfxVolume(), 0.0f);
  EXPECT_EQ(GameSettings::MusicVolume(), 0.0f);
  EXPECT_EQ(GameSettings::AmbientVolume(), 0.0f);
  EXPECT_EQ(GameSettings::Quality(), 1);
  EXPECT_EQ(GameSettings::CarController(), 0);
  EXPECT_FALSE(GameSettings::ShadowsEnabled());
  EXPECT_FALSE(GameSettings::ForcedLowQuality());
  EXPECT_FALSE(GameSettings::ManualGear());
  EXPECT_FALSE(GameSettings::IsDrifty());
  EXPECT_FALSE(Store().HasKey("SelectedLanguage"));  // reads never write
}

TEST_F(GameSettingsTest, VolumeSettersStoreDecibels) {
  // The expected values follow 20 * log10(linear): 0.5 gives -6.0206 and 1.5 gives 3.5218. Zero,
  // negative and NaN input has no usable logarithm and gets the floor of -80.
  struct Case {
    const char* name;
    float linear;
    float dB;
  } cases[] = {
      {"zero is exactly -80", 0.0f, -80.0f},
      {"full is 0", 1.0f, 0.0f},
      {"half is about -6.02", 0.5f, -6.0206f},
      {"above full goes positive", 1.5f, 3.5218f},
      {"negative is silence, not NaN", -0.25f, -80.0f},
      {"NaN is silence", std::nanf(""), -80.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameSettings::SetMusicVolume(c.linear);
    // The fallback of 99 matches no row, so a value that was never stored fails.
    EXPECT_NEAR(Store().GetFloat("MusicVolume", 99.0f), c.dB, 1e-3f);
  }
}

TEST_F(GameSettingsTest, MainVolumeAlsoWritesTheEffectsLevel) {
  GameSettings::SetSfxVolume(1.0f);
  // Replaces the effects level of 0 dB set just above.
  GameSettings::SetMainVolume(0.5f);
  EXPECT_NEAR(GameSettings::MainVolume(), -6.0206f, 1e-3f);
  EXPECT_NEAR(GameSettings::SfxVolume(), -6.0206f, 1e-3f);
  GameSettings::SetAmbientVolume(0.0f);
  EXPECT_EQ(Store().GetFloat("AmbientVolume", 1.0f), -80.0f);
}

TEST_F(GameSettingsTest, BooleansReadTrueOnlyForAStoredOne) {
  // Any stored number other than 1 reads as false, so 2 does not count as true.
  Store().SetInt("ShadowsEnabled", 2);
  EXPECT_FALSE(GameSettings::ShadowsEnabled());
  GameSettings::SetShadowsEnabled(true);
  EXPECT_EQ(Store().GetInt("ShadowsEnabled", -1), 1);
  EXPECT_TRUE(GameSettings::ShadowsEnabled());
  GameSettings::SetIsDrifty(false);
  EXPECT_EQ(Store().GetInt("IsDrifty", -1), 0);
}

TEST_F(GameSettingsTest, CarControllerUsesTheCarControlTypeKey) {
  GameSettings::SetCarController(static_cast<int>(Marlo::CarControlType::Steering));
  EXPECT_EQ(Store().GetInt("CarControlType", -1), 2);
  EXPECT_FALSE(Store().HasKey("CarController"));
  GameSettings::SetQuality(static_cast<int>(Marlo::GameQuality::High));
  EXPECT_EQ(GameSettings::Quality(), 5);
}

TEST_F(GameSettingsTest, EveryLanguageWriteRaisesTheEventEvenWhenUnchanged) {
  int raised = 0;
  *GameSettings::OnLanguageChange += [&raised] { ++raised; };
  GameSettings::SetSelectedLanguage(Marlo::Language::English);
  GameSettings::SetSelectedLanguage(Marlo::Language::English);
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(GameSettings::SelectedLanguage(), 0);
}

TEST(GameSettingsConversion, DecibelToLinear) {
  // 10^(-80/20) is 0.0001, so stored silence does not convert back to an exact zero.
  EXPECT_NEAR(GameSettings::DecibelToLinear(-80.0f), 0.0001f, 1e-9f);
  EXPECT_NEAR(GameSettings::DecibelToLinear(0.0f), 1.0f, 1e-7f);
  EXPECT_NEAR(GameSettings::DecibelToLinear(GameSettings::LinearToDecibel(0.3f)), 0.3f, 1e-6f);
}

}  // namespace
