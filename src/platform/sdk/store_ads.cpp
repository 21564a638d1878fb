/*
 * Simulates a store's ad network: ads load, show and end as a script dictates, and toasts are
 * recorded. An ad moves through Loading to Loaded or Empty, then Showing and Shown, and the state
 * change at each step decides whether the next one is allowed. Listener calls are posted to the
 * "store-ads" SDK thread, while pausing and resuming the World is posted back to the main thread.
 * InterstitialAd and RewardAd share StartLoad, StartShow and End, and differ in how they pass the
 * outcomes to their listeners.
 */
#include "platform/sdk/store_ads.h"

#include "platform/engine/event_fields.h"
#include "platform/engine/event_kinds.h"
#include "platform/engine/event_stream.h"
#include "platform/engine/main_thread.h"

#include <fmt/core.h>

namespace Engine::Sdk::StoreAds {

namespace {

// Checks for listeners first, so the text isn't formatted when nobody would receive it.
void Emit(const std::string& unitId, const std::string& what, const char* event) {
  if (EventStream::HasListeners())
    EventStream::Emit(EventKind::Ads, EventFields{{"text", fmt::format("store ads {}: {}", unitId, what)},
                                                  {"network", "store"},
                                                  {"unit", unitId},
                                                  {"event", event}});
}

}  // namespace

AdNetwork::AdNetwork(World& w) : world(w), thread(SdkThreads::Of(w).Thread("store-ads")) {}

// False when the ad is gone or no longer Showing. End leaves Showing at once, so a second call for
// the same showing returns false too.
bool AdNetwork::EndShownAd(bool watched) {
  std::shared_ptr<StoreAd> ad = onScreen.lock();
  if (!ad || ad->state.load() != StoreAd::State::Showing) return false;
  ad->End(watched);
  return true;
}

std::vector<std::string> AdNetwork::Toasts() const {
  std::lock_guard<std::mutex> guard(toastLock);
  return toasts;
}

void AdNetwork::AddToast(std::string text) {
  std::lock_guard<std::mutex> guard(toastLock);
  toasts.push_back(std::move(text));
}

StoreAd::StoreAd(std::string id) : unitId(std::move(id)), network(AdNetwork::Current()) {}

// The behaviour is copied into the delivery, so changing the script during the latency doesn't
// alter a load already started. Holding self keeps the ad alive until the answer.
void StoreAd::StartLoad() {
  const AdBehaviour behaviour = network.script.For(unitId);
  state.store(State::Loading);
  Emit(unitId, "load started", "load");
  network.thread.PostAfter(behaviour.latencySeconds, [self = shared_from_this(), behaviour] {
    // A scripted error wins over fill, and -1 stands for success. With loadError code 3 and fill
    // true, the load still fails with 3; with no error and fill false it fails with NoAd.
    const int code = behaviour.loadError ? behaviour.loadError->code : behaviour.fill ? -1 : ErrorCode::NoAd;
    if (code >= 0) {
      self->state.store(State::Empty);
      Emit(self->unitId, fmt::format("load failed ({})", code),
           code == ErrorCode::NoAd ? "no fill" : "load failed");
      self->FailedToLoad(code);
      return;
    }
    self->state.store(State::Loaded);
    Emit(self->unitId, "filled", "fill");
    self->Loaded();
  });
}

void StoreAd::StartShow() {
  const AdBehaviour behaviour = network.script.For(unitId);
  // onScreen isn't cleared when an ad ends, so the state check below is what frees the screen for
  // the next ad.
  const std::shared_ptr<StoreAd> other = network.onScreen.lock();
  if (state.load() != State::Loaded || behaviour.showFailure ||
      (other && other->state.load() == State::Showing)) {
    Emit(unitId, "show failed", "show failed");
    // Every refusal reports NotLoaded, whatever its cause, and is posted rather than called from
    // inside StartShow.
    network.thread.Post([self = shared_from_this()] { self->FailedToShow(ErrorCode::NotLoaded); });
    return;
  }
  state.store(State::Showing);
  network.onScreen = weak_from_this();
  Emit(unitId, "shown", "show");
  World* world = &network.world;
  network.thread.Post([self = shared_from_this(), world] {
    MainThread::Post([world] { world->SetApplicationPaused(true); });
    self->Opened();
  });
  // With Hold no timer is set, and the ad stays up until EndShownAd.
  if (behaviour.ending != AdEnding::Hold)
    network.thread.PostAfter(behaviour.viewSeconds,
                             [self = shared_from_this(), watched = behaviour.ending == AdEnding::Watch] {
                               MainThread::Post([self, watched] {
                                 // EndShownAd may have ended the ad before the timer fires;
                                 // without this check the listener would hear the closing twice.
                                 if (self->state.load() == State::Showing) self->End(watched);
                               });
                             });
}

// Shown is stored before anything is posted, so the ad needs a new load before it can show again.
// The reward comes before the closing, and the World resumes after both.
void StoreAd::End(bool watched) {
  state.store(State::Shown);
  Emit(unitId, watched ? "watched to the end" : "closed early", watched ? "watched" : "closed early");
  World* world = &network.world;
  network.thread.Post([self = shared_from_this(), world, watched] {
    if (watched) {
      Emit(self->unitId, "reward", "reward");
      self->Rewarded();
    }
    Emit(self->unitId, "closed", "close");
    self->Closed();
    MainThread::Post([world] { world->SetApplicationPaused(false); });
  });
}

// --- interstitial ------------------------------------------------------------------

std::shared_ptr<InterstitialAd> InterstitialAd::Create(const Context& context) {
  // Must be owned by a shared_ptr, since loading and showing call shared_from_this.
  return std::make_shared<InterstitialAd>(context);
}

void InterstitialAd::LoadAd(const AdParam&) {
  ++loadCalls;
  StartLoad();
}

void InterstitialAd::Loaded() {
  if (listener) listener->onAdLoaded();
}
void InterstitialAd::FailedToLoad(int code) {
  if (listener) listener->onAdFailed(code);
}
void InterstitialAd::Opened() {
  if (listener) listener->onAdOpened();
}
void InterstitialAd::Closed() {
  if (listener) listener->onAdClosed();
}
void InterstitialAd::FailedToShow(int code) {
  // The interstitial has no show-failure call: the network reports it as a failure.
  if (listener) listener->onAdFailed(code);
}

// --- reward ad ---------------------------------------------------------------------

std::shared_ptr<RewardAd> RewardAd::Create(const Context& context, std::string unitId) {
  return std::make_shared<RewardAd>(context, std::move(unitId));
}

void RewardAd::LoadAd(const AdParam&, std::shared_ptr<RewardAdLoadListener> listener) {
  // Stored before the load starts, because the delivery looks up the listener only when it runs.
  loadListener = std::move(listener);
  StartLoad();
}

void RewardAd::Show(const Context&, std::shared_ptr<RewardAdStatusListener> listener) {
  statusListener = std::move(listener);
  StartShow();
}

void RewardAd::Loaded() {
  if (loadListener) loadListener->onRewardedLoaded();
}
void RewardAd::FailedToLoad(int code) {
  if (loadListener) loadListener->onRewardAdFailedToLoad(code);
}
void RewardAd::Opened() {
  if (statusListener) statusListener->onRewardAdOpened();
}
void RewardAd::Rewarded() {
  if (statusListener) statusListener->onRewarded(Reward{});
}
void RewardAd::Closed() {
  if (statusListener) statusListener->onRewardAdClosed();
}
void RewardAd::FailedToShow(int code) {
  if (statusListener) statusListener->onRewardAdFailedToShow(code);
}

// --- toast -------------------------------------------------------------------------

Toast Toast::MakeText(const Context&, std::string text, int) {
  Toast toast;
  toast.text = std::move(text);
  return toast;
}

void Toast::Show() const {
  // Without a current World the toast is not recorded, but its event is still emitted.
  if (World::HasCurrent()) AdNetwork::Current().AddToast(text);
  if (EventStream::HasListeners())
    EventStream::Emit(EventKind::Ads,
                      EventFields{{"text", "toast: " + text}, {"network", "store"}, {"event", "toast"}});
}

}  // namespace Engine::Sdk::StoreAds
