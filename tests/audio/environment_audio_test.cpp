// The ambience: delayed changes with their fades, the way back to the wind, and
// muting. 30 frames a second; the fades take 2 s each way.
#include "audio/audio_trigger.h"
#include "audio/environment_audio.h"
#include "audio/ui_audio.h"

#include "audio_fixture.h"
#include "platform/ui/button.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Engine::Audio::AudioEventKind;
using Testing::Clip;
using ::testing::ElementsAre;

class EnvironmentAudioTest : public Testing::AudioFixture {
 protected:
  void SetUp() override {
    ambience = MakePlayer<EnvironmentAudio>(
        "Ambience", {Clip("Environment_Wind", 4, 0.6f), Clip("Car_Dealer_Ambiant", 4, 0.5f)});
  }
  float Volume() const { return ambience->Source->Volume(); }
  std::string Playing() const {
    return ambience->Source->IsPlaying() ? ambience->Source->Clip()->Name() : std::string("(silent)");
  }
  EnvironmentAudio* ambience = nullptr;
};

TEST_F(EnvironmentAudioTest, ChangeFadesOutThenInAndIsRememberedOnceFadedIn) {
  ambience->Play("Environment_Wind");
  Step(61);  // 2 s: faded out (nothing was playing), the wind starts and fades in
  EXPECT_EQ(Playing(), "Environment_Wind");
  EXPECT_TRUE(ambience->Source->Loop());
  EXPECT_EQ(ambience->lastPlayedAudio, "");
  Step(61);  // 4 s: faded in to the entry's volume
  EXPECT_FLOAT_EQ(Volume(), 0.6f);
  EXPECT_EQ(ambience->lastPlayedAudio, "Environment_Wind");

  ambience->Play("Unknown");  // fades out and stays silent
  Step(30);                   // halfway through the fade-out
  EXPECT_GT(Volume(), 0.0f);
  EXPECT_LT(Volume(), 0.6f);
  Step(31);
  EXPECT_FLOAT_EQ(Volume(), 0.0f);
  EXPECT_EQ(ambience->lastPlayedAudio, "Environment_Wind");
}

TEST_F(EnvironmentAudioTest, AmbienceZoneChangesTwoSecondsAfterItIsEnabledAndGoesBackToTheWind) {
  ambience->Play("Environment_Wind");
  Step(125);  // the wind is up
  Engine::SceneObject* zone = Make("Dealer");
  zone->SetActive(false);
  auto* trigger = zone->AddComponent<AudioTrigger>();
  trigger->isButton = false;
  trigger->ClipName = "Car_Dealer_Ambiant";
  const size_t fadesBefore = Journal(AudioEventKind::Fade).size();

  zone->SetActive(true);
  Step(59);  // 1.97 s: still the wind at full volume, no fade yet
  EXPECT_EQ(Journal(AudioEventKind::Fade).size(), fadesBefore);
  EXPECT_FLOAT_EQ(Volume(), 0.6f);
  Step(2);  // 2 s: the fade-out starts
  EXPECT_EQ(Journal(AudioEventKind::Fade).size(), fadesBefore + 1);
  Step(60);  // 4 s: the dealer's ambience starts, fading in
  EXPECT_EQ(Playing(), "Car_Dealer_Ambiant");
  Step(61);  // 6 s
  EXPECT_FLOAT_EQ(Volume(), 0.5f);
  EXPECT_EQ(ambience->lastPlayedAudio, "Car_Dealer_Ambiant");

  zone->SetActive(false);  // straight back: the fade-out starts at once
  Step(61);
  EXPECT_EQ(Playing(), "Environment_Wind");
  Step(61);
  EXPECT_EQ(ambience->lastPlayedAudio, "Environment_Wind");

  const auto fades = Journal(AudioEventKind::Fade);
  ASSERT_GE(fades.size(), 4u);
  EXPECT_THAT(std::vector<float>({fades[fades.size() - 2].target, fades.back().target}),
              ElementsAre(0.0f, 0.6f));
}

TEST_F(EnvironmentAudioTest, MutingStopsAtOnceAndUnmutingResumesTheLastFadedInClip) {
  ambience->Play("Car_Dealer_Ambiant");
  Step(125);
  ambience->Mute(true);
  EXPECT_EQ(Playing(), "(silent)");
  ambience->Play("Environment_Wind");  // refused while muted
  Step(125);
  EXPECT_EQ(Playing(), "(silent)");

  ambience->Mute(false);
  Step(61);
  EXPECT_EQ(Playing(), "Car_Dealer_Ambiant");
  EXPECT_LT(Volume(), 0.1f);  // fading in again
  Step(61);
  EXPECT_FLOAT_EQ(Volume(), 0.5f);
}

TEST_F(EnvironmentAudioTest, UiMuteLeavesTheAmbienceSilentAfterItsFade) {
  UIAudio* ui = MakePlayer<UIAudio>("UI", {Clip("Back_Btn")});
  ambience->Play("Environment_Wind");
  Step(125);
  ui->Mute(true);
  Step(61);
  EXPECT_FLOAT_EQ(Volume(), 0.0f);
  EXPECT_TRUE(ui->mute);
}

TEST_F(EnvironmentAudioTest, FadeReportsWhetherItGoesTheAskedWay) {
  struct Case {
    const char* name;
    float end;
    int trans;
    bool finished;
  };
  const Case cases[] = {
      {"down with trans 1", 0.2f, 1, true},
      {"up with trans 1", 0.9f, 1, false},
      {"up with another trans", 0.9f, 0, true},
      {"down with another trans", 0.2f, 2, false},
  };
  ambience->Source->SetVolume(0.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ambience->Fade(123, c.end, 1, c.trans);
    EXPECT_EQ(ambience->fadeFinished, c.finished);
    EXPECT_FLOAT_EQ(Volume(), 0.5f);  // the tween has not advanced yet
    Step(31);
    EXPECT_FLOAT_EQ(Volume(), c.end);
    ambience->Source->SetVolume(0.5f);
  }
}

TEST_F(EnvironmentAudioTest, ButtonTriggerClicksThroughTheUiPlayer) {
  MakePlayer<UIAudio>("UI", {Clip("Buy_Btn")});
  Engine::SceneObject* o = Make("Buy");
  auto* button = o->AddComponent<Engine::UI::Button>();
  o->AddComponent<AudioTrigger>()->ClipName = "Buy_Btn";
  Step(1);  // the trigger starts and hooks the button
  button->Click();
  button->Click();
  EXPECT_THAT(Clips(AudioEventKind::PlayOneShot), ElementsAre("Buy_Btn", "Buy_Btn"));
}

}  // namespace
