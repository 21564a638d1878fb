// The race results: their texts and cash, the delay on a frozen clock, the one
// payment per race, the double reward's once-only payment and its button's
// real-time tweens, the "Animate" broadcast and the interstitial's cadence.
#include "garage_fixture.h"

#include "garage/game_over_panel.h"
#include "platform/racing/car_controller.h"
#include "platform/racing/player_handler.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/message_receiver.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::SceneObject;
using Engine::Racing::PlayerHandler;
using Engine::UI::Label;

// Counts the "Animate" messages that reach it, as the counting animations would.
class AnimateProbe : public Engine::Component, public Engine::UI::MessageReceiver {
 public:
  int count = 0;

 protected:
  void OnCreate() override {
    AddMessageHandler("Animate", [this] { ++count; });
  }
};

class Results : public Testing::GarageFixture {
 protected:
  void SetUp() override {
    UseCatalogue({Car("Free", "Car_1", 0, 0)}, {10, 10, 10, 10});
    LoadAds();
  }

  // A results panel wired to a race that is on (started on the next frame).
  void Build() {
    Engine::World::LifecycleBatch batch(W());
    SceneObject* root = Make("Results Panel");
    SceneObject* content = Make("Content", root);
    content->SetActive(false);
    panel = root->AddComponent<GameOverPanel>();
    panel->content = content;
    auto label = [&](const char* name) { return Make(name, content)->AddComponent<Label>(); };
    panel->totalScore = label("Score");
    panel->totalMoney = label("Total");
    panel->totalDistance = label("Distance");
    panel->totalNearMiss = label("Near Miss");
    panel->totalOverspeed = label("Overspeed");
    panel->totalOppositeDirection = label("Opposite");
    panel->totalDistanceMoney = label("Distance Money");
    panel->totalNearMissMoney = label("Near Miss Money");
    panel->totalOverspeedMoney = label("Overspeed Money");
    panel->totalOppositeDirectionMoney = label("Opposite Money");
    doubleButton = Make("Double Reward", content)->AddComponent<Engine::UI::Button>();
    panel->DoubleRewardBttn = doubleButton;
    probe = Make("Counter", content)->AddComponent<AnimateProbe>();
    player = Make("Player")->AddComponent<PlayerHandler>();
    player->OnGameOver += [p = panel](PlayerHandler* race) { p->StartRoutine(p->DisplayResults(race)); };
  }

  // The race ends with these statistics (a race that is over keeps them).
  void EndRace(float distance, int nearMisses, float overspeed, float opposite, float score = 1234.9f) {
    Step();  // the race is on
    player->distance = distance;
    player->nearMisses = nearMisses;
    player->highSpeedTotal = overspeed;
    player->opposideDirectionTotal = opposite;
    player->score = score;
    player->GameOver();
  }

  std::string Text(const Engine::Handle<Label>& l) const { return l->Text(); }
  float Scale() const { return doubleButton->GetSceneObject()->LocalScale().x; }

  GameOverPanel* panel = nullptr;
  PlayerHandler* player = nullptr;
  Engine::UI::Button* doubleButton = nullptr;
  AnimateProbe* probe = nullptr;
};

TEST_F(Results, AreShownOneRealSecondAfterTheEndOfAFrozenRace) {
  Build();
  W().time.timeScale = 0;  // the race stopped the clock at its end
  EndRace(1.5f, 3, 2.25f, 0);
  Step(29);  // 0.97 s
  EXPECT_FALSE(panel->content->ActiveSelf());
  EXPECT_EQ(Cash(), 0);
  Step(2);
  EXPECT_TRUE(panel->content->ActiveSelf());
  EXPECT_TRUE(log.Contains("##DisplayResults"));
  EXPECT_EQ(probe->count, 1) << "the counting animations were told to run";
}

TEST_F(Results, TheStatisticsPayTheirCashOnceAndTheDoubleRewardPaysItOnceMore) {
  Build();
  W().Store().SetInt("Currency", 100);
  EndRace(1.5f, 3, 2.25f, 0);
  Step(31);
  const std::pair<const char*, std::pair<Engine::Handle<Label>, const char*>> texts[] = {
      {"score, floored", {panel->totalScore, "1234"}},
      {"distance, three decimals", {panel->totalDistance, "1.500"}},
      {"near misses", {panel->totalNearMiss, "3"}},
      {"overspeed: 2.25 is a midpoint and goes up", {panel->totalOverspeed, "2.3"}},
      {"opposite direction", {panel->totalOppositeDirection, "0.0"}},
      {"distance cash: 15", {panel->totalDistanceMoney, "15"}},
      {"near-miss cash: 30", {panel->totalNearMissMoney, "30"}},
      {"overspeed cash: 22.5 floored", {panel->totalOverspeedMoney, "22"}},
      {"opposite cash", {panel->totalOppositeDirectionMoney, "0"}},
      {"the race's cash", {panel->totalMoney, "67"}},
  };
  for (const auto& [name, expected] : texts) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Text(expected.first), expected.second);
  }
  EXPECT_EQ(panel->totalReward, 67);
  EXPECT_EQ(Cash(), 167);

  // a second results call for the same race pays nothing
  panel->StartRoutine(panel->DisplayResults(player));
  Step(40);
  EXPECT_EQ(Cash(), 167);

  ASSERT_TRUE(doubleButton->Interactable());
  doubleButton->Click();
  EndAd(true);
  EXPECT_EQ(Cash(), 234);
  EXPECT_FALSE(doubleButton->Interactable());
  doubleButton->Click();  // off now: no second ad
  Step(60);               // the unit has reloaded
  panel->DoubleReward();  // and from code, past the button: shown, but not paid
  EndAd(true);
  EXPECT_EQ(Cash(), 234);
}

TEST_F(Results, AClosedDoubleRewardAdvertPaysNothingAndLeavesTheButtonOn) {
  Build();
  EndRace(1.5f, 3, 2.25f, 0);
  Step(31);
  doubleButton->Click();
  EndAd(false);
  EXPECT_EQ(Cash(), 67);
  EXPECT_TRUE(doubleButton->Interactable());
}

TEST_F(Results, TheDoubleRewardButtonGrowsInAndPulsesOnRealTime) {
  Build();
  W().time.timeScale = 0;
  EndRace(1, 0, 0, 0);
  while (!panel->content->ActiveSelf())
    Step();
  EXPECT_LT(Scale(), 0.1f) << "it starts from nothing";
  Step(20);  // 0.67 s after the show: grown in
  EXPECT_NEAR(Scale(), 1.0f, 0.03f);
  Step(18);  // 0.6 s into the pulse: at its top
  EXPECT_NEAR(Scale(), 1.1f, 0.03f);
  Step(18);  // and back
  EXPECT_NEAR(Scale(), 1.0f, 0.03f);
}

TEST_F(Results, WithoutALoadedAdvertTheDoubleRewardButtonStaysOff) {
  Settings().RewardedAds.front()->Id = "another";  // no unit "rewarded"
  Build();
  EndRace(1.5f, 3, 2.25f, 0);
  Step(31);
  EXPECT_FALSE(doubleButton->Interactable());
  EXPECT_EQ(Scale(), 1.0f) << "no grow-in for a button that is off";
  EXPECT_EQ(Cash(), 67);
}

TEST_F(Results, EveryThirdRaceEndsWithAnInterstitial) {
  std::vector<bool> shown;
  for (int race = 0; race < 3; ++race) {
    Build();
    EndRace(1, 0, 0, 0);
    Step(31);
    Step(2);
    shown.push_back(Network().EndShownAd(true));
    Step(60);
  }
  EXPECT_EQ(shown, (std::vector<bool>{false, false, true}));
}

}  // namespace
