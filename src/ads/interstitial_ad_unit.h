#pragma once
// An interstitial of the first network, found by Id through AdsManager. A show
// starts the reload at once: one second (game time) later, and once the shown ad
// has closed, its callbacks are cleared and the next ad loads. Its SDK events
// reach the callbacks on the main thread through the dispatcher.
//
// The unit also hears the SDK's show failure, which it reports as a close: the
// helper unmutes on a close, and an interstitial that never opened must not leave
// the game silent. A close without a show is dropped. Main thread only.
#include "ads/ad_unit_base.h"
#include "core/callbacks.h"

#include <memory>
#include <string>

namespace Tolven::Ads {

class InterstitialAdUnit : public AdUnitBase {
 public:
  std::string Id;
  std::string IosUnitId;
  std::string AndroidUnitId;
  std::string HuaweiUnitId;
  bool AutoReload = true;
  Qor::VoidCallback OnAdLoaded;
  Qor::VoidCallback OnAdFailedToLoad;
  Qor::VoidCallback OnAdOpened;
  Qor::VoidCallback OnAdClosed;
  Qor::VoidCallback OnAdLeavingApplication;
  std::shared_ptr<Engine::Sdk::MobileAds::InterstitialAd> interstitial;

  InterstitialAdUnit();
  ~InterstitialAdUnit() override;

  bool IsLoaded() const;
  void LoadAd() override;
  bool ShowAd() override;
  bool IsShowing() const { return showing; }

 private:
  using Link = detail::UnitLink<InterstitialAdUnit>;
  using Source = std::weak_ptr<Engine::Sdk::MobileAds::InterstitialAd>;
  enum class Kind { Loaded, FailedToLoad, Opened, Closed, LeavingApplication, FailedToShow };

  void ReLoadAd();
  static void Handle(const std::shared_ptr<Link>& link, const Source& source, Kind kind);
  void Publish(Kind kind);

  std::shared_ptr<Link> link;
  bool showing = false;  // between a show and its close (or show failure)
};

}  // namespace Tolven::Ads
