/*
 * Scales a node down on press and back on release, driven by pointer events when the object has a
 * button. Both directions share isPressDown, which is set at the press and cleared when the
 * release tween completes.
 */
#include "ui_animation/ui_press_effect.h"

#include "platform/tween/scheduler.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_trigger.h"
#include "ui_animation/ui_press_ids.h"

namespace UIAnimation {

namespace {
constexpr float kPressTime = 0.05f;  // seconds, each way
}  // namespace

void UIPressEffect::OnCreate() {
  transLocal = GetSceneObject();
  btnLocal = GetComponent<Engine::UI::Button>();
  pressDownID = DrawPressId();
  pressUpID = DrawPressId();
  // The node and the tween ids are set before this return, since without a button the two
  // operations can still be called from elsewhere.
  if (!btnLocal) return;
  trigger = GetSceneObject()->AddComponent<Engine::UI::PointerTrigger>();
  Engine::Handle<UIPressEffect> self(this);
  trigger->AddEntry(Engine::UI::PointerEventType::Down, [self] {
    if (self) self->PlayPressDownAniamtion();
  });
  trigger->AddEntry(Engine::UI::PointerEventType::Up, [self] {
    if (self) self->PlayPressUpAniamtion();
  });
}

void UIPressEffect::OnEnable() {
  if (!transLocal) transLocal = GetSceneObject();
  // Puts back the resting scale, so a node disabled while shrunk does not reappear small.
  transLocal->SetLocalScale(originalScale);
}

void UIPressEffect::PlayPressDownAniamtion() {
  if (isPressDown || !transLocal) return;
  isPressDown = true;
  Engine::Tweens::Scheduler& tweens = Engine::Tweens::Of(GetWorld());
  tweens.KillById(pressUpID);
  // The target comes from originalScale, not the current scale, so repeated presses do not add up:
  // 1 * 0.97 gives 0.97 each time.
  tweens.Play(Engine::Tweens::LocalScale(transLocal.Get(), originalScale * pressScale, kPressTime)
                  .SetId(pressDownID));
}

void UIPressEffect::PlayPressUpAniamtion() {
  if (!isPressDown || !transLocal) return;
  Engine::Tweens::Scheduler& tweens = Engine::Tweens::Of(GetWorld());
  tweens.KillById(pressDownID);
  Engine::Handle<UIPressEffect> self(this);
  tweens.Play(Engine::Tweens::LocalScale(transLocal.Get(), originalScale, kPressTime)
                  .SetId(pressUpID)
                  .SetOnComplete([self] {
                    if (self) self->isPressDown = false;
                  }));
}

void UIPressEffect::RemapReferences(const ReferenceMap& map) {
  map.Remap(btnLocal);
  map.Remap(transLocal);
  map.Remap(trigger);
}

}  // namespace UIAnimation
