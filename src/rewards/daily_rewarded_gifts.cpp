/*
 * Runs a chain of gifts that are collected one after another inside a time window, and the panel
 * that shows them. A stored index names the next gift: the claim methods compare against it, pay
 * cash and move it on, and UpdateUI redraws the gifts from it. Collecting gift 0 stamps the start
 * of the window; later gifts pay at once when free or through OnEarnedReward after an ad. OnCreate
 * has to run first, as it sets the window, the ad callbacks and the button listeners. Opening and
 * closing the panel leaves the chain alone.
 */
#include "rewards/daily_rewarded_gifts.h"

#include "ads/ads_helper.h"
#include "ads/no_ads_message.h"
#include "analytics/analytics_man.h"
#include "app/back_manager.h"
#include "localization/translator.h"
#include "platform/engine/event_stream.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/time/date_time_format.h"
#include "platform/tween/scheduler.h"
#include "platform/tween/sequence.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/widget_tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "rewards/currency.h"
#include "settings/game_settings.h"
#include "ui_animation/ui_animator.h"

#include <fmt/core.h>

namespace {

using namespace std::chrono;
using Engine::Tweens::AnchoredPosition;
using Engine::Tweens::CanvasGroupAlpha;
using Engine::Tweens::GraphicAlpha;
using Engine::Tweens::LocalScale;

// Holds the stamp of gift 0's collection, from which the window is counted.
constexpr const char* kLastClaimKey = "dg-lc";
// Holds the index of the next gift to collect, which is also the number already collected.
constexpr const char* kNextGiftKey = "dg-lgc";
const Engine::Color kPendingCaption{0.6117647f, 0.3176471f, 0.0589f, 1.0f};

// The distance a gift slides: it enters from minus this width and leaves towards plus this width.
float Width(Engine::UI::CanvasGroup* holder) {
  return holder->GetSceneObject()->Rect().sizeDelta.x;
}

}  // namespace

// --- state ----------------------------------------------------------------------

Engine::TimePoint DailyRewardedGifts::Now() const {
  return GetWorld().clock.UtcNow();
}

// Without a usable stamp the answer is the present moment, so a new player and a damaged entry
// both get a full window instead of an expired one.
Engine::TimePoint DailyRewardedGifts::LastClaimedTime() const {
  const std::string text = GetWorld().Store().GetString(kLastClaimKey, "");
  if (text.empty()) return Now();
  const Engine::DateTimeParse parsed = Engine::ParseDateTime(text, Engine::kStampFormat);
  if (!parsed.time) {
    Engine::Log::Error("[DailyRewardedGifts] the stored \"dg-lc\" is not a stamp (" + parsed.error +
                       "); the window is taken to start now");
    return Now();
  }
  return *parsed.time;
}

// Keeps the member and the store in step; the stored text has only the precision of the stamp
// format.
void DailyRewardedGifts::SetLastClaimedTime(Engine::TimePoint value) {
  cachedLastClaimedTime = value;
  GetWorld().Store().SetString(kLastClaimKey, Engine::FormatDateTime(value, Engine::kStampFormat));
}

// Despite the name this is the gift to collect next. 0 means that nothing has been collected, 2
// that gifts 0 and 1 have.
int32_t DailyRewardedGifts::LastClaimedRewardIndex() const {
  return GetWorld().Store().GetInt(kNextGiftKey, 0);
}

void DailyRewardedGifts::SetLastClaimedRewardIndex(int32_t value) {
  GetWorld().Store().SetInt(kNextGiftKey, value);
}

// True while the window is open, its last instant included.
bool DailyRewardedGifts::IsAvailable() const {
  return nextGiftTime >= Now();
}

void DailyRewardedGifts::Report(const std::string& text) const {
  Engine::EventStream::Emit(Engine::EventKind::Gift, std::string_view(text));
}

// --- lifecycle ------------------------------------------------------------------

void DailyRewardedGifts::OnCreate() {
  if (UIRoot) UIRoot->SetActive(false);
  if (OpenBttn)
    OpenBttn->onClick.AddListener(Engine::Event<>::Listener::Bind(this, &DailyRewardedGifts::OnOpenClicked));
  // With fewer than two gifts giftsValid stays false, so UpdateUI does nothing, and no claim
  // listener or timer is set up.
  if (UIItems.size() < 2) {
    Engine::Log::Error("Daily gifts must be 2 or more");
    return;
  }
  // Has to be set before the UpdateUI call below, which returns at once without it.
  giftsValid = true;

  // the window: from the first gift's collection, or from now
  const Engine::TimePoint now = Now();
  cachedLastClaimedTime = LastClaimedTime();
  nextGiftTime = cachedLastClaimedTime + hours(ResetEveryNHours);
  timeRemaining = duration_cast<microseconds>(nextGiftTime - now);
  // An expired window puts the chain back to gift 0. The new start lives only in memory; the store
  // gets a fresh stamp when gift 0 is collected, and until then a restart finds the old stamp
  // expired and resets again.
  if (now >= nextGiftTime) {
    SetLastClaimedRewardIndex(0);
    cachedLastClaimedTime = now;
    nextGiftTime = now + hours(ResetEveryNHours);
    Report("the gift window ran out: the chain starts again");
  }

  // the claims
  if (UIItems[0].CollectBttn)
    UIItems[0].CollectBttn->onClick.AddListener(
        Engine::Event<>::Listener::Bind(this, &DailyRewardedGifts::ClaimFirstGift));
  // Slot 0 stays empty, because ClaimFirstGift pays the first gift without an ad.
  earnedRewards.resize(UIItems.size());
  const int32_t next = LastClaimedRewardIndex();
  for (size_t i = 1; i < UIItems.size(); ++i) {
    const int index = static_cast<int>(i);
    // The ad layer may call back after the menu is gone: then nothing happens.
    earnedRewards[i] = [self = Engine::Handle<DailyRewardedGifts>(this), index] {
      if (self) self->OnEarnedReward(index);
    };
    if (!UIItems[i].CollectBttn) continue;
    UIItems[i].CollectBttn->SetInteractable(index == next);
    UIItems[i].CollectBttn->onClick.AddListener([this, index] { ClaimGift(index); });
  }
  UpdateUI();
  *Marlo::GameSettings::OnLanguageChange +=
      Qor::VoidCallback::Target::Bind(this, &DailyRewardedGifts::UpdateUI);
  StartRoutine(TimerRoutine());
}

void DailyRewardedGifts::OnDestroy() {
  *Marlo::GameSettings::OnLanguageChange -=
      Qor::VoidCallback::Target::Bind(this, &DailyRewardedGifts::UpdateUI);
}

// UpdateTimerText takes one second off at each call, so the wait here and that subtraction must be
// changed together.
Engine::Routine DailyRewardedGifts::TimerRoutine() {
  for (;;) {
    UpdateTimerText();
    co_await Engine::Wait::Seconds(1);
  }
}

// --- claims ---------------------------------------------------------------------

void DailyRewardedGifts::ClaimFirstGift() {
  // Tests the index as well as the window, so a second click cannot pay twice or restart the
  // window: the first one has already moved the index to 1.
  if (!IsAvailable() || LastClaimedRewardIndex() != 0) return;
  SetLastClaimedTime(Now());
  SetLastClaimedRewardIndex(1);
  // Reads the stamp back from the store, so the window in memory is the same one that the next
  // OnCreate will compute from it.
  cachedLastClaimedTime = LastClaimedTime();
  nextGiftTime = cachedLastClaimedTime + hours(ResetEveryNHours);
  timeRemaining = duration_cast<microseconds>(nextGiftTime - Now());
  const int32_t balance = Qor::RewardingSystem::AddCash(GetWorld().Store(), UIItems[0].GiftAmount);
  Report(fmt::format("gift 0 collected: cash +{}, balance {}; the window closes at {}", UIItems[0].GiftAmount,
                     balance, Engine::FormatDateTime(nextGiftTime, "yyyy-MM-dd HH:mm:ss")));
  UpdateUI();
}

// Pays gift i only when it is next in the chain. A free gift moves the index here; one behind an
// ad leaves it alone until OnEarnedReward runs, so an ad that earns nothing leaves the same gift
// open to another try.
void DailyRewardedGifts::ClaimGift(int i) {
  if (!IsAvailable() || LastClaimedRewardIndex() != i) return;
  GiftUIItem& gift = UIItems[static_cast<size_t>(i)];
  if (gift.IsFree) {
    const int32_t balance = Qor::RewardingSystem::AddCash(GetWorld().Store(), gift.GiftAmount);
    SetLastClaimedRewardIndex(i + 1);
    Report(fmt::format("gift {} collected (free): cash +{}, balance {}", i, gift.GiftAmount, balance));
  } else {
    // The notice only shows when the unit has no ad loaded; the ask goes out either
    // way and does nothing then, so the chain stays where it is.
    if (NoAdsAvailableMessage) {
      // A gift without its own message position shows the notice at this component's object.
      Engine::SceneObject* at = gift.MessagePos ? gift.MessagePos : GetSceneObject();
      NoAdsAvailableMessage->CheckShowNoAdsNotification(RewardedAdId, at->Position(), NoAdsShowYPos);
    }
    Report(fmt::format("gift {} asks for a rewarded ad", i));
    if (!Tolven::Ads::AdsHelper::ShowRewarded(RewardedAdId, "daily_rewarded",
                                              earnedRewards[static_cast<size_t>(i)], nullptr))
      Report("no rewarded ad loaded for " + RewardedAdId + " (daily_rewarded)");
  }
  UpdateUI();
}

// Reached through earnedRewards, with the index that was bound in OnCreate. Earning gift 2 pays
// its amount and moves the index to 3, which opens gift 3 or, if there is none, ends the chain.
void DailyRewardedGifts::OnEarnedReward(int i) {
  const GiftUIItem& gift = UIItems[static_cast<size_t>(i)];
  const int32_t balance = Qor::RewardingSystem::AddCash(GetWorld().Store(), gift.GiftAmount);
  AnalyticsMan::LogEvent("ad_reward_complete", "number", std::string_view(std::to_string(i)));
  SetLastClaimedRewardIndex(i + 1);
  Report(fmt::format("gift {} collected after the ad: cash +{}, balance {}", i, gift.GiftAmount, balance));
  UpdateUI();
}

// --- display --------------------------------------------------------------------

void DailyRewardedGifts::UpdateUI() {
  // Language changes call this too, which is why the captions are fetched anew each time.
  if (!giftsValid) return;
  // Gifts below k are collected, gift k is open and those above it wait. With four gifts and k =
  // 2, gifts 0 and 1 show a white "collected" caption over a dead button, gift 2 glows at scale
  // 1.05, and gift 3 has its button hidden. With k = 4 nothing glows.
  const int32_t k = LastClaimedRewardIndex();
  auto& tweens = Engine::Tweens::Of(GetWorld());
  for (size_t n = 0; n < UIItems.size(); ++n) {
    const int i = static_cast<int>(n);
    GiftUIItem& gift = UIItems[n];
    if (gift.GlowEffect) gift.GlowEffect->SetActive(i == k);
    if (gift.Root) tweens.Play(LocalScale(gift.Root, i == k ? 1.05f : 1.0f, 0.15f));
    if (gift.CollectBttn) {
      gift.CollectBttn->SetInteractable(i == k);
      gift.CollectBttn->GetSceneObject()->SetActive(i <= k);
    }
    if (gift.BttnLabel) {
      gift.BttnLabel->SetText(Translator::Get(i < k ? "collected" : "collect"));
      gift.BttnLabel->SetColor(i < k ? Engine::Color::White() : kPendingCaption);
    }
    if (gift.imgIcon) {
      Engine::Color c = gift.imgIcon->GetColor();
      c.a = 1;
      gift.imgIcon->SetColor(c);
    }
    // The first gift swaps its caption for the countdown once it is collected, since the window
    // runs from that moment.
    if (i == 0) {
      if (gift.BttnLabel) gift.BttnLabel->GetSceneObject()->SetActive(k == 0);
      if (TimerTxt) TimerTxt->GetSceneObject()->SetActive(k != 0);
    }
  }
  // An index equal to the gift count means that the chain is finished, so the dot goes out even
  // while the window is open.
  const bool dot = IsAvailable() && k < static_cast<int32_t>(UIItems.size());
  if (RedDot) RedDot->SetActive(dot);
}

void DailyRewardedGifts::UpdateTimerText() {
  if (!TimerTxt) return;
  // The remaining time is counted down here and set from the clock only in OnCreate and
  // ClaimFirstGift. Past zero it keeps falling while the text stays at zeros.
  timeRemaining -= seconds(1);
  std::string text = "00:00:00";
  if (timeRemaining > microseconds(0)) {
    // Fractions are cut off after the subtraction: 3725.6 seconds become 3724.6, then 3724, shown
    // as 01:02:04.
    const hh_mm_ss parts{floor<seconds>(timeRemaining)};
    text = fmt::format("{:02d}:{:02d}:{:02d}", parts.hours().count() % 24, parts.minutes().count(),
                       parts.seconds().count());
  }
  TimerTxt->SetText(text);
  // Shown on the timeline while the player can see it.
  if (UIRoot && UIRoot->ActiveInHierarchy() && TimerTxt->GetSceneObject()->ActiveInHierarchy())
    Report("timer " + text);
}

// --- the panel ------------------------------------------------------------------

void DailyRewardedGifts::OnOpenClicked() {
  // Read once and captured below, so the panel closes in the style it was opened in even if the
  // setting changes meanwhile.
  const bool tweened = *UIAnimation::UIAnimator::UseTweenAnimation;
  if (tweened)
    OpenPanel();
  else
    OpenPanelAsStatic();
  Qor::BackManager::RegisterBack([this, tweened] {
    if (tweened)
      ClosePanel();
    else
      ClosePanelAsStatic();
  });
}

void DailyRewardedGifts::OpenPanel() {
  // One flag covers opening and closing, so neither tween sequence can start while the other still
  // moves the same objects.
  if (isAnimating) return;
  isAnimating = true;
  Qor::BackManager::SetCanBack(false);
  if (UIRoot) UIRoot->SetActive(true);
  // From here the start state is set by hand, because the tweens only name their targets; without
  // it a reopened panel would begin from whatever the last close left.
  if (CloseBttn) CloseBttn->SetLocalScale({0, 0, 0});
  if (ScreenLabel) ScreenLabel->SetLocalScale({0, 0, 0});
  if (BackBack)
    BackBack->SetColor({BackBack->GetColor().r, BackBack->GetColor().g, BackBack->GetColor().b, 0});
  if (PanelBackground) {
    Engine::Color c = PanelBackground->GetColor();
    c.a = 0;
    PanelBackground->SetColor(c);
  }
  Engine::Tweens::Sequence s;
  for (size_t n = 0; n < UIItems.size(); ++n) {
    Engine::UI::CanvasGroup* holder = UIItems[n].Holder;
    if (!holder) continue;
    holder->GetSceneObject()->Rect().anchoredPosition = {-Width(holder), 0};
    holder->SetAlpha(0);
    // Each gift starts 0.2 after the one before. Gift 3 starts at 0.6, is in place at 1.0 and
    // fully opaque at 1.3.
    s.Insert(0.2f * static_cast<float>(n), AnchoredPosition(holder->GetSceneObject(), {0, 0}, 0.4f));
    s.Insert(0.2f * static_cast<float>(n), CanvasGroupAlpha(holder, 1, 0.7f));
  }
  if (BackBack) s.Insert(0, GraphicAlpha(BackBack, 1, 0.2f));
  if (PanelBackground) s.Insert(0, GraphicAlpha(PanelBackground, 1, 0.4f));
  if (CloseBttn) s.Insert(0.1f, LocalScale(CloseBttn, 1.0f, 0.15f));
  if (ScreenLabel) s.Insert(0.1f, LocalScale(ScreenLabel, 1.0f, 0.15f));
  // Releases the two locks taken at the top; on the tweened path back stays blocked until this
  // runs.
  s.SetOnComplete([this] {
    isAnimating = false;
    Qor::BackManager::SetCanBack(true);
    Report("gift panel open");
  });
  Engine::Tweens::Of(GetWorld()).Play(std::move(s));
  Engine::EventStream::Emit(Engine::EventKind::Panel, "gift panel shown");
}

void DailyRewardedGifts::ClosePanel() {
  if (isAnimating) return;
  isAnimating = true;
  Qor::BackManager::SetCanBack(false);
  Engine::Tweens::Sequence s;
  const size_t n = UIItems.size();
  // Walks from the last gift but one down to gift 0: with four gifts k starts at 3 and the test
  // lowers it to 2 before the first pass. With fewer than two gifts the loop does not run.
  for (size_t k = n >= 2 ? n - 1 : 0; k-- > 0;) {
    Engine::UI::CanvasGroup* holder = UIItems[k].Holder;
    if (!holder) continue;
    const float i = static_cast<float>(k);
    // The slide is staggered by 0.1 and the fade by 0.2, so gift 2 slides from 0.2 to 0.4 and
    // fades from 0.4 to 0.8.
    s.Insert(0.1f * i, AnchoredPosition(holder->GetSceneObject(), {Width(holder), 0}, 0.2f));
    s.Insert(0.2f * i, CanvasGroupAlpha(holder, 0, 0.4f));
  }
  // The last gift fades in place without sliding; both ways of opening set its position again.
  if (n > 0 && UIItems[n - 1].Holder) s.Insert(0.35f, CanvasGroupAlpha(UIItems[n - 1].Holder, 0, 0.15f));
  if (CloseBttn) s.Insert(0.4f, LocalScale(CloseBttn, 0.0f, 0.1f));
  if (ScreenLabel) s.Insert(0.4f, LocalScale(ScreenLabel, 0.0f, 0.1f));
  if (BackBack) s.Insert(0.35f, GraphicAlpha(BackBack, 0, 0.35f));
  if (PanelBackground) s.Insert(0.2f, GraphicAlpha(PanelBackground, 0, 0.25f));
  // The root is switched off only here, since hiding it earlier would hide the closing animation
  // as well.
  s.SetOnComplete([this] {
    isAnimating = false;
    Qor::BackManager::SetCanBack(true);
    if (UIRoot) UIRoot->SetActive(false);
    Engine::EventStream::Emit(Engine::EventKind::Panel, "gift panel hidden");
  });
  Engine::Tweens::Of(GetWorld()).Play(std::move(s));
}

// Sets at once the end state that OpenPanel animates to. Positions and alphas are written for each
// holder, because an earlier close left them moved aside and transparent.
void DailyRewardedGifts::OpenPanelAsStatic() {
  if (UIRoot) UIRoot->SetActive(true);
  for (GiftUIItem& gift : UIItems) {
    if (!gift.Holder) continue;
    gift.Holder->GetSceneObject()->Rect().anchoredPosition = {0, 0};
    gift.Holder->SetAlpha(1);
  }
  for (Engine::UI::Image* image : {BackBack, PanelBackground})
    if (image) {
      Engine::Color c = image->GetColor();
      c.a = 1;
      image->SetColor(c);
    }
  if (CloseBttn) CloseBttn->SetLocalScale({1, 1, 1});
  if (ScreenLabel) ScreenLabel->SetLocalScale({1, 1, 1});
  isAnimating = false;
  Engine::EventStream::Emit(Engine::EventKind::Panel, "gift panel shown");
}

// Jumps to the end state of ClosePanel, with the same split: the last gift only turns transparent,
// the others are also moved aside by their width.
void DailyRewardedGifts::ClosePanelAsStatic() {
  const size_t n = UIItems.size();
  for (size_t k = n >= 2 ? n - 1 : 0; k-- > 0;) {
    if (Engine::UI::CanvasGroup* holder = UIItems[k].Holder) {
      holder->GetSceneObject()->Rect().anchoredPosition = {Width(holder), 0};
      holder->SetAlpha(0);
    }
  }
  if (n > 0 && UIItems[n - 1].Holder) UIItems[n - 1].Holder->SetAlpha(0);
  if (CloseBttn) CloseBttn->SetLocalScale({0, 0, 0});
  if (ScreenLabel) ScreenLabel->SetLocalScale({0, 0, 0});
  for (Engine::UI::Image* image : {BackBack, PanelBackground})
    if (image) {
      Engine::Color c = image->GetColor();
      c.a = 0;
      image->SetColor(c);
    }
  if (UIRoot) UIRoot->SetActive(false);
  Engine::EventStream::Emit(Engine::EventKind::Panel, "gift panel hidden");
}
