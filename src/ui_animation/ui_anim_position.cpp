/*
 * Each play builds a local position tween for transLocal and passes it to PlayTo with the state to
 * end in, while the editor previews set the position directly.
 */
#include "ui_animation/ui_anim_position.h"

#include "platform/tween/transform_tweens.h"

namespace UIAnimation {

void UIAnimPosition::ShowAnimation() {
  if (!transLocal) return MissingTarget("transLocal", ElementState::Shown);
  // The whole vector is the target, so an axis that should stay still needs the same value in
  // showVector and HideVector.
  Engine::Tweens::TweenDef tween = Engine::Tweens::LocalPosition(transLocal.Get(), showVector, showDuration);
  PlayTo(std::move(ShowOptions(tween)), ElementState::Shown, "transLocal");
}

void UIAnimPosition::HideAnimation() {
  if (!transLocal) return MissingTarget("transLocal", ElementState::Hidden);
  Engine::Tweens::TweenDef tween = Engine::Tweens::LocalPosition(transLocal.Get(), HideVector, HideDuration);
  PlayTo(std::move(HideOptions(tween)), ElementState::Hidden, "transLocal");
}

void UIAnimPosition::ShowInEditor() {
  if (transLocal) transLocal->SetLocalPosition(showVector);
}

void UIAnimPosition::HideInEditor() {
  if (transLocal) transLocal->SetLocalPosition(HideVector);
}

void UIAnimPosition::RemapReferences(const ReferenceMap& map) {
  UITweenAnimBase::RemapReferences(map);
  map.Remap(transLocal);
}

}  // namespace UIAnimation
