/*
 * Loads, holds and shows one app-open ad at a time. LoadAd() starts a numbered request whose
 * completion reaches Hold() through the main-thread dispatcher; Hold() stores the ad and shows it
 * at once if a recent request is still waiting. ShowAdIfAvailable() either shows the held ad,
 * records such a request, or replaces an expired ad. When a shown ad is dismissed or fails to
 * present, it is forgotten and the next load begins. OnApplicationPause() drives this on each
 * resume, subject to CanShowAds.
 */
#include "ads/app_open_ad_manager.h"

#include "ads/ads_settings.h"
#include "core/main_thread_dispatcher.h"
#include "platform/log/log.h"

#include <fmt/core.h>

#include <chrono>

namespace Tolven::Ads {

using Engine::Sdk::MobileAds::AdError;
using Engine::Sdk::MobileAds::AdValue;
using Engine::Sdk::MobileAds::AppOpenAd;
using Engine::Sdk::MobileAds::ScreenOrientation;

namespace {

const char* Flag(bool value) {
  return value ? "True" : "False";
}

// Runs `step` on the main thread if the manager still lives.
void OnMain(Engine::Handle<AppOpenAdManager> self, std::function<void(AppOpenAdManager&)> step) {
  // The handle is resolved inside the queued step, not when the event arrives, so a manager
  // destroyed in between is noticed.
  Qor::Common::MainThreadDispatcher::Invoke([self, step = std::move(step)] {
    if (AppOpenAdManager* manager = self.Get()) step(*manager);
  });
}

}  // namespace

void AppOpenAdManager::OnCreate() {
  Singleton<AppOpenAdManager>::OnCreate();
  // Without settings the unit id keeps its previous value.
  if (AdsSettings* settings = AdsSettings::Instance()) AD_UNIT_ID = settings->AppOpenUnitId;
}

bool AppOpenAdManager::Expired() const {
  const std::chrono::duration<double, std::ratio<3600>> age = GetWorld().clock.UtcNow() - loadTime;
  // The limit itself counts as expired: 3.99 hours is still valid, 4.0 is not.
  return !(age.count() < kValidHours);
}

bool AppOpenAdManager::IsAdAvailable() const {
  return *CanShowAds && ad && !Expired();
}

// Drops the held ad before asking for another, so no ad is available until the new load completes.
void AppOpenAdManager::LoadAd() {
  if (ad) {
    ad->Destroy();
    ad.reset();
  }
  Engine::Log::Info("App-Open : LoadAd()");
  const Engine::Device& device = GetWorld().device;
  // A square screen counts as landscape.
  const ScreenOrientation orientation = device.screenWidth >= device.screenHeight
                                            ? ScreenOrientation::LandscapeLeft
                                            : ScreenOrientation::Portrait;
  // Ties the completion to this request. If load 1 is still running when load 2 starts, loadSerial
  // is 2 and Hold() drops the result carrying 1.
  const uint64_t serial = ++loadSerial;
  const Engine::Handle<AppOpenAdManager> self(this);
  AppOpenAd::Load(
      AD_UNIT_ID, orientation, Engine::Sdk::MobileAds::AdRequest::Builder().Build(),
      [self, serial](std::shared_ptr<AppOpenAd> loaded, const AdError* error) {
        // A failure changes no state: no ad is held, and a waiting request stays open until its
        // time runs out.
        if (error) {
          Engine::Log::Info(
              fmt::format("App-Open : Failed to load the ad. (reason: {})", error->GetMessage()));
          return;
        }
        Engine::Log::Info("App-Open : Ad Loaded");
        OnMain(self, [loaded = std::move(loaded), serial](AppOpenAdManager& m) { m.Hold(loaded, serial); });
      });
}

void AppOpenAdManager::Hold(std::shared_ptr<AppOpenAd> loaded, uint64_t serial) {
  if (serial != loadSerial || !loaded) return;  // a later load is under way
  ad = std::move(loaded);
  loadTime = GetWorld().clock.UtcNow();
  // A request made at 2.0 s waits until 7.0 s: an ad that lands at 6.5 s is shown at once, one
  // that lands at 7.5 s is only held. The resting value of -1 is below any running time, so it
  // never matches.
  const bool requested = GetWorld().time.realtimeSinceStartup <= pendingRequestUntil;
  // Cleared before showing, so one request leads to at most one automatic show.
  pendingRequestUntil = -1;
  if (requested) ShowAdIfAvailable();
}

void AppOpenAdManager::Forget() {
  ad.reset();
}

void AppOpenAdManager::ShowAdIfAvailable() {
  if (!*CanShowAds) return;
  Engine::Log::Info("App-Open : ShowAdIfAvailable()");
  if (IsAdAvailable() && !isShowingAd) {
    const Engine::Handle<AppOpenAdManager> self(this);
    // Weak, because the handlers are stored on the ad itself: a shared pointer inside them would
    // keep the ad alive for good.
    const std::weak_ptr<AppOpenAd> shown = ad;
    // Each handler acts only for the ad it was registered on: a stray event of an
    // ad already forgotten must not drop the next one.
    auto forThis = [shown](AppOpenAdManager& m) { return !shown.expired() && m.ad == shown.lock(); };
    ad->OnAdDidDismissFullScreenContent += [self, forThis] {
      Engine::Log::Info("App-Open : Closed app open ad");
      OnMain(self, [forThis](AppOpenAdManager& m) {
        if (!forThis(m)) return;
        // Forgetting comes before LoadAd(), which would otherwise call Destroy() on the ad that
        // has just ended.
        m.Forget();
        m.isShowingAd = false;
        m.LoadAd();
      });
    };
    ad->OnAdFailedToPresentFullScreenContent += [self, forThis](const AdError& error) {
      Engine::Log::Info(fmt::format("App-Open : Failed to present the ad (reason: {})", error.GetMessage()));
      OnMain(self, [forThis](AppOpenAdManager& m) {
        if (!forThis(m)) return;
        m.Forget();
        m.isShowingAd = false;
        m.LoadAd();
      });
    };
    ad->OnAdDidPresentFullScreenContent += [self, forThis] {
      Engine::Log::Info("App-Open : Displayed app open ad");
      OnMain(self, [forThis](AppOpenAdManager& m) {
        if (forThis(m)) m.isShowingAd = true;
      });
    };
    ad->OnAdDidRecordImpression += [] { Engine::Log::Info("App-Open : Recorded ad impression"); };
    ad->OnPaidEvent += [](const AdValue& value) {
      Engine::Log::Info(fmt::format("App-Open : Received paid event. (currency: {}, value: {}",
                                    value.CurrencyCode, value.Value));
    };
    // On screen from now: a second request before the presented event must not show it again.
    isShowingAd = true;
    ad->Show();
    return;
  }
  const bool available = IsAdAvailable();
  Engine::Log::Info(fmt::format("App-Open : ShowAdIfAvailable(), IsAdAvailable={}, isShowingAd={}",
                                Flag(available), Flag(isShowingAd)));
  // Only a request with nothing held is remembered; one made while an ad is on screen is dropped.
  if (!ad && !isShowingAd) {
    Engine::Log::Info("App-Open : no ad loaded yet; it shows once loaded");
    pendingRequestUntil = GetWorld().time.realtimeSinceStartup + kPendingRequestSeconds;
  }
  // An expired ad is never shown; without this nothing would replace it.
  if (ad && !isShowingAd && Expired()) {
    Engine::Log::Info("App-Open : the held ad has expired; loading a new one");
    // No request is recorded on this path, so the replacement waits for the next chance to show
    // unless another call asks for it meanwhile.
    LoadAd();
  }
}

void AppOpenAdManager::OnApplicationPause(bool paused) {
  Engine::Log::Info(fmt::format("App-Open : OnApplicationPause({})", Flag(paused)));
  if (paused) return;
  // A closed gate costs exactly one resume: that resume shows nothing and reopens the gate, and
  // the one after it may show an ad.
  if (*CanShowAds)
    ShowAdIfAvailable();
  else
    *CanShowAds = true;
}

}  // namespace Tolven::Ads
