/*
 * A show configures and plays its own tween and remembers the id in loopID; a hide kills by id and
 * finishes at once, with no tween of its own.
 */
#include "ui_animation/ui_anim_rotation_loop.h"

#include "platform/tween/scheduler.h"
#include "platform/tween/transform_tweens.h"

namespace UIAnimation {

void UIAnimRotationLoop::ShowAnimation() {
  // Read from the element's own node, although the tween turns transLocal, and read before the
  // target check, so even a show without transLocal updates what ResetElement restores.
  originalRotation = GetSceneObject()->Rotation();
  if (!transLocal) return MissingTarget("transLocal", ElementState::Hidden);
  Engine::Tweens::TweenDef tween =
      Engine::Tweens::Rotation(transLocal.Get(), showVector, showDuration, rotationMode);
  tween.SetId(tweenID)
      .SetEase(animCurve)
      .SetDelay(showDelay)
      .SetAutoKill(true)
      .SetLoops(loopCount, loopType)
      .SetOnComplete(FinishWith(ElementState::Hidden));
  loopID = tweenID;
  Engine::Tweens::Of(GetWorld()).Play(std::move(tween));
}

void UIAnimRotationLoop::HideAnimation() {
  Engine::Tweens::Scheduler& tweens = Engine::Tweens::Of(GetWorld());
  tweens.KillById(tweenID);
  // With loopID 7 from the show and tweenID 8 drawn for the hide, only this call reaches the loop.
  if (loopID != tweenID) tweens.KillById(loopID);
  Finish(ElementState::Hidden);
  GetSceneObject()->SetRotation(Engine::Quat(1, 0, 0, 0));
}

void UIAnimRotationLoop::ResetElement() {
  GetSceneObject()->SetRotation(originalRotation);
}

void UIAnimRotationLoop::RemapReferences(const ReferenceMap& map) {
  UITweenAnimBase::RemapReferences(map);
  map.Remap(transLocal);
}

}  // namespace UIAnimation
