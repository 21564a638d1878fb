/*
 * Simulates a mobile ad network whose answers come from a script. A load or show reads the script
 * once for its unit, changes the ad's state on the calling thread, and posts the outcome to the
 * "ads" thread. There a full-screen ad's outcome becomes an Event that passes Deliver, which
 * silences destroyed ads, and reaches the format's Raise, which picks the callback. An ad must be
 * Loaded before it can show, and the network's onScreen pointer together with the Showing state
 * keeps a second ad off the screen. Banners follow the same load path but call their callbacks
 * directly and keep simple flags in place of a state.
 */
#include "platform/sdk/mobile_ads.h"

#include "platform/engine/event_fields.h"
#include "platform/engine/event_kinds.h"
#include "platform/engine/event_stream.h"
#include "platform/engine/main_thread.h"

#include <fmt/core.h>

namespace Engine::Sdk::MobileAds {

const AdSize AdSize::Banner{320, 50};
const AdSize AdSize::MediumRectangle{300, 250};
const AdSize AdSize::IABBanner{468, 60};
const AdSize AdSize::Leaderboard{728, 90};
const AdSize AdSize::SmartBanner{-1, 50};

namespace {

// Used both for the reward line on the event stream and for the Reward given to callbacks, so the
// two agree.
constexpr const char* kRewardType = "coins";
constexpr double kRewardAmount = 10;
constexpr int64_t kImpressionMicros = 1500;  // what one simulated impression earns, in USD micros

// Sends the readable text together with separate fields, so a listener can select by format, unit
// or the short keyword in `what` without parsing the text.
void Emit(const std::string& text, const char* format, const std::string& unitId, const char* what) {
  if (EventStream::HasListeners())
    EventStream::Emit(
        EventKind::Ads,
        EventFields{
            {"text", text}, {"network", "mobile"}, {"format", format}, {"unit", unitId}, {"event", what}});
}

AdError MakeError(int code) {
  return AdError{code, ErrorMessage(code)};
}

}  // namespace

// Texts for the errors the simulation raises itself; a scripted load error or show failure brings
// its own message. A code outside the list still gets a text that contains its number.
std::string ErrorMessage(int code) {
  switch (code) {
    case ErrorCode::InternalError:
      return "Internal error.";
    case ErrorCode::InvalidRequest:
      return "Invalid request.";
    case ErrorCode::NetworkError:
      return "Network error.";
    case ErrorCode::NoFill:
      return "No fill.";
    case ErrorCode::AdReused:
      return "The ad has already been shown.";
    case ErrorCode::NotReady:
      return "The ad is not ready to be shown.";
    case ErrorCode::AlreadyShowing:
      return "Another full-screen ad is already showing.";
  }
  return fmt::format("Error {}.", code);
}

// --- the network -------------------------------------------------------------------

AdNetwork::AdNetwork(World& w) : world(w), thread(SdkThreads::Of(w).Thread("ads")) {}

// Repeated calls are not merged: each one is counted and gets its own answer after
// InitializeSeconds. The completion runs on the ads thread, after the "initialized" event has been
// emitted, and may be empty.
void AdNetwork::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
  ++initializeCalls;
  if (EventStream::HasListeners())
    EventStream::Emit(
        EventKind::Ads,
        EventFields{{"text", "mobile ads: initializing"}, {"network", "mobile"}, {"event", "initialize"}});
  thread.PostAfter(InitializeSeconds, [onComplete = std::move(onComplete)] {
    InitializationStatus status;
    status.AdapterStatus["simulated"] = true;
    if (EventStream::HasListeners())
      EventStream::Emit(
          EventKind::Ads,
          EventFields{{"text", "mobile ads: initialized"}, {"network", "mobile"}, {"event", "initialized"}});
    if (onComplete) onComplete(status);
  });
}

bool AdNetwork::EndShownAd(bool watched) {
  std::shared_ptr<FullScreenAd> ad = onScreen.lock();
  // The pointer alone is not enough: End leaves onScreen set, so an ad that was already closed can
  // still be found here. Because End changes the state at once, a second call in a row returns
  // false.
  if (!ad || ad->GetState() != FullScreenAd::State::Showing) return false;
  ad->End(watched);
  return true;
}

// The screen counts as free when the last shown ad no longer exists or has left the Showing state;
// nothing has to reset onScreen for that.
bool AdNetwork::IsShowingAd() const {
  std::shared_ptr<FullScreenAd> ad = onScreen.lock();
  return ad && ad->GetState() == FullScreenAd::State::Showing;
}

// --- full-screen ads -------------------------------------------------------------

FullScreenAd::FullScreenAd(const char* f, std::string id)
    : format(f), unitId(std::move(id)), network(AdNetwork::Current()) {}

void FullScreenAd::Deliver(Event event, const AdError* error) {
  // Tested at delivery and not only when the work was posted, since the ad may be destroyed while
  // an event waits on the ads thread.
  if (state.load() == State::Destroyed) return;
  Raise(event, error);
}

// Raises the event's callback alone: no state changes, no line on the event stream, no pause of
// the application. The error goes along with whatever event is asked for, but the Raise methods
// read it only for the two failure events.
void FullScreenAd::SimulateEvent(Event event) {
  network.thread.Post([self = shared_from_this(), event] {
    const AdError error = MakeError(ErrorCode::InternalError);
    self->Deliver(event, &error);
  });
}

void FullScreenAd::StartLoad(std::function<void(const AdError*)> answered) {
  if (state.load() == State::Destroyed) return;
  // Read once and copied into the answer, so a script change during the latency affects only the
  // next load. With the default behaviour the ad fills 0.5 s later.
  const AdBehaviour behaviour = network.script.For(unitId);
  state.store(State::Loading);
  network.loadsStarted.fetch_add(1);
  Emit(fmt::format("{} {}: load started", format, unitId), format, unitId, "load");
  network.thread.PostAfter(
      behaviour.latencySeconds, [self = shared_from_this(), behaviour, answered = std::move(answered)] {
        // Must come before the state is stored below, or a load answered after destruction would
        // turn the ad back into Loaded or Failed.
        if (self->state.load() == State::Destroyed) return;
        std::optional<AdError> error;
        if (behaviour.loadError)
          error = AdError{behaviour.loadError->code, behaviour.loadError->message};
        else if (!behaviour.fill)
          error = MakeError(ErrorCode::NoFill);
        // The state is stored before any callback runs, so a callback that asks for the state or
        // starts a show sees the outcome of this load.
        if (error) {
          self->state.store(State::Failed);
          // The keyword follows the code, not the way the error arose: a scripted error that
          // carries the NoFill code is also reported as "no fill".
          Emit(fmt::format("{} {}: load failed ({}: {})", self->format, self->unitId, error->Code,
                           error->Message),
               self->format, self->unitId, error->Code == ErrorCode::NoFill ? "no fill" : "load failed");
        } else {
          self->state.store(State::Loaded);
          Emit(fmt::format("{} {}: filled", self->format, self->unitId), self->format, self->unitId, "fill");
        }
        // The load's own completion comes before the general event, and if it destroys the ad,
        // Deliver then stays silent. The error pointer refers to a local here, so a receiver that
        // wants to keep the error must copy it.
        if (answered) answered(error ? &*error : nullptr);
        self->Deliver(error ? Event::FailedToLoad : Event::Loaded, error ? &*error : nullptr);
      });
}

// Decides at once whether the ad goes on screen and returns that; the reason for a refusal follows
// later as FailedToShow on the ads thread. A destroyed ad returns false with no event at all.
bool FullScreenAd::StartShow() {
  const State now = state.load();
  std::optional<AdError> refusal;
  const AdBehaviour behaviour = network.script.For(unitId);
  if (now == State::Destroyed) return false;
  // The ad's own state is judged before the rest of the network: an ad that was already shown
  // reports AdReused even while another one is on screen. The scripted failure comes last, so it
  // applies only to a show that would otherwise succeed.
  if (now == State::Showing || now == State::Shown)
    refusal = MakeError(ErrorCode::AdReused);
  else if (now != State::Loaded)
    refusal = MakeError(ErrorCode::NotReady);
  else if (network.IsShowingAd())
    refusal = MakeError(ErrorCode::AlreadyShowing);
  else if (behaviour.showFailure)
    refusal = AdError{ErrorCode::InternalError, *behaviour.showFailure};
  if (refusal) {
    Emit(fmt::format("{} {}: show failed ({})", format, unitId, refusal->Message), format, unitId,
         "show failed");
    // The error is captured by value because `refusal` is gone by the time the posted work runs.
    network.thread.Post(
        [self = shared_from_this(), error = *refusal] { self->Deliver(Event::FailedToShow, &error); });
    return false;
  }

  // On screen: the application goes to the background behind the ad.
  state.store(State::Showing);
  // Set together with the Showing state before anything is posted, so a show of another ad right
  // after this one is already refused as AlreadyShowing.
  network.onScreen = weak_from_this();
  ++network.showsStarted;
  Emit(fmt::format("{} {}: shown", format, unitId), format, unitId, "show");
  World* world = &network.world;
  // The pause is handed on to the main thread, while the callbacks run here on the ads thread in
  // the order opened, impression, paid.
  network.thread.Post([self = shared_from_this(), world] {
    MainThread::Post([world] { world->SetApplicationPaused(true); });
    self->Deliver(Event::Opened);
    self->Deliver(Event::Impression);
    self->Deliver(Event::Paid);
  });
  // With Hold no ending is scheduled, and the ad stays up until EndShownAd is called.
  if (behaviour.ending != AdEnding::Hold)
    network.thread.PostAfter(behaviour.viewSeconds,
                             [self = shared_from_this(), watched = behaviour.ending == AdEnding::Watch] {
                               // Ending goes back to the main thread, and the state is tested
                               // there because the ad may have ended in the meantime. With
                               // viewSeconds 5 and an EndShownAd after 2 s, the state is already
                               // Shown when this runs, and the ad is not closed twice.
                               MainThread::Post([self, watched] {
                                 if (self->state.load() == State::Showing) self->End(watched);
                               });
                             });
  return true;
}

void FullScreenAd::End(bool watched) {
  // Changed before the closing work is posted, so the screen is free for another ad at once, even
  // though Closed has not been delivered yet.
  state.store(State::Shown);
  // Both are needed: an ad closed early earns nothing, and a format without a reward is reported
  // as "watched" instead of "watched to the end".
  const bool earns = watched && HasReward();
  Emit(fmt::format("{} {}: {}", format, unitId,
                   earns     ? "watched to the end"
                   : watched ? "watched"
                             : "closed early"),
       format, unitId, watched ? "watched" : "closed early");
  World* world = &network.world;
  // The reward comes before Closed, so a close handler can already rely on it. The application is
  // resumed last and outside Deliver, so it resumes even if the ad is destroyed after End has
  // posted this.
  network.thread.Post([self = shared_from_this(), world, earns] {
    if (earns) {
      Emit(fmt::format("{} {}: reward {} {}", self->format, self->unitId, kRewardAmount, kRewardType),
           self->format, self->unitId, "reward");
      self->Deliver(Event::Reward);
    }
    Emit(fmt::format("{} {}: closed", self->format, self->unitId), self->format, self->unitId, "close");
    self->Deliver(Event::Closed);
    MainThread::Post([world] { world->SetApplicationPaused(false); });
  });
}

// --- the formats -----------------------------------------------------------------

std::shared_ptr<RewardedAd> RewardedAd::Create(std::string unitId) {
  // The ad has to be owned by a shared_ptr, because loads and shows keep it alive through
  // shared_from_this, which throws without such an owner.
  return std::make_shared<RewardedAd>(std::move(unitId));
}

// The request is ignored; the script alone decides the outcome.
void RewardedAd::LoadAd(const AdRequest&) {
  StartLoad();
}

void RewardedAd::Raise(Event event, const AdError* error) {
  // Stands in when a failure event arrives without an error, so the handlers get an object in
  // either case.
  const AdError none;
  switch (event) {
    case Event::Loaded:
      OnAdLoaded();
      break;
    case Event::FailedToLoad:
      OnAdFailedToLoad(error ? *error : none);
      break;
    case Event::FailedToShow:
      OnAdFailedToShow(error ? *error : none);
      break;
    case Event::Opened:
      OnAdOpening();
      break;
    case Event::Closed:
      OnAdClosed();
      break;
    case Event::Reward:
      OnUserEarnedReward(Reward{kRewardType, kRewardAmount});
      break;
    case Event::Paid:
      OnPaidEvent(AdValue{"USD", kImpressionMicros});
      break;
    case Event::Impression:
      OnAdDidRecordImpression();
      break;
    case Event::Clicked:
      OnAdClicked();
      break;
    // Dropped for this format; InterstitialAd does pass it on.
    case Event::LeftApplication:
      break;
  }
}

std::shared_ptr<InterstitialAd> InterstitialAd::Create(std::string unitId) {
  return std::make_shared<InterstitialAd>(std::move(unitId));
}

void InterstitialAd::LoadAd(const AdRequest&) {
  StartLoad();
}

void InterstitialAd::Raise(Event event, const AdError* error) {
  const AdError none;
  switch (event) {
    case Event::Loaded:
      OnAdLoaded();
      break;
    case Event::FailedToLoad:
      OnAdFailedToLoad(error ? *error : none);
      break;
    case Event::FailedToShow:
      OnAdFailedToShow(error ? *error : none);
      break;
    case Event::Opened:
      OnAdOpening();
      break;
    case Event::Closed:
      OnAdClosed();
      break;
    case Event::LeftApplication:
      OnAdLeavingApplication();
      break;
    case Event::Paid:
      OnPaidEvent(AdValue{"USD", kImpressionMicros});
      break;
    case Event::Impression:
      OnAdDidRecordImpression();
      break;
    case Event::Clicked:
      OnAdClicked();
      break;
    // An interstitial passes on no reward, even when SimulateEvent asks for one.
    case Event::Reward:
      break;
  }
}

void RewardedInterstitialAd::Load(std::string unitId, const AdRequest&, LoadCompletion completion) {
  // No handle is returned, so until the answer only the posted load keeps the ad alive. That is
  // also why the weak pointer below can still be locked when the completion runs. A completion
  // that does not store the pointer it receives lets the ad go once the answer has been delivered.
  auto ad = std::make_shared<RewardedInterstitialAd>(std::move(unitId));
  // The completion hands the ad over only once it has loaded.
  ad->StartLoad([ad = std::weak_ptr<RewardedInterstitialAd>(ad),
                 completion = std::move(completion)](const AdError* error) {
    if (!completion) return;
    // The completion gets either the error or the ad, not both. The error is valid only during the
    // call.
    if (error)
      completion(nullptr, error);
    else
      completion(ad.lock(), nullptr);
  });
}

void RewardedInterstitialAd::Show(std::function<void(const Reward&)> onUserEarnedReward) {
  // Stored only when the show is accepted. A second Show while the ad is on screen is refused and
  // leaves the running show's callback in place.
  if (StartShow()) rewardCallback = std::move(onUserEarnedReward);
}

void RewardedInterstitialAd::Raise(Event event, const AdError* error) {
  const AdError none;
  switch (event) {
    case Event::FailedToShow:
      OnAdFailedToPresentFullScreenContent(error ? *error : none);
      break;
    case Event::Opened:
      OnAdDidPresentFullScreenContent();
      break;
    case Event::Closed:
      OnAdDidDismissFullScreenContent();
      break;
    case Event::Reward:
      // The caller may have passed an empty function, and calling that would throw.
      if (rewardCallback) rewardCallback(Reward{kRewardType, kRewardAmount});
      break;
    case Event::Paid:
      OnPaidEvent(AdValue{"USD", kImpressionMicros});
      break;
    case Event::Impression:
      OnAdDidRecordImpression();
      break;
    case Event::Clicked:
      OnAdClicked();
      break;
    case Event::Loaded:
    case Event::FailedToLoad:
    case Event::LeftApplication:
      break;  // told through the load's completion
  }
}

void AppOpenAd::Load(std::string unitId, ScreenOrientation orientation, const AdRequest&,
                     LoadCompletion completion) {
  // The orientation is only handed to the ad; the load runs as for RewardedInterstitialAd, with
  // the posted work keeping the ad alive until the completion takes it over.
  auto ad = std::make_shared<AppOpenAd>(std::move(unitId), orientation);
  ad->StartLoad(
      [ad = std::weak_ptr<AppOpenAd>(ad), completion = std::move(completion)](const AdError* error) {
        if (!completion) return;
        if (error)
          completion(nullptr, error);
        else
          completion(ad.lock(), nullptr);
      });
}

void AppOpenAd::Raise(Event event, const AdError* error) {
  const AdError none;
  switch (event) {
    case Event::FailedToShow:
      OnAdFailedToPresentFullScreenContent(error ? *error : none);
      break;
    case Event::Opened:
      OnAdDidPresentFullScreenContent();
      break;
    case Event::Closed:
      OnAdDidDismissFullScreenContent();
      break;
    case Event::Paid:
      OnPaidEvent(AdValue{"USD", kImpressionMicros});
      break;
    case Event::Impression:
      OnAdDidRecordImpression();
      break;
    case Event::Clicked:
      OnAdClicked();
      break;
    // Loaded and FailedToLoad were already told through the completion of Load; a reward or
    // leaving the application is not passed on by this format.
    case Event::Reward:
    case Event::Loaded:
    case Event::FailedToLoad:
    case Event::LeftApplication:
      break;
  }
}

// --- banners ---------------------------------------------------------------------

BannerView::BannerView(std::string id, AdSize s, AdPosition p)
    : unitId(std::move(id)), size(s), position(p), network(AdNetwork::Current()) {}

std::shared_ptr<BannerView> BannerView::Create(std::string unitId, AdSize size, AdPosition position) {
  return std::make_shared<BannerView>(std::move(unitId), size, position);
}

// Each call is a load of its own with its own script reading; an earlier one still waiting is not
// cancelled. The count is shared with the full-screen ads.
void BannerView::LoadAd(const AdRequest&) {
  if (destroyed.load()) return;
  const AdBehaviour behaviour = network.script.For(unitId);
  network.loadsStarted.fetch_add(1);
  Emit(fmt::format("banner {}: load started ({}x{})", unitId, size.Width, size.Height), "banner", unitId,
       "load");
  network.thread.PostAfter(behaviour.latencySeconds, [self = shared_from_this(), behaviour] {
    // A banner destroyed during the latency gets neither a callback nor an event for its load.
    if (self->destroyed.load()) return;
    // As for full-screen ads, a scripted error wins over the fill setting: with both a loadError
    // and fill = false, the error reported is the scripted one, not NoFill.
    if (behaviour.loadError || !behaviour.fill) {
      const AdError error = behaviour.loadError
                                ? AdError{behaviour.loadError->code, behaviour.loadError->message}
                                : MakeError(ErrorCode::NoFill);
      Emit(fmt::format("banner {}: load failed ({}: {})", self->unitId, error.Code, error.Message), "banner",
           self->unitId, error.Code == ErrorCode::NoFill ? "no fill" : "load failed");
      self->OnAdFailedToLoad(error);
      return;
    }
    // Stored before OnAdLoaded, so the handler already sees the banner as loaded. A later load
    // that fails does not clear it.
    self->loaded.store(true);
    Emit(fmt::format("banner {}: filled", self->unitId), "banner", self->unitId, "fill");
    self->OnAdLoaded();
  });
}

void BannerView::Show() {
  // Asking for what is already so emits nothing, so the stream shows only real changes. Whether
  // the banner has loaded is not tested.
  if (destroyed.load() || visible) return;
  visible = true;
  Emit(fmt::format("banner {}: visible", unitId), "banner", unitId, "show");
}

void BannerView::Hide() {
  if (destroyed.load() || !visible) return;
  visible = false;
  Emit(fmt::format("banner {}: hidden", unitId), "banner", unitId, "hide");
}

void BannerView::Destroy() {
  // The exchange lets just one call through, so repeated or simultaneous calls emit a single
  // "destroyed" event. From then on LoadAd, Show and Hide do nothing.
  if (destroyed.exchange(true)) return;
  visible = false;
  Emit(fmt::format("banner {}: destroyed", unitId), "banner", unitId, "destroy");
}

// Both callbacks run in one piece of work on the ads thread, so no other work posted there comes
// between them. Unlike a full-screen show, this does not pause the application.
void BannerView::SimulateOpenAndClose() {
  network.thread.Post([self = shared_from_this()] {
    if (self->destroyed.load()) return;
    self->OnAdOpening();
    self->OnAdClosed();
  });
}

}  // namespace Engine::Sdk::MobileAds
