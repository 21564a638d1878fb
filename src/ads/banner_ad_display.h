#pragma once
// A banner on a screen: initializes the network, loads its unit when created,
// shows it on the first enable only and hides it when disabled, and destroys the
// view with itself. The racing package hides and shows the race's banner through
// Show/Hide. Main thread only.
#include "ads/banner_ad_unit.h"
#include "platform/engine/component.h"

#include <memory>

namespace Tolven::Ads {

class BannerAdDisplay : public Engine::Component {
 public:
  std::shared_ptr<BannerAdUnit> AdUnit = std::make_shared<BannerAdUnit>();  // configured in the scene data
  bool AutoLoadAd = true;
  bool ShowAndHideWithObject = true;

  BannerAdDisplay() = default;
  // A clone gets a unit of its own with the same configuration: two displays must
  // not share one view.
  BannerAdDisplay(const BannerAdDisplay& other);

  void Show();
  void Hide();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool isStarting = false;  // the first enable has happened
};

}  // namespace Tolven::Ads
