/*
 * Brings the ad network up once and serves the full-screen units held in the current AdsSettings.
 * OnCreate may call Init, whose completion passes through the dispatcher to OnInitialized, and
 * that starts the loads the settings ask for. The static load and show calls do not consult the
 * initialized flag: each looks its unit up afresh, and a missing settings object or id ends in
 * null, false or no action.
 */
#include "ads/ads_manager.h"

#include "ads/app_open_ad_manager.h"
#include "core/main_thread_dispatcher.h"
#include "platform/log/log.h"

namespace Tolven::Ads {

using Engine::Sdk::MobileAds::AdNetwork;

namespace {

// The member pointer selects which of the settings' lists to search, so one template serves the
// three unit types. Empty slots are skipped. The result is a borrowed pointer: the settings keep
// ownership, so it must not be kept beyond their life.
template <class Unit>
Unit* Find(std::vector<std::unique_ptr<Unit>> AdsSettings::*list, std::string_view id) {
  AdsSettings* settings = AdsSettings::Instance();
  if (!settings) return nullptr;
  for (const auto& unit : settings->*list)
    if (unit && unit->Id == id) return unit.get();
  return nullptr;
}

// Asks each unit in the chosen list to load, skipping empty slots; without settings it does
// nothing.
template <class Unit>
void LoadAll(std::vector<std::unique_ptr<Unit>> AdsSettings::*list) {
  AdsSettings* settings = AdsSettings::Instance();
  if (!settings) return;
  for (const auto& unit : settings->*list)
    if (unit) unit->LoadAd();
}

// Adds the caller's handlers (the reward's type and amount are not passed on) and shows.
template <class Unit>
bool ShowWithHandlers(Unit* unit, const Qor::VoidCallback& onEarnedReward,
                      const Qor::VoidCallback& onAdClosed) {
  // Tested before the handlers are added, so a refused request leaves none behind on the unit.
  if (!unit || !unit->IsLoaded()) return false;
  // Handlers are added to those already there, not put in their place. The callbacks are captured
  // by value, since the events can fire after the caller's references have ended, and an empty
  // callback is passed over.
  unit->OnUserEarnedReward += [onEarnedReward](const std::string&, double) {
    if (onEarnedReward) onEarnedReward();
  };
  unit->OnAdClosed += [onAdClosed] {
    if (onAdClosed) onAdClosed();
  };
  return unit->ShowAd();
}

}  // namespace

void AdsManager::OnCreate() {
  Singleton<AdsManager>::OnCreate();
  if (AdsSettings* settings = Settings(); settings && settings->AutoInitialize) Init();
}

void AdsManager::Init() {
  // Repeated calls do nothing, both while the network is still starting and after it has finished.
  // SetIsInitialized(true) blocks a start in the same way.
  if (isInitialized || isInitializing) return;
  isInitializing = true;
  AdNetwork& network = AdNetwork::Current();
  Engine::Sdk::MobileAds::RequestConfiguration configuration;
  // The configuration goes to the network before Initialize. Without settings it keeps its
  // defaults, with no test devices added.
  if (AdsSettings* settings = Settings()) configuration.TestDeviceIds = settings->TestDevices;
  network.SetRequestConfiguration(std::move(configuration));
  // The completion can arrive after this component is gone, so the callbacks carry a handle
  // instead of `this`.
  Engine::Handle<AdsManager> self(this);
  network.Initialize([self](const Engine::Sdk::MobileAds::InitializationStatus&) {
    // SDK thread: the loads it starts belong to the main thread.
    Qor::Common::MainThreadDispatcher::Invoke([self] {
      // The handle is resolved only here, on the main thread; if the manager no longer exists, the
      // completion is dropped.
      if (AdsManager* manager = self.Get()) manager->OnInitialized();
    });
  });
}

void AdsManager::OnInitialized() {
  Engine::Log::Info("AdsManager OnInitialized");
  // Both flags change before any load starts, so code reached from those loads already sees the
  // network as initialized.
  isInitialized = true;
  isInitializing = false;
  if (AdsSettings* settings = Settings()) {
    if (settings->AutoLoadAllInterstitialAds) LoadAllInterstitialAds();
    if (settings->AutoLoadAllRewardedAds) LoadAllRewardedAds();
    if (settings->AutoLoadAllRewardedInterstitialAds) LoadAllRewardedInterstitial();
  }
  // The app-open ad is requested whatever the automatic-load switches say, even when there are no
  // settings.
  AppOpenAdManager::Instance()->LoadAd();
}

InterstitialAdUnit* AdsManager::GetInterstitial(std::string_view id) {
  return Find(&AdsSettings::InterstitialAds, id);
}
void AdsManager::LoadInterstitial(std::string_view id) {
  if (InterstitialAdUnit* unit = GetInterstitial(id)) unit->LoadAd();
}
void AdsManager::LoadAllInterstitialAds() {
  LoadAll(&AdsSettings::InterstitialAds);
}
bool AdsManager::ShowInterstitial(std::string_view id, InterstitialAdUnit*& adUnit) {
  // The out parameter is written even when the show fails: null means an unknown id, while
  // non-null with a false result means the unit was not loaded or refused to show.
  adUnit = GetInterstitial(id);
  return adUnit && adUnit->IsLoaded() && adUnit->ShowAd();
}
bool AdsManager::ShowInterstitial(std::string_view id) {
  InterstitialAdUnit* unit = nullptr;
  // Passing the local pointer selects the overload with the out parameter; the unit it finds is
  // discarded.
  return ShowInterstitial(id, unit);
}

RewardedAdUnit* AdsManager::GetRewarded(std::string_view id) {
  return Find(&AdsSettings::RewardedAds, id);
}
void AdsManager::LoadRewarded(std::string_view id) {
  if (RewardedAdUnit* unit = GetRewarded(id)) unit->LoadAd();
}
void AdsManager::LoadAllRewardedAds() {
  LoadAll(&AdsSettings::RewardedAds);
}
bool AdsManager::ShowRewarded(std::string_view id, RewardedAdUnit*& adUnit,
                              const Qor::VoidCallback& onEarnedReward, const Qor::VoidCallback& onAdClosed) {
  adUnit = GetRewarded(id);
  // As with interstitials, `adUnit` is set before the outcome is known, so it can be non-null when
  // this returns false.
  return ShowWithHandlers(adUnit, onEarnedReward, onAdClosed);
}
bool AdsManager::ShowRewarded(std::string_view id, const Qor::VoidCallback& onEarnedReward,
                              const Qor::VoidCallback& onAdClosed) {
  RewardedAdUnit* unit = nullptr;
  return ShowRewarded(id, unit, onEarnedReward, onAdClosed);
}

RewardedInterstitialAdUnit* AdsManager::GetRewardedInterstitial(std::string_view id) {
  return Find(&AdsSettings::RewardedInterstitialAds, id);
}
void AdsManager::LoadRewardedInterstitial(std::string_view id) {
  if (RewardedInterstitialAdUnit* unit = GetRewardedInterstitial(id)) unit->LoadAd();
}
void AdsManager::LoadAllRewardedInterstitial() {
  LoadAll(&AdsSettings::RewardedInterstitialAds);
}
bool AdsManager::ShowRewardedInterstitial(std::string_view id, RewardedInterstitialAdUnit*& adUnit,
                                          const Qor::VoidCallback& onEarnedReward,
                                          const Qor::VoidCallback& onAdClosed) {
  adUnit = GetRewardedInterstitial(id);
  return ShowWithHandlers(adUnit, onEarnedReward, onAdClosed);
}
bool AdsManager::ShowRewardedInterstitial(std::string_view id, const Qor::VoidCallback& onEarnedReward,
                                          const Qor::VoidCallback& onAdClosed) {
  RewardedInterstitialAdUnit* unit = nullptr;
  return ShowRewardedInterstitial(id, unit, onEarnedReward, onAdClosed);
}

}  // namespace Tolven::Ads
