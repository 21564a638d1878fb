#pragma once
// A button that asks for an interstitial when pressed (wired only when Enabled).
// Main thread only.
#include "platform/engine/component.h"

#include <string>

class InterstitialAdButton : public Engine::Component {
 public:
  bool Enabled = false;
  bool ShowEveryNTimes = true;
  std::string InterstitialId = "in-game";

  void ShowInterstitial();

 protected:
  void OnCreate() override;
};
