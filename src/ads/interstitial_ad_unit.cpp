/*
 * Takes one interstitial at a time through load, show and reload. SDK events enter through Handle,
 * which passes them by the dispatcher to the main thread, where Publish turns them into the unit's
 * callbacks. The handlers hold the shared link and a weak reference to the ad, not the unit
 * itself, so an event for a dead unit or a replaced ad reaches no callback. The showing flag ties
 * a show to its one end and holds the reload back until then.
 */
#include "ads/interstitial_ad_unit.h"

#include "ads/ads_helper.h"
#include "ads/app_open_ad_manager.h"
#include "ads/reload_wait.h"
#include "core/main_thread_dispatcher.h"
#include "platform/log/log.h"

namespace Tolven::Ads {

using Engine::Sdk::MobileAds::AdError;

namespace {
constexpr double kReloadWaitSeconds = 1.0;  // game time after the show
}

InterstitialAdUnit::InterstitialAdUnit() : link(std::make_shared<Link>()) {
  link->unit = this;
}

InterstitialAdUnit::~InterstitialAdUnit() {
  // Queued events and a waiting reload share the link and can outlive the unit; the null tells
  // them it is gone.
  link->unit = nullptr;
}

bool InterstitialAdUnit::IsLoaded() const {
  return interstitial && interstitial->IsLoaded();
}

void InterstitialAdUnit::LoadAd() {
  if (interstitial) interstitial->Destroy();
  interstitial = Engine::Sdk::MobileAds::InterstitialAd::Create(AndroidUnitId);
  // Weak, because the ad keeps the handlers that capture it: a strong reference would make the ad
  // own itself.
  const Source source = interstitial;
  auto& ad = *interstitial;
  ad.OnAdLoaded += [l = link, source] { Handle(l, source, Kind::Loaded); };
  ad.OnAdFailedToLoad += [l = link, source](const AdError&) { Handle(l, source, Kind::FailedToLoad); };
  ad.OnAdOpening += [l = link, source] { Handle(l, source, Kind::Opened); };
  ad.OnAdClosed += [l = link, source] { Handle(l, source, Kind::Closed); };
  ad.OnAdFailedToShow += [l = link, source](const AdError&) { Handle(l, source, Kind::FailedToShow); };
  ad.LoadAd(GetAdRequest());
}

bool InterstitialAdUnit::ShowAd() {
  if (!IsLoaded()) return false;
  *AppOpenAdManager::CanShowAds = false;
  // Set before Show, so that the close finds it set however soon it comes.
  showing = true;
  interstitial->Show();
  if (AutoReload) ReLoadAd();
  return true;
}

// If the unit dies during the wait, the condition turns true, so the routine ends instead of
// waiting for a close nobody records.
void InterstitialAdUnit::ReLoadAd() {
  // Frames run while an ad covers the screen here, where a device holds them: wait
  // for the close as well, or the clearing would drop the close's handlers (the
  // helper's unmute) before the close arrives.
  detail::AfterGameSeconds(
      kReloadWaitSeconds, [l = link] { return !l->unit || !l->unit->showing; },
      [l = link] {
        InterstitialAdUnit* unit = l->unit;
        if (!unit) return;
        // Cleared before LoadAd, so that the next ad's events cannot reach callbacks set for the
        // last one.
        unit->OnAdLoaded = nullptr;
        unit->OnAdFailedToLoad = nullptr;
        unit->OnAdOpened = nullptr;
        unit->OnAdClosed = nullptr;
        unit->OnAdLeavingApplication = nullptr;
        unit->LoadAd();
      });
}

void InterstitialAdUnit::Handle(const std::shared_ptr<Link>& link, const Source& source, Kind kind) {
  if (kind == Kind::FailedToShow) Engine::Log::Info("AdsManager:: HandleOnAdFailedToShow");
  Qor::Common::MainThreadDispatcher::Invoke([link, source, kind] {
    InterstitialAdUnit* unit = link->unit;
    // The unit died with its ad on screen (its settings were replaced): the
    // handlers that would unmute went with it.
    if (!unit && (kind == Kind::Closed || kind == Kind::FailedToShow)) AdsHelper::UnMuteGameSound();
    if (unit && detail::SameObject(source, unit->interstitial)) unit->Publish(kind);
  });
  if (kind == Kind::Opened) Engine::Log::Info("OnAdOpened");
  if (kind == Kind::Closed) Engine::Log::Info("OnAdClosed");
}

void InterstitialAdUnit::Publish(Kind kind) {
  switch (kind) {
    case Kind::Loaded:
      if (OnAdLoaded) OnAdLoaded();
      break;
    case Kind::FailedToLoad:
      if (OnAdFailedToLoad) OnAdFailedToLoad();
      break;
    case Kind::Opened:
      if (OnAdOpened) OnAdOpened();
      break;
    case Kind::LeavingApplication:
      if (OnAdLeavingApplication) OnAdLeavingApplication();
      break;
    // Both ends of a show share the flag. The first to arrive clears it and calls OnAdClosed; a
    // close that follows a show failure is then dropped instead of being reported twice.
    case Kind::Closed:
    case Kind::FailedToShow:
      if (!showing) {
        if (kind == Kind::Closed)
          Engine::Log::Warning("[InterstitialAdUnit] " + Id + ": a close without a show; ignored.");
        return;
      }
      showing = false;
      if (OnAdClosed) OnAdClosed();
      break;
  }
}

}  // namespace Tolven::Ads
