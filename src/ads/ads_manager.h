#pragma once
// The one component that initializes the first ad network and finds, loads and
// shows the full-screen units of AdsSettings by id (exact, case-sensitive; the
// first of two equal ids wins). It survives scene loads.
//
// The network answers initialization on its SDK thread; the completion step
// (which starts loads, and so makes SDK objects and writes units) is moved to the
// main thread through the dispatcher. Main thread only otherwise.
#include "ads/ads_settings.h"
#include "core/callbacks.h"
#include "core/singleton.h"

#include <string_view>

namespace Tolven::Ads {

class AdsManager : public Qor::Common::Singleton<AdsManager> {
 public:
  bool IsInitialized() const { return isInitialized; }
  void SetIsInitialized(bool value) { isInitialized = value; }
  static AdsSettings* Settings() { return AdsSettings::Instance(); }

  void Init();

  static InterstitialAdUnit* GetInterstitial(std::string_view id);
  static void LoadInterstitial(std::string_view id);
  static void LoadAllInterstitialAds();
  static bool ShowInterstitial(std::string_view id, InterstitialAdUnit*& adUnit);
  static bool ShowInterstitial(std::string_view id);

  static RewardedAdUnit* GetRewarded(std::string_view id);
  static void LoadRewarded(std::string_view id);
  static void LoadAllRewardedAds();
  static bool ShowRewarded(std::string_view id, RewardedAdUnit*& adUnit,
                           const Qor::VoidCallback& onEarnedReward, const Qor::VoidCallback& onAdClosed);
  static bool ShowRewarded(std::string_view id, const Qor::VoidCallback& onEarnedReward,
                           const Qor::VoidCallback& onAdClosed);

  static RewardedInterstitialAdUnit* GetRewardedInterstitial(std::string_view id);
  static void LoadRewardedInterstitial(std::string_view id);
  static void LoadAllRewardedInterstitial();
  static bool ShowRewardedInterstitial(std::string_view id, RewardedInterstitialAdUnit*& adUnit,
                                       const Qor::VoidCallback& onEarnedReward,
                                       const Qor::VoidCallback& onAdClosed);
  static bool ShowRewardedInterstitial(std::string_view id, const Qor::VoidCallback& onEarnedReward,
                                       const Qor::VoidCallback& onAdClosed);

 protected:
  void OnCreate() override;

 private:
  void OnInitialized();  // main thread

  bool isInitialized = false;
  bool isInitializing = false;  // from Init until the network's completion
};

}  // namespace Tolven::Ads
