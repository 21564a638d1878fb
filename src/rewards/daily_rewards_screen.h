#pragma once
// The main menu's daily reward screen: shows the day's reward and whether it can
// be claimed, claims it, and credits what a claim grants: Cash to the balance
// under "Currency" (Gold and XP have no balance in this game yet and are only
// shown). After a failed start (no network, the service down) it offers a retry.
//
// It subscribes itself to the DailyRewards instance, which outlives the menu, and
// unsubscribes when destroyed. Main thread only.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace Engine {
class SceneObject;
}
namespace Engine::UI {
class Button;
class Label;
}  // namespace Engine::UI
namespace Qor::RewardingSystem {
struct DailyReward;
}

class DailyRewardsScreen : public Engine::Component {
 public:
  // set in the scene
  Engine::SceneObject* UIRoot = nullptr;
  Engine::UI::Button* OpenBttn = nullptr;
  Engine::UI::Button* CloseBttn = nullptr;
  Engine::UI::Button* ClaimBttn = nullptr;
  Engine::UI::Button* RetryBttn = nullptr;
  Engine::UI::Label* DayLabel = nullptr;     // today's reward
  Engine::UI::Label* StatusLabel = nullptr;  // claimable, claimed, unavailable

  void Open();
  void Close();
  void Refresh();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Claim();
  void Retry();
  void Claimed(const Qor::RewardingSystem::DailyReward& reward);
};
