#pragma once
// The cash-for-video button: 2000 cash under "Currency" per watched rewarded ad;
// the no-ads notice when none is loaded. Main thread only.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

#include <string>

class NoAdsMessage;

class RewardedAdButton : public Engine::Component {
 public:
  static constexpr int kRewardCash = 2000;

  std::string AdUnitId = "rewarded";
  Engine::Handle<Engine::SceneObject> showPos;  // where the notice appears
  Engine::Handle<NoAdsMessage> NoAdsNotification;
  float showYPos = 0;

  void ShowRewarded();

 protected:
  void OnStart() override;
  void RemapReferences(const ReferenceMap& map) override;
};
