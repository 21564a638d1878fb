/*
 * Runs one banner view and reports its events. LoadAd() replaces the view and subscribes Handle()
 * to it; Handle() updates the loaded flag on the calling thread, then queues the matching callback
 * on the main thread. Handlers share a State object instead of the unit, so they can outlive it.
 */
#include "ads/banner_ad_unit.h"

#include "core/main_thread_dispatcher.h"

namespace Tolven::Ads {

using Engine::Sdk::MobileAds::AdError;
using Engine::Sdk::MobileAds::AdSize;
using Engine::Sdk::MobileAds::BannerView;

BannerAdUnit::BannerAdUnit() : state(std::make_shared<State>()) {
  state->unit = this;
}

BannerAdUnit::~BannerAdUnit() {
  // Callbacks already queued on the main thread find null here and do nothing.
  state->unit = nullptr;
}

AdSize BannerAdUnit::RequestedSize() const {
  switch (AdUnitSize) {
    case BannerAdSize::Banner:
      return AdSize::Banner;
    case BannerAdSize::MediumRectangle:
      return AdSize::MediumRectangle;
    case BannerAdSize::IABBanner:
      return AdSize::IABBanner;
    case BannerAdSize::Leaderboard:
      return AdSize::Leaderboard;
    case BannerAdSize::SmartBanner:
      return AdSize::SmartBanner;
    case BannerAdSize::Custom:
      return AdSize{CustomWidth, CustomHeight};
  }
  return AdSize::Banner;
}

void BannerAdUnit::LoadAd() {
  if (AdBannerView) AdBannerView->Destroy();
  // The new view has loaded nothing yet, so the flag of the old one must not carry over.
  state->isLoaded.store(false);
  AdBannerView = BannerView::Create(AndroidAdId, RequestedSize(), AdUnitPosition);
  const std::weak_ptr<BannerView> source = AdBannerView;
  auto& view = *AdBannerView;
  view.OnAdLoaded += [s = state, source] { Handle(s, source, Kind::Loaded); };
  view.OnAdFailedToLoad += [s = state, source](const AdError&) { Handle(s, source, Kind::FailedToLoad); };
  view.OnAdOpening += [s = state, source] { Handle(s, source, Kind::Opened); };
  view.OnAdClosed += [s = state, source] { Handle(s, source, Kind::Closed); };
  view.LoadAd(GetAdRequest());
}

bool BannerAdUnit::ShowAd() {
  // Any event other than a completed load clears the flag, so a show after one starts with a fresh
  // view.
  if (!AdBannerView || !state->isLoaded.load()) LoadAd();
  if (!AdBannerView) return false;
  AdBannerView->Show();
  return true;
}

void BannerAdUnit::HideAd() {
  if (AdBannerView) AdBannerView->Hide();
}

void BannerAdUnit::Destroy() {
  if (AdBannerView) AdBannerView->Destroy();
}

void BannerAdUnit::Handle(const std::shared_ptr<State>& state, const std::weak_ptr<BannerView>& source,
                          Kind kind) {
  // An event of a view the unit replaced leaves the flag of the current one alone.
  if (auto view = source.lock(); view && !view->IsDestroyed()) state->isLoaded.store(kind == Kind::Loaded);
  Qor::Common::MainThreadDispatcher::Invoke([state, source, kind] {
    BannerAdUnit* unit = state->unit;
    // Checked again on the main thread, since the unit may have died or replaced its view while
    // the step was queued.
    if (!unit || !detail::SameObject(source, unit->AdBannerView)) return;
    // Indexed by Kind, so the order must match that enumeration: Loaded is 0 and Closed is 3.
    Qor::VoidCallback* callbacks[] = {&unit->OnAdLoaded, &unit->OnAdFailedToLoad, &unit->OnAdOpened,
                                      &unit->OnAdClosed};
    if (Qor::VoidCallback& cb = *callbacks[static_cast<int>(kind)]) cb();
  });
}

}  // namespace Tolven::Ads
