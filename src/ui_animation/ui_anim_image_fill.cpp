/*
 * Each play builds a fill tween for the image and passes it to PlayTo with the state to end in,
 * while the editor previews set the fill amount directly.
 */
#include "ui_animation/ui_anim_image_fill.h"

#include "platform/tween/widget_tweens.h"
#include "platform/ui/image.h"

namespace UIAnimation {

void UIAnimImageFill::ShowAnimation() {
  if (!image) return MissingTarget("image", ElementState::Shown);
  // Nothing is clamped here: showFloat is passed on exactly as it was set, as HideFloat is in the
  // hide.
  Engine::Tweens::TweenDef tween = Engine::Tweens::FillAmount(image.Get(), showFloat, showDuration);
  PlayTo(std::move(ShowOptions(tween)), ElementState::Shown, "image");
}

void UIAnimImageFill::HideAnimation() {
  if (!image) return MissingTarget("image", ElementState::Hidden);
  Engine::Tweens::TweenDef tween = Engine::Tweens::FillAmount(image.Get(), HideFloat, HideDuration);
  PlayTo(std::move(HideOptions(tween)), ElementState::Hidden, "image");
}

void UIAnimImageFill::ShowInEditor() {
  if (image) image->SetFillAmount(showFloat);
}

void UIAnimImageFill::HideInEditor() {
  if (image) image->SetFillAmount(HideFloat);
}

void UIAnimImageFill::RemapReferences(const ReferenceMap& map) {
  UITweenAnimBase::RemapReferences(map);
  map.Remap(image);
}

}  // namespace UIAnimation
