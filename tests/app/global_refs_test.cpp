// The mixer mute around full-screen ads, and the per-session reset.
#include "app/global_refs.h"
#include "app/session_data.h"

#include "common/world_fixture.h"
#include "platform/audio/audio_mixer.h"
#include "settings/game_settings.h"

#include <gtest/gtest.h>

namespace {

// Checks the static mute call, which works on the mixer held by the scene's GlobalRefs, and the
// stored collectables state, which SessionData sets to 0 when it starts.
class GlobalRefsTest : public Testing::WorldFixture {};

TEST_F(GlobalRefsTest, MutingSilencesTheMasterAndUnmutingRestoresTheStoredVolume) {
  auto mixer = Engine::Audio::AudioMixer::Create(W(), "Main");
  // The level is read back by this name, so the parameter has to be exposed before the mute call.
  mixer->ExposeParameter("Master", *mixer->Master());
  Make("Refs")->AddComponent<GlobalRefs>()->MainMixer = mixer;
  Marlo::GameSettings::SetMainVolume(0.5f);

  float level = 1;
  GlobalRefs::MuteGameSounds(true);
  ASSERT_TRUE(mixer->GetFloat("Master", level));
  EXPECT_FLOAT_EQ(level, -80.0f);
  GlobalRefs::MuteGameSounds(false);
  ASSERT_TRUE(mixer->GetFloat("Master", level));
  // Unmuting goes to the stored volume, not to 0 dB: 20 * log10(0.5) = -6.0206.
  EXPECT_NEAR(level, -6.0206f, 1e-3);
}

TEST_F(GlobalRefsTest, WithoutRefsInTheSceneMutingIsAWarningOnly) {
  GlobalRefs::MuteGameSounds(true);
  EXPECT_TRUE(log.Contains("[GlobalRefs]::MuteGameSounds : no audio mixer in this scene."));
}

TEST_F(GlobalRefsTest, SessionDataResetsTheCollectablesStateWhenItStarts) {
  W().Store().SetInt("SessionCollectablesState", 7);
  Make("Session")->AddComponent<SessionData>();
  // The fallback of -1 tells a missing key from a stored 0.
  EXPECT_EQ(W().Store().GetInt("SessionCollectablesState", -1), 7);  // not before it starts
  Step();
  EXPECT_EQ(W().Store().GetInt("SessionCollectablesState", -1), 0);
}

}  // namespace
