/*
 * Polls game time each frame and alternates two effects on a button. lastTimePlay holds the next
 * due time and playGold says whose turn it is; each slot sets both for the one after it.
 */
#include "ui_animation/ui_store_main_btn.h"

#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/ui/animation_controller.h"
#include "platform/ui/shine_effect.h"
#include "ui_animation/ui_timeline.h"

namespace UIAnimation {

namespace {
constexpr float kLeadIn = 3.0f;  // seconds after enabling
constexpr float kAfterShineMin = 5.0f, kAfterShineMax = 7.0f;
constexpr float kAfterCashMin = 5.0f, kAfterCashMax = 6.0f;
}  // namespace

const int UIStoreMainBtn::PlayEffect = Engine::UI::AnimationController::ParameterId("PlayEffect");

void UIStoreMainBtn::OnEnable() {
  lastTimePlay = static_cast<float>(GetWorld().time.time) + kLeadIn;
}

void UIStoreMainBtn::OnUpdate() {
  const float now = static_cast<float>(GetWorld().time.time);
  // Enabled at 10 s, the first slot falls on the first frame past 13 s. If that frame is at 13.02
  // and 6 is drawn, the next is due at 19.02.
  if (now <= lastTimePlay) return;
  if (playGold) {
    if (goldShiny) goldShiny->Play();
    playGold = false;
    lastTimePlay = now + Engine::Random::Range(kAfterShineMin, kAfterShineMax);
    Timeline::Animation(*this, "shines");
  } else {
    if (cashAnimation && cashAnimation->IsActiveAndEnabled()) {
      cashAnimation->SetTrigger(PlayEffect);
      Timeline::Animation(*this, "plays its cash animation");
    }
    // Runs even when no animation could play, so the turn still passes to the shine.
    lastTimePlay = now + Engine::Random::Range(kAfterCashMin, kAfterCashMax);
    playGold = true;
  }
}

void UIStoreMainBtn::RemapReferences(const ReferenceMap& map) {
  map.Remap(cashAnimation);
  map.Remap(goldShiny);
}

}  // namespace UIAnimation
