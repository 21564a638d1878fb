#pragma once
// The settings asset "Ads-Settings" (data/Ads-Settings.json): every full-screen ad
// unit by its short id, with its network unit ids, what loads once the network is
// ready, and the app-open unit id. Unit ids are account configuration: they live
// here, never in code.
//
//   {"AutoInitialize": true, "TestDevices": [],
//    "AutoLoadAllRewardedAds": true,
//    "RewardedAds": [{"Id": "rewarded", "AndroidUnitId": "pub-.../...", "AutoReload": true}], ...,
//    "AppOpenUnitId": "pub-.../..."}
//
// A member of the wrong type is logged with its place and takes its default; the
// rest of the asset still loads. Loaded on first use and kept for the run. Main
// thread only.
#include "ads/interstitial_ad_unit.h"
#include "ads/rewarded_ad_unit.h"
#include "ads/rewarded_interstitial_ad_unit.h"
#include "platform/engine/world_local.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tolven::Ads {

class AdsSettings {
 public:
  static constexpr const char* kAssetName = "Ads-Settings";

  bool AutoInitialize = true;
  std::vector<std::string> TestDevices;
  bool AutoLoadAllInterstitialAds = true;
  std::vector<std::unique_ptr<InterstitialAdUnit>> InterstitialAds;
  bool AutoLoadAllRewardedAds = true;
  std::vector<std::unique_ptr<RewardedAdUnit>> RewardedAds;
  bool AutoLoadAllRewardedInterstitialAds = true;
  std::vector<std::unique_ptr<RewardedInterstitialAdUnit>> RewardedInterstitialAds;
  std::string AppOpenUnitId;  // the app-open ad's unit id

  // The loaded asset, or null (logged) when it is missing; tries again on the next
  // call while it is.
  static AdsSettings* Instance();
  static void SetInstance(std::unique_ptr<AdsSettings> value);

  // The asset from JSON text; `source` names it in error lines. Null when the text
  // is not a JSON object.
  static std::unique_ptr<AdsSettings> Parse(std::string_view jsonText, std::string_view source);

 private:
  static inline Engine::WorldLocal<std::unique_ptr<AdsSettings>> instance;
};

}  // namespace Tolven::Ads
