/*
 * Stops the race and offers two ways on: a rewarded ad to continue, or a restart. Show keeps the
 * continue action, stops time and audio and starts the delayed fade of the restart button.
 * ContinueGameADS runs the kept action once the reward is earned, while RestartGameNoADS reports
 * the end of the game. Both end in Close, which starts time and audio again, so a Show holds the
 * race until one of them gets there.
 */
#include "ads/rewarded_ad_popup.h"

#include "ads/ads_helper.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/event_kinds.h"
#include "platform/engine/event_stream.h"
#include "platform/tween/scheduler.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"

namespace {
constexpr float kRestartDelay = 2.0f;  // unscaled seconds before the restart button fades in
constexpr float kRestartFade = 0.5f;
}  // namespace

void RewardedAdPopup::OnCreate() {
  Instancer<RewardedAdPopup>::OnCreate();
  using Listener = Engine::Event<>::Listener;
  if (ContinueGameButton)
    ContinueGameButton->onClick.AddListener(Listener::Bind(this, &RewardedAdPopup::ContinueGameADS));
  if (RestartGameButton) {
    RestartGameButton->onClick.AddListener(Listener::Bind(this, &RewardedAdPopup::RestartGameNoADS));
    restartButtonGroup = RestartGameButton->GetComponent<Engine::UI::CanvasGroup>();
  }
  if (Content) Content->SetActive(false);
}

void RewardedAdPopup::RemapReferences(const ReferenceMap& map) {
  map.Remap(ContinueGameButton);
  map.Remap(RestartGameButton);
  map.Remap(Content);
}

void RewardedAdPopup::Show(const Qor::VoidCallback& continueAction) {
  callback = continueAction;
  GetWorld().time.timeScale = 0;
  Engine::Audio::AudioSystem::Of(GetWorld()).SetPaused(true);
  if (Content) Content->SetActive(true);
  Engine::EventStream::Emit(Engine::EventKind::Panel, "continue offer shown; the race is frozen");
  // Off until the fade has completed, not just until the button becomes visible.
  if (RestartGameButton) RestartGameButton->SetInteractable(false);
  Engine::UI::CanvasGroup* group = restartButtonGroup.Get();
  if (!group) return;
  auto& tweens = Engine::Tweens::Of(GetWorld());
  // A fade left over from an earlier Show would complete sooner and enable the button before this
  // one's delay is over.
  tweens.KillByTarget(group);
  group->SetAlpha(0.0f);
  Engine::Handle<Engine::UI::CanvasGroup> g(group);
  Engine::Handle<Engine::UI::Button> restart = RestartGameButton;
  tweens.Play(Engine::Tweens::To([g] { return g ? g->Alpha() : 0.0f; },
                                 [g](float a) {
                                   if (g) g->SetAlpha(a);
                                 },
                                 1.0f, kRestartFade)
                  .SetDelay(kRestartDelay)
                  .SetUnscaledTime(true)
                  .SetTarget(group)
                  .SetOnComplete([restart] {
                    if (restart) restart->SetInteractable(true);
                  }));
}

// Only the earned reward continues the race. Until it comes the dialog stays open and time stands
// still, so the player can ask for the ad again or restart.
void RewardedAdPopup::ContinueGameADS() {
  Engine::Handle<RewardedAdPopup> self(this);
  Qor::VoidCallback onEarnedReward;
  onEarnedReward += [self] {
    RewardedAdPopup* popup = self.Get();
    if (!popup) return;  // the race scene went while the ad was on screen
    // Runs before Close, so the continue action does its work while time still stands at 0 and the
    // audio is paused.
    if (popup->callback) popup->callback();
    popup->Close();
  };
  Tolven::Ads::AdsHelper::ShowRewarded("rewarded", "game_continue", onEarnedReward, nullptr);
}

void RewardedAdPopup::RestartGameNoADS() {
  // Closed first, so that OnEndGame starts with time running and the audio on.
  Close();
  if (OnEndGame) OnEndGame();
}

void RewardedAdPopup::Close() {
  // Set to 1 whatever the scale was before Show, which does not keep the old value.
  GetWorld().time.timeScale = 1;
  if (Content) Content->SetActive(false);
  Engine::Audio::AudioSystem::Of(GetWorld()).SetPaused(false);
  Engine::EventStream::Emit(Engine::EventKind::Panel, "continue offer closed");
}
