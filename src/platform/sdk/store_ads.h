#pragma once
// The second ad network's SDK, simulated (the network of the other app store's
// builds): a context for the current activity, interstitial and reward ads with
// their load and status listeners, ad parameters, error codes, and the platform's
// toast. What a load answers and how a viewer ends a shown ad come from the
// network's AdScript, as for the first network.
//
// Threads: every listener call is made on the network's SDK thread ("store-ads"),
// at the join of the frame whose time has come; the rest is main thread only. A
// shown ad pauses the application (World::SetApplicationPaused) and its close
// resumes it, handed to the main thread at the join. Listeners are shared objects,
// kept alive by the ads that call them. A toast may be shown from any thread.
#include "platform/engine/world.h"
#include "platform/sdk/ad_script.h"
#include "platform/sdk/sdk_thread.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Engine::Sdk::StoreAds {

namespace ErrorCode {
inline constexpr int Inner = 0;
inline constexpr int InvalidRequest = 1;
inline constexpr int NetworkError = 2;
inline constexpr int NoAd = 3;
inline constexpr int AdLoading = 4;
inline constexpr int NotLoaded = 5;  // show of an ad that has not loaded (status listener)
}  // namespace ErrorCode

// The current activity.
class Context {
 public:
  static Context Current() { return Context{}; }
};

struct AdParam {
  class Builder {
   public:
    AdParam Build() const { return {}; }
  };
};

struct Reward {
  std::string Name = "coins";
  int Amount = 10;
};

class AdListener {
 public:
  virtual ~AdListener() = default;
  virtual void onAdLoaded() {}
  virtual void onAdFailed(int /*errorCode*/) {}
  virtual void onAdOpened() {}
  virtual void onAdClicked() {}
  virtual void onAdLeave() {}
  virtual void onAdClosed() {}
};

class RewardAdLoadListener {
 public:
  virtual ~RewardAdLoadListener() = default;
  virtual void onRewardAdFailedToLoad(int /*errorCode*/) {}
  virtual void onRewardedLoaded() {}
};

class RewardAdStatusListener {
 public:
  virtual ~RewardAdStatusListener() = default;
  virtual void onRewardAdClosed() {}
  virtual void onRewardAdFailedToShow(int /*errorCode*/) {}
  virtual void onRewardAdOpened() {}
  virtual void onRewarded(const Reward& /*reward*/) {}
};

class StoreAd;

class AdNetwork final : public WorldExtension {
 public:
  explicit AdNetwork(World& world);
  static AdNetwork& Of(World& world) { return world.Extension<AdNetwork>(); }
  static AdNetwork& Current() { return Of(World::Current()); }

  AdScript& Script() { return script; }
  bool EndShownAd(bool watched);  // main thread; false when none is on screen
  // Every toast shown so far (any thread).
  std::vector<std::string> Toasts() const;
  void AddToast(std::string text);
  World& GetWorld() const { return world; }
  SdkThread& Thread() const { return thread; }

 private:
  friend class StoreAd;
  World& world;
  SdkThread& thread;
  AdScript script;
  std::weak_ptr<StoreAd> onScreen;  // main thread
  mutable std::mutex toastLock;
  std::vector<std::string> toasts;  // guarded by toastLock
};

// What the two formats share.
class StoreAd : public std::enable_shared_from_this<StoreAd> {
 public:
  enum class State { Empty, Loading, Loaded, Showing, Shown };
  virtual ~StoreAd() = default;
  bool IsLoaded() const { return state.load() == State::Loaded; }
  bool IsLoading() const { return state.load() == State::Loading; }

 protected:
  explicit StoreAd(std::string unitId);
  void StartLoad();
  void StartShow();
  virtual void Loaded() = 0;  // SDK thread, each of these
  virtual void FailedToLoad(int code) = 0;
  virtual void Opened() = 0;
  virtual void Rewarded() {}
  virtual void Closed() = 0;
  virtual void FailedToShow(int code) = 0;

  std::string unitId;
  AdNetwork& network;
  std::atomic<State> state{State::Empty};

 private:
  friend class AdNetwork;
  void End(bool watched);
};

class InterstitialAd final : public StoreAd {
 public:
  static std::shared_ptr<InterstitialAd> Create(const Context& context);
  explicit InterstitialAd(const Context&) : StoreAd({}) {}

  void SetAdId(std::string id) { unitId = std::move(id); }
  const std::string& AdId() const { return unitId; }
  void SetAdListener(std::shared_ptr<AdListener> value) { listener = std::move(value); }
  void LoadAd(const AdParam& param);
  void Show() { StartShow(); }
  int LoadCalls() const { return loadCalls; }

 protected:
  void Loaded() override;
  void FailedToLoad(int code) override;
  void Opened() override;
  void Closed() override;
  void FailedToShow(int code) override;

 private:
  std::shared_ptr<AdListener> listener;
  int loadCalls = 0;
};

class RewardAd final : public StoreAd {
 public:
  static std::shared_ptr<RewardAd> Create(const Context& context, std::string unitId);
  RewardAd(const Context&, std::string id) : StoreAd(std::move(id)) {}

  void LoadAd(const AdParam& param, std::shared_ptr<RewardAdLoadListener> listener);
  void Show(const Context& context, std::shared_ptr<RewardAdStatusListener> listener);

 protected:
  void Loaded() override;
  void FailedToLoad(int code) override;
  void Opened() override;
  void Rewarded() override;
  void Closed() override;
  void FailedToShow(int code) override;

 private:
  std::shared_ptr<RewardAdLoadListener> loadListener;
  std::shared_ptr<RewardAdStatusListener> statusListener;
};

// The platform's short notice.
class Toast {
 public:
  static constexpr int LengthShort = 0;
  static Toast MakeText(const Context& context, std::string text, int duration);
  void Show() const;  // any thread

 private:
  std::string text;
};

}  // namespace Engine::Sdk::StoreAds
