#pragma once
// The menu's daily gift chain: a short row of cash gifts collected in order inside
// a window of ResetEveryNHours hours that opens with the first (always free) gift.
// Later gifts are paid out after a rewarded advert (the ads layer's unit
// RewardedAdId, placement "daily_rewarded") unless marked free. When the
// window has run out, the next time the menu is built the chain starts again.
//
// The window runs on the device's UTC clock. The countdown is a plain decrement,
// one second per tick, not re-read from the clock between claims.
//
// State: "dg-lc" (stamp of the first gift's collection), "dg-lgc" (the next gift's
// position), cash into "Currency". A "dg-lc" that does not parse as a stamp is
// logged and read as absent (the window starts now), so a damaged stamp never
// locks the chain.
//
// Main thread only; the advert's reward arrives on the main thread.
#include "core/callbacks.h"
#include "platform/engine/component.h"
#include "platform/engine/frame_context.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

#include <chrono>
#include <string>
#include <vector>

class NoAdsMessage;

namespace Engine {
class SceneObject;
}
namespace Engine::UI {
class Button;
class CanvasGroup;
class Image;
class Label;
}  // namespace Engine::UI

// One gift's widgets and amount, in chain order.
struct GiftUIItem {
  Engine::SceneObject* Root = nullptr;  // scaled up while it is the next gift
  Engine::UI::CanvasGroup* Holder = nullptr;
  Engine::SceneObject* GlowEffect = nullptr;
  Engine::UI::Image* imgIcon = nullptr;  // optional
  Engine::UI::Button* CollectBttn = nullptr;
  Engine::UI::Label* BttnLabel = nullptr;
  Engine::SceneObject* MessagePos = nullptr;
  int32_t GiftAmount = 0;
  bool IsGold = false;  // read by no operation
  bool IsFree = false;  // collected without an advert (the first gift always is)
};

class DailyRewardedGifts : public Engine::Component {
 public:
  // set in the scene
  Engine::SceneObject* UIRoot = nullptr;
  Engine::UI::Button* OpenBttn = nullptr;
  Engine::SceneObject* CloseBttn = nullptr;
  Engine::UI::Image* BackBack = nullptr;
  Engine::SceneObject* ScreenLabel = nullptr;
  Engine::UI::Image* PanelBackground = nullptr;
  Engine::SceneObject* RedDot = nullptr;
  int32_t ResetEveryNHours = 8;
  std::string RewardedAdId = "rewarded";
  Engine::UI::Label* TimerTxt = nullptr;
  std::vector<GiftUIItem> UIItems;
  Engine::Handle<NoAdsMessage> NoAdsAvailableMessage;  // optional: shown when the gift's ad is not loaded
  float NoAdsShowYPos = 0;

  void UpdateUI();
  void UpdateTimerText();
  void OpenPanel();
  void ClosePanel();
  void OpenPanelAsStatic();
  void ClosePanelAsStatic();

  // Derived state.
  Engine::TimePoint LastClaimedTime() const;
  void SetLastClaimedTime(Engine::TimePoint value);
  int32_t LastClaimedRewardIndex() const;
  void SetLastClaimedRewardIndex(int32_t value);
  bool IsAvailable() const;
  std::chrono::microseconds TimeRemaining() const { return timeRemaining; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnOpenClicked();
  void ClaimFirstGift();
  void ClaimGift(int i);
  void OnEarnedReward(int i);
  Engine::Routine TimerRoutine();
  Engine::TimePoint Now() const;
  void Report(const std::string& text) const;

  bool isAnimating = false;
  bool giftsValid = false;  // at least two gifts: the chain logic runs
  Engine::TimePoint cachedLastClaimedTime{};
  Engine::TimePoint nextGiftTime{};
  std::chrono::microseconds timeRemaining{0};
  std::vector<Qor::VoidCallback> earnedRewards;  // one per gift, made once
};
