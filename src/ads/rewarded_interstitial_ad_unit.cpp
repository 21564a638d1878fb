/*
 * Loads, shows and reloads a rewarded interstitial and turns the SDK's events into main-thread
 * callbacks. The ad object arrives as the result of a load: LoadAd numbers the request, Hold keeps
 * the ad and attaches its handlers, and ShowAd plays it and takes the reward. Other events of the
 * held ad go through Handle and the dispatcher to Publish. The link and the weak source stop
 * events of a dead unit or a replaced ad, while showing and rewardPending limit a show to one end
 * and one reward.
 */
#include "ads/rewarded_interstitial_ad_unit.h"

#include "ads/ads_helper.h"
#include "ads/app_open_ad_manager.h"
#include "ads/reload_wait.h"
#include "core/main_thread_dispatcher.h"
#include "platform/log/log.h"

#include <fmt/core.h>

namespace Tolven::Ads {

using Engine::Sdk::MobileAds::AdError;
using Engine::Sdk::MobileAds::Reward;

namespace {
constexpr double kReloadWaitSeconds = 1.0;  // game time after a close
}

RewardedInterstitialAdUnit::RewardedInterstitialAdUnit() : link(std::make_shared<Link>()) {
  link->unit = this;
}

RewardedInterstitialAdUnit::~RewardedInterstitialAdUnit() {
  // Load answers, events and reload waits still under way hold the link and find the null here.
  link->unit = nullptr;
}

void RewardedInterstitialAdUnit::LoadAd() {
  // No ad object exists yet to tell one request from another, so a number does. If LoadAd runs
  // again while request 1 is open, the counter stands at 2 and the answer to 1 is dropped.
  const uint64_t serial = ++loadSerial;
  // A dismissal leaves this flag alone, so a reward that comes after the close still pays; from
  // here on it is refused.
  rewardPending = false;
  Ad::Load(AndroidUnitId, GetAdRequest(), [l = link, serial](std::shared_ptr<Ad> ad, const AdError* error) {
    // SDK thread: the log line here, the rest on the main thread.
    if (error)
      Engine::Log::Error(
          fmt::format("[RewardedInterstitialAdUnit]: Failed to load ad, error: {}", error->Message));
    else
      Engine::Log::Info("[RewardedInterstitialAdUnit]: Ad loaded.");
    // Only the fact of a failure is queued, not the error pointer, which may not outlast this
    // call.
    Qor::Common::MainThreadDispatcher::Invoke([l, serial, ad = std::move(ad), failed = error != nullptr] {
      RewardedInterstitialAdUnit* unit = l->unit;
      if (!unit || unit->loadSerial != serial) return;
      if (failed) {
        unit->adLoaded = false;
        if (unit->OnAdFailedToLoad) unit->OnAdFailedToLoad();
        return;
      }
      unit->Hold(ad);
    });
  });
}

// Main thread. The handlers are attached before adLoaded is set and OnAdLoaded runs, so a show
// started from that callback already has them.
void RewardedInterstitialAdUnit::Hold(std::shared_ptr<Ad> ad) {
  rewardedInterstitialAd = std::move(ad);
  const Source source = rewardedInterstitialAd;
  auto& held = *rewardedInterstitialAd;
  // The error is passed by address because Handle reads it only for its log line, during this
  // call, and does not queue it.
  held.OnAdFailedToPresentFullScreenContent +=
      [l = link, source](const AdError& e) { Handle(l, source, Kind::FailedToPresent, &e); };
  held.OnAdDidPresentFullScreenContent +=
      [l = link, source] { Handle(l, source, Kind::DidPresent, nullptr); };
  held.OnAdDidDismissFullScreenContent +=
      [l = link, source] { Handle(l, source, Kind::DidDismiss, nullptr); };
  adLoaded = true;
  if (OnAdLoaded) OnAdLoaded();
}

bool RewardedInterstitialAdUnit::ShowAd() {
  // With capping on and a maximum of 3, the show after three presented ads is refused. The count
  // rises when an ad is presented, so one that fails to present uses up nothing.
  if (!IsLoaded() || (EnforceCapping && adsDisplayed >= MaxAdsPerSession)) return false;
  // Tied to the close, so the reload's one second starts only once the ad is gone. The clearing in
  // ReLoadAd takes this handler off again.
  if (AutoReload)
    OnAdClosed += [l = link] {
      if (l->unit) l->unit->ReLoadAd();
    };
  *AppOpenAdManager::CanShowAds = false;
  // Both flags are raised before Show, so that whatever it sets off finds them set.
  showing = true;
  rewardPending = true;
  const Source source = rewardedInterstitialAd;
  rewardedInterstitialAd->Show([l = link, source](const Reward& reward) {
    Qor::Common::MainThreadDispatcher::Invoke([l, source, type = reward.Type, amount = reward.Amount] {
      RewardedInterstitialAdUnit* unit = l->unit;
      if (!unit || !detail::SameObject(source, unit->rewardedInterstitialAd)) return;
      // True from a show until its first reward, its failure or the next load; a second report of
      // the same reward ends here.
      if (!unit->rewardPending) {
        Engine::Log::Warning("[RewardedInterstitialAdUnit] " + unit->Id +
                             ": a reward without a show waiting for one; dropped.");
        return;
      }
      unit->rewardPending = false;
      if (unit->OnUserEarnedReward) unit->OnUserEarnedReward(type, amount);
    });
  });
  return true;
}

void RewardedInterstitialAdUnit::ReLoadAd() {
  // There is no condition to wait for besides the time, since the close that led here has already
  // arrived.
  detail::AfterGameSeconds(kReloadWaitSeconds, nullptr, [l = link] {
    RewardedInterstitialAdUnit* unit = l->unit;
    if (!unit) return;
    // The old ad object stays held until Hold replaces it, so the flag must say that it is used
    // up.
    unit->adLoaded = false;
    unit->OnAdLoaded = nullptr;
    unit->OnAdFailedToLoad = nullptr;
    unit->OnAdFailedToShow = nullptr;
    unit->OnAdOpened = nullptr;
    unit->OnAdClosed = nullptr;
    unit->OnUserEarnedReward = nullptr;
    unit->LoadAd();
  });
}

void RewardedInterstitialAdUnit::Handle(const std::shared_ptr<Link>& link, const Source& source, Kind kind,
                                        const AdError* error) {
  switch (kind) {
    case Kind::FailedToPresent:
      Engine::Log::Error(fmt::format("[RewardedInterstitialAdUnit]: HandleAdFailedToPresent, error: {}",
                                     error ? error->Message : std::string()));
      break;
    case Kind::DidPresent:
      Engine::Log::Info("[RewardedInterstitialAdUnit]: Rewarded interstitial ad has presented.");
      break;
    case Kind::DidDismiss:
      Engine::Log::Info("[RewardedInterstitialAdUnit]: Rewarded interstitial ad has dismissed presentation.");
      break;
  }
  Qor::Common::MainThreadDispatcher::Invoke([link, source, kind] {
    RewardedInterstitialAdUnit* unit = link->unit;
    // The unit died with its ad on screen (its settings were replaced): the
    // handlers that would unmute went with it.
    if (!unit && (kind == Kind::DidDismiss || kind == Kind::FailedToPresent)) AdsHelper::UnMuteGameSound();
    if (unit && detail::SameObject(source, unit->rewardedInterstitialAd)) unit->Publish(kind);
  });
}

void RewardedInterstitialAdUnit::Publish(Kind kind) {
  switch (kind) {
    case Kind::FailedToPresent:
      if (!showing) return;
      showing = false;
      // The ad never ran, so a reward that still arrives for it is refused.
      rewardPending = false;
      if (OnAdFailedToShow) OnAdFailedToShow();
      break;
    case Kind::DidPresent:
      ++adsDisplayed;
      if (OnAdOpened) OnAdOpened();
      break;
    case Kind::DidDismiss:
      if (!showing) {
        Engine::Log::Warning("[RewardedInterstitialAdUnit] " + Id + ": a close without a show; ignored.");
        return;
      }
      // Cleared before the handlers run, so that they already see the show as over and a second
      // dismissal is ignored.
      showing = false;
      if (OnAdClosed) OnAdClosed();
      break;
  }
}

}  // namespace Tolven::Ads
