/*
 * Each play builds an alpha tween for the image and passes it to PlayTo with the state to end in,
 * while the editor previews set the alpha directly.
 */
#include "ui_animation/ui_anim_image_fade.h"

#include "platform/tween/widget_tweens.h"
#include "platform/ui/image.h"

namespace UIAnimation {

void UIAnimImageFade::ShowAnimation() {
  // The string repeats the field's name here and in PlayTo, so a renamed field needs both changed.
  if (!image) return MissingTarget("image", ElementState::Shown);
  Engine::Tweens::TweenDef tween = Engine::Tweens::GraphicAlpha(image.Get(), showFloat, showDuration);
  PlayTo(std::move(ShowOptions(tween)), ElementState::Shown, "image");
}

void UIAnimImageFade::HideAnimation() {
  if (!image) return MissingTarget("image", ElementState::Hidden);
  Engine::Tweens::TweenDef tween = Engine::Tweens::GraphicAlpha(image.Get(), HideFloat, HideDuration);
  PlayTo(std::move(HideOptions(tween)), ElementState::Hidden, "image");
}

void UIAnimImageFade::ShowInEditor() {
  if (image) image->SetAlpha(showFloat);
}

void UIAnimImageFade::HideInEditor() {
  if (image) image->SetAlpha(HideFloat);
}

void UIAnimImageFade::RemapReferences(const ReferenceMap& map) {
  UITweenAnimBase::RemapReferences(map);
  map.Remap(image);
}

}  // namespace UIAnimation
