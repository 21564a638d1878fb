/*
 * Tweens the anchored Y of transRect to showFloat or HideFloat and leaves the end of the play to
 * PlayTo; the editor previews write the same values at once.
 */
#include "ui_animation/ui_anim_anchor_y.h"

#include "platform/tween/transform_tweens.h"

namespace UIAnimation {

void UIAnimAnchorY::ShowAnimation() {
  if (!transRect) return MissingTarget("transRect", ElementState::Shown);
  Engine::Tweens::TweenDef tween =
      Engine::Tweens::AnchoredPositionY(transRect.Get(), showFloat, showDuration);
  PlayTo(std::move(ShowOptions(tween)), ElementState::Shown, "transRect");
}

void UIAnimAnchorY::HideAnimation() {
  if (!transRect) return MissingTarget("transRect", ElementState::Hidden);
  Engine::Tweens::TweenDef tween =
      Engine::Tweens::AnchoredPositionY(transRect.Get(), HideFloat, HideDuration);
  PlayTo(std::move(HideOptions(tween)), ElementState::Hidden, "transRect");
}

void UIAnimAnchorY::ShowInEditor() {
  // Only y is assigned, so a preview keeps X just as the tween does.
  if (transRect) transRect->Rect().anchoredPosition.y = showFloat;
}

void UIAnimAnchorY::HideInEditor() {
  if (transRect) transRect->Rect().anchoredPosition.y = HideFloat;
}

void UIAnimAnchorY::RemapReferences(const ReferenceMap& map) {
  UITweenAnimBase::RemapReferences(map);
  // transRect is declared in this class, so the base call cannot reach it.
  map.Remap(transRect);
}

}  // namespace UIAnimation
