#pragma once
// The first ad network's SDK, simulated: a request configuration (test devices),
// initialization with its completion, and banner, interstitial, rewarded,
// rewarded-interstitial and app-open ads with their load, show, paid, impression,
// click, open, close, reward and failure events. Nothing leaves the machine: what a
// load answers and how a viewer ends a shown ad come from the network's AdScript.
//
// Threads: every event, and the completions of Initialize and the static loads, is
// raised on the network's SDK thread ("ads", see sdk_thread.h), never on the main
// thread: at the join of the first frame at which its time has come (a load's
// latency, a viewer's time on screen), and the frame waits until it has run. The
// rest is main thread only. A handler runs on the SDK thread: it may log, emit and
// hand work to the main thread (MainThreadDispatcher, MainThread::Post), nothing
// else.
//
// A full-screen ad on screen pauses the application as a device does
// (World::SetApplicationPaused(true) when it opens, false when it closes), handed
// to the main thread at the join of the delivery that opens or closes it.
//
// Lifetime: ads are shared objects; a pending delivery keeps its ad alive, so an
// ad that the game drops still raises the events already under way (as a real one
// does). Destroy() stops them. Cost: one delivery per event.
#include "platform/engine/delegate.h"
#include "platform/engine/world.h"
#include "platform/sdk/ad_script.h"
#include "platform/sdk/sdk_thread.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Sdk::MobileAds {

struct RequestConfiguration {
  std::vector<std::string> TestDeviceIds;
};

struct InitializationStatus {
  std::map<std::string, bool> AdapterStatus;  // adapter name -> ready
};

// A request: keywords and extras; the game sends empty ones.
struct AdRequest {
  std::vector<std::string> Keywords;
  std::map<std::string, std::string> Extras;
  class Builder;
};

class AdRequest::Builder {
 public:
  Builder& AddKeyword(std::string keyword) {
    request.Keywords.push_back(std::move(keyword));
    return *this;
  }
  Builder& AddExtra(std::string key, std::string value) {
    request.Extras[std::move(key)] = std::move(value);
    return *this;
  }
  AdRequest Build() const { return request; }

 private:
  AdRequest request;
};

// Error codes of the network.
namespace ErrorCode {
inline constexpr int InternalError = 0;
inline constexpr int InvalidRequest = 1;
inline constexpr int NetworkError = 2;
inline constexpr int NoFill = 3;
inline constexpr int AdReused = 4;        // show of an ad that was shown already
inline constexpr int NotReady = 5;        // show of an ad that has not loaded
inline constexpr int AlreadyShowing = 6;  // show while another full-screen ad is on screen
}  // namespace ErrorCode
std::string ErrorMessage(int code);  // "No fill.", ...

struct AdError {
  int Code = 0;
  std::string Message;
  int GetCode() const { return Code; }
  const std::string& GetMessage() const { return Message; }
};

struct Reward {
  std::string Type;
  double Amount = 0;
};

// Revenue of one impression, in micro units of the currency.
struct AdValue {
  std::string CurrencyCode;
  int64_t Value = 0;
};

enum class AdPosition {
  Top = 0,
  Bottom = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6
};

struct AdSize {
  int Width = 0;
  int Height = 0;
  friend bool operator==(const AdSize&, const AdSize&) = default;

  static const AdSize Banner;           // 320 x 50
  static const AdSize MediumRectangle;  // 300 x 250
  static const AdSize IABBanner;        // 468 x 60
  static const AdSize Leaderboard;      // 728 x 90
  static const AdSize SmartBanner;      // full width x 50
};

enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight, PortraitUpsideDown };

class FullScreenAd;

// The network: one per World (World::Extension).
class AdNetwork final : public WorldExtension {
 public:
  explicit AdNetwork(World& world);

  static AdNetwork& Of(World& world) { return world.Extension<AdNetwork>(); }
  static AdNetwork& Current() { return Of(World::Current()); }

  void SetRequestConfiguration(RequestConfiguration configuration) {
    requestConfiguration = std::move(configuration);
  }
  const RequestConfiguration& GetRequestConfiguration() const { return requestConfiguration; }

  // The completion runs on the SDK thread after InitializeSeconds of real time.
  void Initialize(std::function<void(const InitializationStatus&)> onComplete);
  int InitializeCalls() const { return initializeCalls; }
  double InitializeSeconds = 0.3;

  AdScript& Script() { return script; }

  // The viewer ends the full-screen ad on screen: watched to the end (earning its
  // reward) or closed early. False when none is on screen.
  bool EndShownAd(bool watched);
  bool IsShowingAd() const;
  int LoadsStarted() const { return loadsStarted.load(); }
  int ShowsStarted() const { return showsStarted; }

  World& GetWorld() const { return world; }
  SdkThread& Thread() const { return thread; }

 private:
  friend class FullScreenAd;
  friend class BannerView;

  World& world;
  SdkThread& thread;
  AdScript script;
  RequestConfiguration requestConfiguration;
  int initializeCalls = 0;
  std::atomic<int> loadsStarted{0};
  int showsStarted = 0;
  std::weak_ptr<FullScreenAd> onScreen;  // main thread
};

// What every full-screen format shares: load, show, the viewer, the events. The
// formats below raise them under their own names.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  enum class State { Empty, Loading, Loaded, Failed, Showing, Shown, Destroyed };
  enum class Event {
    Loaded,
    FailedToLoad,
    Opened,
    Impression,
    Paid,
    Clicked,
    Reward,
    Closed,
    FailedToShow,
    LeftApplication
  };

  virtual ~FullScreenAd() = default;
  const std::string& UnitId() const { return unitId; }
  State GetState() const { return state.load(); }
  const char* Format() const { return format; }

  // Raises `event` on the SDK thread at the next join whatever the ad's state: the
  // stray or repeated events real networks send (a close without a show, a reward
  // after the close). Main thread.
  void SimulateEvent(Event event);

 protected:
  FullScreenAd(const char* format, std::string unitId);

  void StartLoad(std::function<void(const AdError*)> answered = nullptr);
  // False (and a failed-to-show event where the format has one) when it cannot show.
  bool StartShow();
  void StopAll() { state.store(State::Destroyed); }
  virtual void Raise(Event event, const AdError* error) = 0;  // SDK thread
  virtual bool HasReward() const { return false; }

 private:
  friend class AdNetwork;
  void End(bool watched);  // main thread
  void Deliver(Event event, const AdError* error = nullptr);

  const char* format;
  std::string unitId;
  AdNetwork& network;
  std::atomic<State> state{State::Empty};
};

class RewardedAd final : public FullScreenAd {
 public:
  static std::shared_ptr<RewardedAd> Create(std::string unitId);

  Delegate<> OnAdLoaded;
  Delegate<const AdError&> OnAdFailedToLoad;
  Delegate<const AdError&> OnAdFailedToShow;
  Delegate<> OnAdOpening;
  Delegate<> OnAdClosed;
  Delegate<const Reward&> OnUserEarnedReward;
  Delegate<const AdValue&> OnPaidEvent;
  Delegate<> OnAdDidRecordImpression;
  Delegate<> OnAdClicked;

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const { return GetState() == State::Loaded; }
  void Show() { StartShow(); }

  explicit RewardedAd(std::string unitId) : FullScreenAd("rewarded", std::move(unitId)) {}

 protected:
  void Raise(Event event, const AdError* error) override;
  bool HasReward() const override { return true; }
};

class InterstitialAd final : public FullScreenAd {
 public:
  static std::shared_ptr<InterstitialAd> Create(std::string unitId);

  Delegate<> OnAdLoaded;
  Delegate<const AdError&> OnAdFailedToLoad;
  Delegate<const AdError&> OnAdFailedToShow;
  Delegate<> OnAdOpening;
  Delegate<> OnAdClosed;
  Delegate<> OnAdLeavingApplication;
  Delegate<const AdValue&> OnPaidEvent;
  Delegate<> OnAdDidRecordImpression;
  Delegate<> OnAdClicked;

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const { return GetState() == State::Loaded; }
  void Show() { StartShow(); }
  void Destroy() { StopAll(); }

  explicit InterstitialAd(std::string unitId) : FullScreenAd("interstitial", std::move(unitId)) {}

 protected:
  void Raise(Event event, const AdError* error) override;
};

// Loaded through a static call whose completion hands over the ad or an error.
class RewardedInterstitialAd final : public FullScreenAd {
 public:
  using LoadCompletion =
      std::function<void(std::shared_ptr<RewardedInterstitialAd> ad, const AdError* error)>;
  static void Load(std::string unitId, const AdRequest& request, LoadCompletion completion);

  Delegate<const AdError&> OnAdFailedToPresentFullScreenContent;
  Delegate<> OnAdDidPresentFullScreenContent;
  Delegate<> OnAdDidDismissFullScreenContent;
  Delegate<const AdValue&> OnPaidEvent;
  Delegate<> OnAdDidRecordImpression;
  Delegate<> OnAdClicked;

  // The reward callback runs on the SDK thread when the viewer has earned it.
  void Show(std::function<void(const Reward&)> onUserEarnedReward);
  void Destroy() { StopAll(); }

  explicit RewardedInterstitialAd(std::string unitId)
      : FullScreenAd("rewarded interstitial", std::move(unitId)) {}

 protected:
  void Raise(Event event, const AdError* error) override;
  bool HasReward() const override { return true; }

 private:
  std::function<void(const Reward&)> rewardCallback;
};

class AppOpenAd final : public FullScreenAd {
 public:
  using LoadCompletion = std::function<void(std::shared_ptr<AppOpenAd> ad, const AdError* error)>;
  static void Load(std::string unitId, ScreenOrientation orientation, const AdRequest& request,
                   LoadCompletion completion);

  Delegate<const AdError&> OnAdFailedToPresentFullScreenContent;
  Delegate<> OnAdDidPresentFullScreenContent;
  Delegate<> OnAdDidDismissFullScreenContent;
  Delegate<const AdValue&> OnPaidEvent;
  Delegate<> OnAdDidRecordImpression;
  Delegate<> OnAdClicked;

  void Show() { StartShow(); }
  void Destroy() { StopAll(); }
  ScreenOrientation Orientation() const { return orientation; }

  AppOpenAd(std::string unitId, ScreenOrientation o)
      : FullScreenAd("app open", std::move(unitId)), orientation(o) {}

 protected:
  void Raise(Event event, const AdError* error) override;

 private:
  ScreenOrientation orientation;
};

// A banner: not full-screen, so it never pauses the application.
class BannerView final : public std::enable_shared_from_this<BannerView> {
 public:
  static std::shared_ptr<BannerView> Create(std::string unitId, AdSize size, AdPosition position);

  Delegate<> OnAdLoaded;
  Delegate<const AdError&> OnAdFailedToLoad;
  Delegate<> OnAdOpening;
  Delegate<> OnAdClosed;
  Delegate<const AdValue&> OnPaidEvent;

  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  void Destroy();

  const std::string& UnitId() const { return unitId; }
  AdSize Size() const { return size; }
  AdPosition Position() const { return position; }
  bool IsVisible() const { return visible; }
  bool IsDestroyed() const { return destroyed.load(); }
  bool HasLoaded() const { return loaded.load(); }
  // The viewer taps the banner (opening) or comes back from what it opened (closed).
  void SimulateOpenAndClose();

  BannerView(std::string unitId, AdSize size, AdPosition position);

 private:
  std::string unitId;
  AdSize size;
  AdPosition position;
  AdNetwork& network;
  bool visible = false;  // main thread
  std::atomic<bool> destroyed{false};
  std::atomic<bool> loaded{false};
};

}  // namespace Engine::Sdk::MobileAds
