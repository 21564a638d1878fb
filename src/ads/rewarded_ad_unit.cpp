#include "ads/rewarded_ad_unit.h"

#include "ads/ads_helper.h"
#include "ads/app_open_ad_manager.h"
#include "ads/reload_wait.h"
#include "core/main_thread_dispatcher.h"
#include "platform/log/log.h"

namespace Tolven::Ads {

using Engine::Sdk::MobileAds::AdError;
using Engine::Sdk::MobileAds::Reward;

namespace {
constexpr double kReloadWaitSeconds = 1.0;  // game time after a close
}

RewardedAdUnit::RewardedAdUnit() : link(std::make_shared<Link>()) {
  link->unit = this;
}

RewardedAdUnit::~RewardedAdUnit() {
  link->unit = nullptr;
}

bool RewardedAdUnit::IsLoaded() const {
  return rewardedAd && rewardedAd->IsLoaded();
}

void RewardedAdUnit::LoadAd() {
  rewardPending = false;  // a late reward of the last show is taken until the next load
  // The previous object is dropped, not destroyed: its events under way still
  // arrive, and are dropped as another object's.
  rewardedAd = Engine::Sdk::MobileAds::RewardedAd::Create(AndroidUnitId);
  const Source source = rewardedAd;
  auto& ad = *rewardedAd;
  ad.OnAdLoaded += [l = link, source] { Handle(l, source, Kind::Loaded); };
  ad.OnAdFailedToLoad += [l = link, source](const AdError&) { Handle(l, source, Kind::FailedToLoad); };
  ad.OnAdFailedToShow += [l = link, source](const AdError&) { Handle(l, source, Kind::FailedToShow); };
  ad.OnAdOpening += [l = link, source] { Handle(l, source, Kind::Opened); };
  ad.OnAdClosed += [l = link, source] { Handle(l, source, Kind::Closed); };
  ad.OnUserEarnedReward += [l = link, source](const Reward& r) { HandleOnUserEarnedReward(l, source, r); };
  ad.LoadAd(GetAdRequest());
}

bool RewardedAdUnit::ShowAd() {
  if (!IsLoaded() || (EnforceCapping && adsDisplayed >= MaxAdsPerSession)) return false;
  if (AutoReload)
    OnAdClosed += [l = link] {
      if (l->unit) l->unit->ReLoadAd();
    };
  *AppOpenAdManager::CanShowAds = false;
  showing = true;
  rewardPending = true;
  rewardedAd->Show();
  return true;
}

void RewardedAdUnit::ReLoadAd() {
  detail::AfterGameSeconds(kReloadWaitSeconds, nullptr, [l = link] {
    RewardedAdUnit* unit = l->unit;
    if (!unit) return;
    unit->OnAdLoaded = nullptr;
    unit->OnAdFailedToLoad = nullptr;
    unit->OnAdFailedToShow = nullptr;
    unit->OnAdOpened = nullptr;
    unit->OnAdClosed = nullptr;
    unit->OnUserEarnedReward = nullptr;
    unit->LoadAd();
  });
}

void RewardedAdUnit::Handle(const std::shared_ptr<Link>& link, const Source& source, Kind kind) {
  static constexpr const char* kLines[] = {
      "AdsManager:: HandleOnAdLoaded", "AdsManager:: HandleOnAdFailedToLoad",
      "AdsManager:: HandleOnAdFailedToShow", "AdsManager:: OnAdOpened", "AdsManager:: OnAdClosed"};
  Engine::Log::Info(kLines[static_cast<int>(kind)]);
  Qor::Common::MainThreadDispatcher::Invoke([link, source, kind] {
    RewardedAdUnit* unit = link->unit;
    // The unit died with its ad on screen (its settings were replaced): the
    // handlers that would unmute went with it.
    if (!unit && (kind == Kind::Closed || kind == Kind::FailedToShow)) AdsHelper::UnMuteGameSound();
    if (unit && detail::SameObject(source, unit->rewardedAd)) unit->Publish(kind);
  });
}

void RewardedAdUnit::HandleOnUserEarnedReward(const std::shared_ptr<Link>& link, const Source& source,
                                              const Reward& reward) {
  Engine::Log::Info("AdsManager:: HandleOnUserEarnedReward");
  Qor::Common::MainThreadDispatcher::Invoke([link, source, type = reward.Type, amount = reward.Amount] {
    RewardedAdUnit* unit = link->unit;
    if (!unit || !detail::SameObject(source, unit->rewardedAd)) return;
    // A network may report a reward twice, or for an ad it never showed: pay once per show.
    if (!unit->rewardPending) {
      Engine::Log::Warning("[RewardedAdUnit] " + unit->Id +
                           ": a reward without a show waiting for one; dropped.");
      return;
    }
    unit->rewardPending = false;
    if (unit->OnUserEarnedReward) unit->OnUserEarnedReward(type, amount);
  });
}

void RewardedAdUnit::Publish(Kind kind) {
  switch (kind) {
    case Kind::Loaded:
      if (OnAdLoaded) OnAdLoaded();
      break;
    case Kind::FailedToLoad:
      if (OnAdFailedToLoad) OnAdFailedToLoad();
      break;
    case Kind::FailedToShow:
      if (!showing) return;  // a refusal of no show of ours
      showing = false;
      rewardPending = false;
      if (OnAdFailedToShow) OnAdFailedToShow();
      break;
    case Kind::Opened:
      ++adsDisplayed;
      if (OnAdOpened) OnAdOpened();
      break;
    case Kind::Closed:
      if (!showing) {
        Engine::Log::Warning("[RewardedAdUnit] " + Id + ": a close without a show; ignored.");
        return;
      }
      showing = false;
      // The close's handlers may run the reload, which clears them: run a copy.
      if (OnAdClosed) {
        Qor::VoidCallback handlers = OnAdClosed;
        handlers();
      }
      break;
  }
}

}  // namespace Tolven::Ads
