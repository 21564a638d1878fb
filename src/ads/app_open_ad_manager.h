#pragma once
// The app-open ad: one ad of the first network, held for at most four hours and
// shown when the game is opened (the splash's request for the main menu) or
// brought back to the foreground, unless the game itself has just sent the player
// away (CanShowAds, a one-shot gate: cleared before a full-screen ad or an outside
// link, consumed by the next resume).
//
// The network answers on its SDK thread: the log lines are written there, and
// holding or forgetting the ad happens on the main thread through the dispatcher.
// A held ad that has expired is loaded again at the next chance to show one, so a
// long sleep does not leave the game without an app-open ad for good. Main thread
// only otherwise.
#include "core/singleton.h"
#include "platform/engine/frame_context.h"
#include "platform/engine/world_local.h"
#include "platform/sdk/mobile_ads.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Tolven::Ads {

class AppOpenAdManager : public Qor::Common::Singleton<AppOpenAdManager> {
 public:
  static constexpr double kValidHours = 4.0;
  // A request made while no ad is held yet (the splash asks at once, before the
  // network has even started) is kept this long, the loading screen's least time:
  // the ad then shows as soon as it has loaded, over the loading bar.
  static constexpr double kPendingRequestSeconds = 5.0;

  // An app-open ad may be shown at the next chance. Cleared by code that sends the
  // player out of the game; false when a run starts. Main thread only.
  static inline Engine::WorldLocal<bool> CanShowAds{false};

  std::string AD_UNIT_ID;  // AdsSettings::AppOpenUnitId, read when created

  // Allowed, held and younger than four hours.
  bool IsAdAvailable() const;
  void LoadAd();
  void ShowAdIfAvailable();

  bool IsShowingAd() const { return isShowingAd; }
  bool HoldsAd() const { return ad != nullptr; }

 protected:
  void OnCreate() override;
  void OnApplicationPause(bool paused) override;

 private:
  bool Expired() const;
  void Hold(std::shared_ptr<Engine::Sdk::MobileAds::AppOpenAd> loaded, uint64_t serial);
  void Forget();

  std::shared_ptr<Engine::Sdk::MobileAds::AppOpenAd> ad;
  bool isShowingAd = false;
  Engine::TimePoint loadTime{};
  uint64_t loadSerial = 0;          // a completion of an earlier load is dropped
  double pendingRequestUntil = -1;  // real time until which a request waits for the loading ad
};

}  // namespace Tolven::Ads
