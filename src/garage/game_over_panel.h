#pragma once
// The race results: one second (of real time) after the race ends, the panel
// shows the race statistics, pays their cash into "Currency" once, offers to
// double that cash for a rewarded advert and asks for the every-third-time
// interstitial.
//
// The cash per statistic is the statistic times the racing package's multiplier
// (CarCatalogue's CashMultipliers), each rounded down. The double-reward button
// pays at most once per panel. Main thread only.
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

#include <cstdint>

namespace Engine::UI {
class Button;
class Label;
}  // namespace Engine::UI
namespace Engine::Racing {
class PlayerHandler;
}

class GameOverPanel : public Engine::Component {
 public:
  static constexpr const char* kRewardedUnit = "rewarded";
  static constexpr const char* kInterstitialUnit = "interstitial";
  static constexpr double kResultsDelay = 1.0;       // real seconds after the race ends
  static constexpr float kButtonInDuration = 0.65f;  // the double-reward button grows in
  static constexpr float kButtonPulseScale = 1.1f;
  static constexpr float kButtonPulseDuration = 0.6f;

  // --- set in the scene
  Engine::Handle<Engine::SceneObject> content;  // inactive until the results are shown
  Engine::Handle<Engine::UI::Label> totalScore;
  Engine::Handle<Engine::UI::Label> subTotalMoney;  // not written here
  Engine::Handle<Engine::UI::Label> totalMoney;
  Engine::Handle<Engine::UI::Label> totalDistance;
  Engine::Handle<Engine::UI::Label> totalNearMiss;
  Engine::Handle<Engine::UI::Label> totalOverspeed;
  Engine::Handle<Engine::UI::Label> totalOppositeDirection;
  Engine::Handle<Engine::UI::Label> totalDistanceMoney;
  Engine::Handle<Engine::UI::Label> totalNearMissMoney;
  Engine::Handle<Engine::UI::Label> totalOverspeedMoney;
  Engine::Handle<Engine::UI::Label> totalOppositeDirectionMoney;
  Engine::Handle<Engine::UI::Button> DoubleRewardBttn;

  int32_t totalReward = 0;  // the race's cash, paid again by the double reward

  // The results of `player`'s race; start it on this component when the race ends.
  // Only the first call of a panel pays: a second one logs a warning and ends.
  Engine::Routine DisplayResults(Engine::Racing::PlayerHandler* player);
  // The double-reward button's click.
  void DoubleReward();

 protected:
  void OnCreate() override;
  void RemapReferences(const ReferenceMap& map) override;

 private:
  void ShowResults(const Engine::Racing::PlayerHandler& player);
  void ShowDoubleRewardButton();
  void DoubleRewardEarned();

  bool resultsPaid = false;       // the race's cash went into "Currency"
  bool doubleRewardPaid = false;  // the double reward went in too
};
