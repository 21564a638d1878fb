#pragma once
// A banner of the first network, owned by a BannerAdDisplay. Its view is made by
// LoadAd, shown and hidden with the display, loaded again on the next show after
// an open or close, and destroyed with the display. The SDK events set the loaded
// flag on the SDK thread (an atomic, read on the main thread) and queue the
// callbacks on the main thread. Main thread only otherwise.
#include "ads/ad_unit_base.h"
#include "core/callbacks.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace Tolven::Ads {

class BannerAdUnit : public AdUnitBase {
 public:
  enum class BannerAdSize : int32_t {
    Banner = 0,
    MediumRectangle = 1,
    IABBanner = 2,
    Leaderboard = 3,
    SmartBanner = 4,
    Custom = 5
  };

  std::string AndroidAdId;  // set in the scene data (account configuration)
  std::string IosAdId;
  std::string HuaweiUnitId;
  Engine::Sdk::MobileAds::AdPosition AdUnitPosition = Engine::Sdk::MobileAds::AdPosition::Top;
  BannerAdSize AdUnitSize = BannerAdSize::Banner;
  int32_t CustomWidth = 0;
  int32_t CustomHeight = 0;
  Qor::VoidCallback OnAdLoaded;
  Qor::VoidCallback OnAdFailedToLoad;
  Qor::VoidCallback OnAdOpened;
  Qor::VoidCallback OnAdClosed;
  Qor::VoidCallback OnAdLeavingApplication;
  std::shared_ptr<Engine::Sdk::MobileAds::BannerView> AdBannerView;

  BannerAdUnit();
  ~BannerAdUnit() override;

  bool IsLoaded() const { return AdBannerView && state->isLoaded.load(); }
  void LoadAd() override;
  bool ShowAd() override;
  void HideAd();
  void Destroy();

  // The size a load requests; any value outside the enumeration is the standard banner.
  Engine::Sdk::MobileAds::AdSize RequestedSize() const;

 private:
  struct State {
    BannerAdUnit* unit = nullptr;       // main thread only
    std::atomic<bool> isLoaded{false};  // SDK thread writes, main thread reads
  };
  enum class Kind { Loaded, FailedToLoad, Opened, Closed };
  static void Handle(const std::shared_ptr<State>& state,
                     const std::weak_ptr<Engine::Sdk::MobileAds::BannerView>& source, Kind kind);

  std::shared_ptr<State> state;
};

}  // namespace Tolven::Ads
