// The race's continue dialog and results panel as the race scene builds them
// around the racing package's player: a crash offered a continue while a
// rewarded advert is loaded, the frozen race going on after the advert, a
// declined offer (button or back key) ending the race with its results.
#include "ads/ads_fixture.h"

#include "app/back_manager.h"
#include "content/race_scene.h"
#include "platform/audio/audio_system.h"
#include "platform/racing/car_catalogue.h"
#include "platform/racing/car_controller.h"
#include "platform/racing/player_handler.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::Racing::PlayerHandler;
using Engine::Racing::RaceState;

class RacePanels : public Testing::AdsFixture {
 protected:
  // The race (started on the next frame) with its canvas, dialog and results.
  void Build(bool rewardedLoaded) {
    Engine::Racing::CarCatalogue catalogue;
    catalogue.Multipliers = {10, 10, 10, 10};
    Engine::Racing::CarCatalogue::SetInstance(catalogue);
    if (rewardedLoaded) AddRewarded("rewarded", "unit/rewarded").LoadAd();
    AddInterstitial("interstitial", "unit/interstitial").LoadAd();
    Step(16);
    Engine::World::LifecycleBatch batch(W());
    Engine::SceneObject* object = Make("Player Car");
    car = object->AddComponent<Engine::Racing::CarController>();
    player = object->AddComponent<PlayerHandler>();
    player->car = car;
    canvas = Make("Race Canvas");
    Content::BuildContinueDialog(W(), canvas, player);
    Content::BuildResultsPanel(W(), canvas, player);
  }
  // A parked car right ahead of the player, in its lane, and the throttle open.
  void Crash() {
    Engine::Racing::RaceModel& m = player->MutableModel();
    m.MutableTraffic()[0] = {m.PlayerX(), m.PlayerZ() + 15, 0, m.TargetLane(), false, false};
    car->throttleInput = 1;
    for (int f = 0; f < 60 && player->State() == RaceState::Racing; ++f)
      Step();
  }
  Engine::SceneObject* Find(const std::string& path) { return W().FindObject("Race Canvas/" + path); }
  bool DialogUp() { return Find("Continue Dialog/Content")->ActiveSelf(); }
  bool ResultsUp() { return Find("Results Panel/Content")->ActiveSelf(); }
  Engine::UI::Button* ButtonAt(const std::string& path) {
    return Find(path)->GetComponent<Engine::UI::Button>();
  }
  int Cash() { return W().Store().GetInt("Currency", 0); }

  Engine::Racing::CarController* car = nullptr;
  PlayerHandler* player = nullptr;
  Engine::SceneObject* canvas = nullptr;
};

TEST_F(RacePanels, AWatchedAdvertTakesTheFrozenRaceUpAgainAndTheSecondCrashEndsIt) {
  Build(true);
  Step();
  Crash();
  ASSERT_EQ(player->State(), RaceState::ContinueOffered);
  EXPECT_TRUE(DialogUp());
  EXPECT_EQ(W().time.timeScale, 0.0f);
  EXPECT_TRUE(Engine::Audio::AudioSystem::Of(W()).IsPaused());
  ButtonAt("Continue Dialog/Content/Continue")->Click();
  Step(2);
  ASSERT_TRUE(Network().EndShownAd(true));
  Step(5);
  // the race goes on, on a running clock
  EXPECT_EQ(player->State(), RaceState::Racing);
  EXPECT_FALSE(DialogUp());
  EXPECT_EQ(W().time.timeScale, 1.0f);
  EXPECT_FALSE(Engine::Audio::AudioSystem::Of(W()).IsPaused());
  const float distance = player->distance;
  Step(300);  // ten seconds on: far enough to earn cash
  EXPECT_GT(player->distance, distance);

  Crash();  // its one continue is used: over at once
  EXPECT_EQ(player->State(), RaceState::Over);
  EXPECT_FALSE(DialogUp());
  Step(32);
  EXPECT_TRUE(ResultsUp());
  // every multiplier is 10
  const int expected = static_cast<int>(std::floor(player->distance * 10.0f) + player->nearMisses * 10 +
                                        std::floor(player->highSpeedTotal * 10.0f) +
                                        std::floor(player->opposideDirectionTotal * 10.0f));
  EXPECT_GT(expected, 0);
  EXPECT_EQ(Cash(), expected);
}

TEST_F(RacePanels, DecliningAfterTheRestartDelayEndsTheRaceWithItsResults) {
  Build(true);
  Step();
  Crash();
  ASSERT_TRUE(DialogUp());
  Engine::UI::Button* restart = ButtonAt("Continue Dialog/Content/Restart");
  restart->Click();  // too early: not interactable yet
  Step();
  EXPECT_EQ(player->State(), RaceState::ContinueOffered);
  Step(75);  // 2.5 s of real time on a frozen clock
  ASSERT_TRUE(restart->Interactable());
  restart->Click();
  EXPECT_EQ(player->State(), RaceState::Over);
  EXPECT_FALSE(DialogUp());
  EXPECT_EQ(W().time.timeScale, 1.0f);
  Step(29);
  EXPECT_FALSE(ResultsUp());
  Step(2);
  EXPECT_TRUE(ResultsUp());
  const int paid = Cash();
  EXPECT_EQ(Find("Results Panel/Content/Total/Value")->GetComponent<Engine::UI::Label>()->Text(),
            std::to_string(paid));
}

TEST_F(RacePanels, WithoutALoadedAdvertACrashEndsTheRaceAtOnce) {
  Build(false);
  Step();
  Crash();
  EXPECT_EQ(player->State(), RaceState::Over);
  EXPECT_FALSE(DialogUp());
}

TEST_F(RacePanels, TheBackKeyDeclinesOnlyOnceTheRestartButtonIsUsable) {
  Build(true);
  Step();
  Crash();
  ASSERT_TRUE(DialogUp());
  auto back = [&] {
    W().input.PressKey(Engine::KeyCode::Escape);
    Step();
  };
  back();  // the restart is still fading in: eaten, the offer stays
  EXPECT_EQ(player->State(), RaceState::ContinueOffered);
  EXPECT_TRUE(DialogUp());
  Step(75);
  back();
  EXPECT_EQ(player->State(), RaceState::Over);
  EXPECT_FALSE(DialogUp());
}

TEST_F(RacePanels, AWatchedAdvertLeavesNoBackEntryBehind) {
  Build(true);
  Step();
  Crash();
  ButtonAt("Continue Dialog/Content/Continue")->Click();
  Step(2);
  ASSERT_TRUE(Network().EndShownAd(true));
  Step(5);
  ASSERT_EQ(player->State(), RaceState::Racing);
  int fallback = 0;
  Qor::BackManager::SetLastBackCall([&] { ++fallback; });
  W().input.PressKey(Engine::KeyCode::Escape);
  Step();
  EXPECT_EQ(fallback, 1) << "the race's own back answer, not a stale dialog entry";
  EXPECT_EQ(player->State(), RaceState::Racing);
}

}  // namespace
