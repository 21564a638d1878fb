/*
 * Each play builds an alpha tween for the canvas group and passes it to PlayTo with the state to
 * end in, while the editor previews set the alpha directly.
 */
#include "ui_animation/ui_anim_canvas_fade.h"

#include "platform/tween/widget_tweens.h"
#include "platform/ui/canvas_group.h"

namespace UIAnimation {

void UIAnimCanvasFade::ShowAnimation() {
  if (!canvGroup) return MissingTarget("canvGroup", ElementState::Shown);
  Engine::Tweens::TweenDef tween = Engine::Tweens::CanvasGroupAlpha(canvGroup.Get(), showFloat, showDuration);
  // ShowOptions changes the tween in place and returns it, so the move hands over the local tween
  // itself, which must not be used afterwards.
  PlayTo(std::move(ShowOptions(tween)), ElementState::Shown, "canvGroup");
}

void UIAnimCanvasFade::HideAnimation() {
  if (!canvGroup) return MissingTarget("canvGroup", ElementState::Hidden);
  Engine::Tweens::TweenDef tween = Engine::Tweens::CanvasGroupAlpha(canvGroup.Get(), HideFloat, HideDuration);
  PlayTo(std::move(HideOptions(tween)), ElementState::Hidden, "canvGroup");
}

void UIAnimCanvasFade::ShowInEditor() {
  if (canvGroup) canvGroup->SetAlpha(showFloat);
}

void UIAnimCanvasFade::HideInEditor() {
  if (canvGroup) canvGroup->SetAlpha(HideFloat);
}

void UIAnimCanvasFade::RemapReferences(const ReferenceMap& map) {
  UITweenAnimBase::RemapReferences(map);
  map.Remap(canvGroup);
}

}  // namespace UIAnimation
