/*
 * A show plays a configured shake and stores its id in loopID; a hide kills by id and finishes the
 * element in the same call.
 */
#include "ui_animation/ui_anim_shake_loop.h"

#include "platform/tween/scheduler.h"
#include "platform/tween/transform_tweens.h"

namespace UIAnimation {

void UIAnimShakeLoop::ShowAnimation() {
  // The state is Hidden even for a show, matching the state a completed shake ends in.
  if (!transLocal) return MissingTarget("transLocal", ElementState::Hidden);
  Engine::Tweens::TweenDef tween = Engine::Tweens::ShakePosition(
      transLocal.Get(), shakeDuration, shakeStringth, vibrato, randomness, /*fadeOut=*/true);
  tween.SetId(tweenID)
      .SetEase(animCurve)
      .SetDelay(showDelay)
      .SetAutoKill(true)
      .SetLoops(loopCount, loopType)
      .SetOnComplete(FinishWith(ElementState::Hidden));
  loopID = tweenID;
  Engine::Tweens::Of(GetWorld()).Play(std::move(tween));
}

void UIAnimShakeLoop::HideAnimation() {
  Engine::Tweens::Scheduler& tweens = Engine::Tweens::Of(GetWorld());
  tweens.KillById(tweenID);
  if (loopID != tweenID) tweens.KillById(loopID);
  // A killed shake does not complete, so its FinishWith callback never runs and the element has to
  // be finished here.
  Finish(ElementState::Hidden);
  GetSceneObject()->SetRotation(Engine::Quat(1, 0, 0, 0));
}

void UIAnimShakeLoop::RemapReferences(const ReferenceMap& map) {
  UITweenAnimBase::RemapReferences(map);
  map.Remap(transLocal);
}

}  // namespace UIAnimation
