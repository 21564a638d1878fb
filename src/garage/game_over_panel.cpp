/*
 * Turns a finished race into cash and shows the sums. DisplayResults is a coroutine that takes a
 * one-time flag, waits, and hands the race to ShowResults, which fills the labels, adds the total
 * to the stored balance and then sets up the double-reward button. A click on that button goes
 * through DoubleReward to a rewarded advert, whose callback ends in DoubleRewardEarned. Both
 * payments use totalReward, so the second needs ShowResults to have run first, and each has its
 * own flag against paying twice.
 */
#include "garage/game_over_panel.h"

#include "ads/ads_helper.h"
#include "ads/ads_manager.h"
#include "platform/engine/event_kinds.h"
#include "platform/engine/event_stream.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/racing/car_catalogue.h"
#include "platform/racing/car_controller.h"  // player_handler.h remaps a car it only declares
#include "platform/racing/player_handler.h"
#include "platform/text/number_format.h"
#include "platform/tween/scheduler.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/message_receiver.h"
#include "platform/ui/ui_context.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The garage menu reads and spends the balance under this same key, so the two constants must stay
// equal.
constexpr const char* kCashKey = "Currency";

// A label that is unset or already destroyed is skipped; the rest of the results are still shown
// and paid.
void Write(const Engine::Handle<Engine::UI::Label>& label, double value, int decimals) {
  if (label) label->SetText(Engine::Text::FormatFixed(value, decimals));
}

// A managed cast to int of a float, without the undefined behaviour C++ has for
// values beyond the int range (a damaged race or multiplier): those saturate, NaN is 0.
int32_t TruncateToInt(float value) {
  // NaN fails both range tests below, so without this line it would reach the cast.
  if (std::isnan(value)) return 0;
  // The bound is 2^31, which a float holds exactly. The largest int, 2147483647, has no float of
  // its own, hence >= against the next value up.
  if (value >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

// "Currency" + amount, staying inside the int range.
void Credit(Engine::KeyValueStore& store, int32_t amount) {
  // Summed in 64 bits so that the clamp sees the true value: 2147483000 plus 1000 gives
  // 2147484000, which is stored as 2147483647.
  const int64_t sum = static_cast<int64_t>(store.GetInt(kCashKey, 0)) + amount;
  const int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  store.SetInt(kCashKey, static_cast<int32_t>(sum < lo ? lo : sum > hi ? hi : sum));
}

bool RewardedLoaded() {
  const Tolven::Ads::RewardedAdUnit* unit =
      Tolven::Ads::AdsManager::GetRewarded(GameOverPanel::kRewardedUnit);
  return unit && unit->IsLoaded();
}

}  // namespace

void GameOverPanel::OnCreate() {
  if (DoubleRewardBttn)
    DoubleRewardBttn->onClick.AddListener(
        Engine::Event<>::Listener::Bind(this, &GameOverPanel::DoubleReward));
}

// A scene handle added to the header needs an entry here too, or it is not remapped with the
// others.
void GameOverPanel::RemapReferences(const ReferenceMap& map) {
  for (Engine::Handle<Engine::UI::Label>* label :
       {&totalScore, &subTotalMoney, &totalMoney, &totalDistance, &totalNearMiss, &totalOverspeed,
        &totalOppositeDirection, &totalDistanceMoney, &totalNearMissMoney, &totalOverspeedMoney,
        &totalOppositeDirectionMoney})
    map.Remap(*label);
  map.Remap(content);
  map.Remap(DoubleRewardBttn);
}

Engine::Routine GameOverPanel::DisplayResults(Engine::Racing::PlayerHandler* player) {
  // One race, one payment: a second game-over of the same race (or a second call)
  // must not pay the race again.
  if (resultsPaid) {
    Engine::Log::Warning("[GameOverPanel]::DisplayResults: The results of this race are shown already.",
                         this);
    co_return;
  }
  // Set before the wait, so that a second call during the delay is turned away as well. It stays
  // set if the race is gone afterwards, and that race then pays nothing.
  resultsPaid = true;
  // The raw pointer may dangle by the time the wait ends; the handle reads as empty once the
  // player is destroyed.
  Engine::Handle<Engine::Racing::PlayerHandler> race(player);
  // Real time: the race may have stopped the game's clock (time scale 0).
  co_await Engine::Wait::RealSeconds(kResultsDelay);
  if (!race) {
    Engine::Log::Warning("[GameOverPanel]::DisplayResults: The race went before its results were shown.",
                         this);
    co_return;
  }
  ShowResults(*race);
}

void GameOverPanel::ShowResults(const Engine::Racing::PlayerHandler& player) {
  if (content) content->SetActive(true);
  Engine::Log::Info("##DisplayResults", this);

  // the statistics
  Write(totalScore, std::floor(player.score), 0);
  Write(totalDistance, player.distance, 3);
  Write(totalNearMiss, player.nearMisses, 0);
  Write(totalOverspeed, player.highSpeedTotal, 1);
  Write(totalOppositeDirection, player.opposideDirectionTotal, 1);

  // their cash, each rounded down, in the single precision the race counts in
  const Engine::Racing::CashMultipliers& m = Engine::Racing::CarCatalogue::Instance().Multipliers;
  // Each part is floored by itself, so the parts on show add up to the total: 2.5 at a multiplier
  // of 3 is 7.5 and pays 7, and two such parts pay 14, not 15.
  const float distanceMoney = std::floor(player.distance * static_cast<float>(m.Distance));
  // The count is widened before the multiplication, so that a large count does not overflow 32
  // bits.
  const auto nearMissMoney = static_cast<float>(static_cast<int64_t>(player.nearMisses) * m.NearMiss);
  const float overspeedMoney = std::floor(player.highSpeedTotal * static_cast<float>(m.Overspeed));
  const float oppositeMoney =
      std::floor(player.opposideDirectionTotal * static_cast<float>(m.OppositeDirection));
  Write(totalDistanceMoney, distanceMoney, 0);
  Write(totalNearMissMoney, nearMissMoney, 0);
  Write(totalOverspeedMoney, overspeedMoney, 0);
  Write(totalOppositeDirectionMoney, oppositeMoney, 0);

  // the payment
  totalReward = TruncateToInt(distanceMoney + nearMissMoney + overspeedMoney + oppositeMoney);
  // Shows the truncated total, the same number that Credit is given, rather than the float sum.
  Write(totalMoney, totalReward, 0);
  Engine::KeyValueStore& store = GetWorld().Store();
  Credit(store, totalReward);
  // Read back instead of computed, because Credit may have clamped the sum.
  const int32_t balance = store.GetInt(kCashKey, 0);
  Engine::EventStream::Emit(
      Engine::EventKind::Results,
      Engine::EventFields{
          {"text", fmt::format("results: {} cash ({} + {} + {} + {}), \"Currency\" = {}", totalReward,
                               distanceMoney, nearMissMoney, overspeedMoney, oppositeMoney, balance)},
          {"event", "paid"},
          {"reward", totalReward},
          {"currency", balance}});

  ShowDoubleRewardButton();
  Engine::UI::BroadcastMessage(*GetSceneObject(), "Animate");
  Tolven::Ads::AdsHelper::ShowInterstitial(kInterstitialUnit, true, "none");
}

// The button grows in and then pulses, on real time like the results themselves.
void GameOverPanel::ShowDoubleRewardButton() {
  Engine::UI::Button* button = DoubleRewardBttn.Get();
  if (!button) return;
  button->SetInteractable(RewardedLoaded() && !doubleRewardPaid);
  // Without a loaded advert the button stays off and gets no tween, so it neither grows nor
  // pulses.
  if (!button->Interactable()) return;
  Engine::SceneObject* node = button->GetSceneObject();
  auto& tweens = Engine::Tweens::Of(GetWorld());
  // An earlier pulse loops endlessly and would go on writing the scale against the new tween.
  tweens.KillByTarget(node);
  node->SetLocalScale(Engine::Vec3(0, 0, 0));
  Engine::Handle<Engine::SceneObject> pulse(node);
  tweens.Play(
      Engine::Tweens::LocalScale(node, 1.0f, kButtonInDuration).SetUnscaledTime().SetOnComplete([pulse] {
        // The pulse waits for the grow-in to end because both write the node's scale. The node may
        // be gone by then, which is why the callback holds a handle.
        if (!pulse) return;
        Engine::Tweens::Of(pulse->GetWorld())
            .Play(Engine::Tweens::LocalScale(pulse.Get(), kButtonPulseScale, kButtonPulseDuration)
                      .SetLoops(Engine::Tweens::kEndlessLoops, Engine::Tweens::LoopType::Yoyo)
                      .SetUnscaledTime());
      }));
}

void GameOverPanel::DoubleReward() {
  Qor::VoidCallback onEarnedReward;
  // The advert can report back after the panel is destroyed; the handle turns that late call into
  // nothing.
  onEarnedReward += [self = Engine::Handle<GameOverPanel>(this)] {
    if (GameOverPanel* panel = self.Get()) panel->DoubleRewardEarned();
  };
  // Nothing is paid or switched off at the click. Both wait for the earned reward, so a click that
  // earns none leaves the button usable.
  Tolven::Ads::AdsHelper::ShowRewarded(kRewardedUnit, "game_over_double", onEarnedReward, nullptr);
}

void GameOverPanel::DoubleRewardEarned() {
  // The button turns off with the first reward; a reward that still arrives (a
  // second show requested before the first ad covered the screen) pays nothing.
  if (doubleRewardPaid) return;
  doubleRewardPaid = true;
  Engine::KeyValueStore& store = GetWorld().Store();
  // Pays the sum ShowResults left behind: a race worth 250 adds 250 with the results and 250 more
  // here.
  Credit(store, totalReward);
  const int32_t balance = store.GetInt(kCashKey, 0);
  Engine::EventStream::Emit(
      Engine::EventKind::Results,
      Engine::EventFields{
          {"text", fmt::format("double reward: {} cash more, \"Currency\" = {}", totalReward, balance)},
          {"event", "doubled"},
          {"reward", totalReward},
          {"currency", balance}});
  if (Engine::UI::Button* button = DoubleRewardBttn.Get()) {
    button->SetInteractable(false);
    auto& ui = Engine::UI::UiContext::Of(GetWorld());
    // The selection is dropped only if it rests on this button, which can no longer be pressed; a
    // selection elsewhere is left alone.
    if (ui.Selected() == button->GetSceneObject()) ui.SetSelected(nullptr);
  }
}
