/*
 * Draws the state of the DailyRewards instance and passes the player's clicks on to it, keeping no
 * reward state of its own. Buttons lead to Open, Close, Claim and Retry, while the instance's
 * events lead to Refresh and Claimed. On a claim, ClaimReward stores the progress and raises the
 * event that makes Claimed credit the cash, and Claim then redraws.
 */
#include "rewards/daily_rewards_screen.h"

#include "platform/engine/event_stream.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "rewards/currency.h"
#include "rewards/daily_rewards.h"

#include <fmt/core.h>

using Qor::RewardingSystem::DailyReward;
using Qor::RewardingSystem::DailyRewards;
using Qor::RewardingSystem::RewardType;

void DailyRewardsScreen::OnCreate() {
  if (UIRoot) UIRoot->SetActive(false);
  if (OpenBttn)
    OpenBttn->onClick.AddListener(Engine::Event<>::Listener::Bind(this, &DailyRewardsScreen::Open));
  if (CloseBttn)
    CloseBttn->onClick.AddListener(Engine::Event<>::Listener::Bind(this, &DailyRewardsScreen::Close));
  if (ClaimBttn)
    ClaimBttn->onClick.AddListener(Engine::Event<>::Listener::Bind(this, &DailyRewardsScreen::Claim));
  if (RetryBttn)
    RetryBttn->onClick.AddListener(Engine::Event<>::Listener::Bind(this, &DailyRewardsScreen::Retry));
  DailyRewards* rewards = DailyRewards::Instance();
  rewards->OnRewardClaimed.AddListener(
      Qor::RewardingSystem::RewardClaimedEvent::Listener::Bind(this, &DailyRewardsScreen::Claimed));
  rewards->OnInitialized.AddListener(Engine::Event<>::Listener::Bind(this, &DailyRewardsScreen::Refresh));
  rewards->OnFailedToInitialize.AddListener(
      Engine::Event<>::Listener::Bind(this, &DailyRewardsScreen::Refresh));
}

void DailyRewardsScreen::OnDestroy() {
  if (!DailyRewards::HasInstance()) return;
  DailyRewards* rewards = DailyRewards::Instance();
  // The listeners are bound anew and must name the same object and methods as in OnCreate to be
  // found. One left behind would be called on a destroyed screen.
  rewards->OnRewardClaimed.RemoveListener(
      Qor::RewardingSystem::RewardClaimedEvent::Listener::Bind(this, &DailyRewardsScreen::Claimed));
  rewards->OnInitialized.RemoveListener(Engine::Event<>::Listener::Bind(this, &DailyRewardsScreen::Refresh));
  rewards->OnFailedToInitialize.RemoveListener(
      Engine::Event<>::Listener::Bind(this, &DailyRewardsScreen::Refresh));
}

void DailyRewardsScreen::Open() {
  // Activated before Refresh, which writes its timeline line only while the root is active.
  if (UIRoot) UIRoot->SetActive(true);
  // The day may have turned since the last look.
  DailyRewards::Instance()->CheckRewards();
  Refresh();
  Engine::EventStream::Emit(Engine::EventKind::Panel, "daily reward screen shown");
}

void DailyRewardsScreen::Close() {
  if (UIRoot) UIRoot->SetActive(false);
  Engine::EventStream::Emit(Engine::EventKind::Panel, "daily reward screen hidden");
}

void DailyRewardsScreen::Refresh() {
  DailyRewards* rewards = DailyRewards::Instance();
  const bool ready = rewards->IsInitialized() && rewards->IsAvailable();
  const bool claimable = ready && rewards->AvailableRewards() > 0;
  // Null when nothing can be claimed, which empties the day label.
  const DailyReward* next = rewards->NextReward();
  if (DayLabel) DayLabel->SetText(next ? next->Name : "");
  std::string status = !ready      ? "Daily rewards are not available now"
                       : claimable ? "Ready to claim"
                                   : "Come back tomorrow";
  if (StatusLabel) StatusLabel->SetText(status);
  if (ClaimBttn) ClaimBttn->SetInteractable(claimable);
  // Also visible while a start is still running; a click then does no harm, because InitRoutine
  // leaves at once when another run is under way.
  if (RetryBttn) RetryBttn->GetSceneObject()->SetActive(!ready);
  if (UIRoot && UIRoot->ActiveSelf())
    Engine::EventStream::Emit(
        Engine::EventKind::Reward,
        std::string_view(fmt::format("screen: {}{}", status, next && claimable ? ": " + next->Name : "")));
}

void DailyRewardsScreen::Claim() {
  DailyRewards::Instance()->ClaimReward();
  Refresh();
}

void DailyRewardsScreen::Retry() {
  // No Refresh here: Init only starts a routine, and its outcome arrives through OnInitialized or
  // OnFailedToInitialize.
  DailyRewards::Instance()->Init();
}

void DailyRewardsScreen::Claimed(const DailyReward& reward) {
  Engine::KeyValueStore& store = GetWorld().Store();
  // A day may hold several grants, and each cash grant is credited and reported by itself.
  for (const auto& grant : reward.Rewards) {
    if (grant.Type != RewardType::Cash) continue;
    const int32_t balance = Qor::RewardingSystem::AddCash(store, grant.Amount);
    Engine::EventStream::Emit(Engine::EventKind::Reward,
                              std::string_view(fmt::format("cash +{}: balance {}", grant.Amount, balance)));
  }
}
