/*
 * Each play starts a factor tween on the effect and, with canFade and an image present, an alpha
 * tween beside it. Only the factor tween ends the play. A hide finishes through its own callback,
 * because the image has to be switched off first.
 */
#include "ui_animation/ui_anim_transition.h"

#include "platform/tween/scheduler.h"
#include "platform/tween/widget_tweens.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/transition_effect.h"

namespace UIAnimation {

void UIAnimTransition::ShowAnimation() {
  if (rawImage) {
    // Done before the tweens start, so the image catches touches during the whole show and not
    // just at its end.
    rawImage->SetEnabled(true);
    rawImage->SetRaycastTarget(true);
  }
  if (!transitionEffect) return MissingTarget("transitionEffect", ElementState::Shown);
  Engine::Tweens::Scheduler& tweens = Engine::Tweens::Of(GetWorld());
  if (canFade && rawImage) {
    Engine::Tweens::TweenDef fade = Engine::Tweens::GraphicAlpha(rawImage.Get(), showFloat, showDuration);
    // The fade gets no completion callback here, so the element does not finish twice.
    tweens.Play(std::move(ShowOptions(fade)));
  }
  Engine::Tweens::TweenDef factor =
      Engine::Tweens::EffectFactor(transitionEffect.Get(), showFloat, showDuration);
  PlayTo(std::move(ShowOptions(factor)), ElementState::Shown, "transitionEffect");
}

void UIAnimTransition::HideAnimation() {
  if (!transitionEffect) return MissingTarget("transitionEffect", ElementState::Hidden);
  Engine::Tweens::Scheduler& tweens = Engine::Tweens::Of(GetWorld());
  if (canFade && rawImage) {
    Engine::Tweens::TweenDef fade = Engine::Tweens::GraphicAlpha(rawImage.Get(), HideFloat, HideDuration);
    tweens.Play(std::move(HideOptions(fade)));
  }
  Engine::Tweens::TweenDef factor =
      Engine::Tweens::EffectFactor(transitionEffect.Get(), HideFloat, HideDuration);
  HideOptions(factor);
  Engine::Handle<UIAnimTransition> self(this);
  factor.SetOnComplete([self] {
    UIAnimTransition* e = self.Get();
    if (!e) return;
    // Checked again because the hide also runs without an image, and the image may be destroyed
    // while the tween plays.
    if (e->rawImage) {
      e->rawImage->SetEnabled(false);
      e->rawImage->SetRaycastTarget(false);
    }
    e->Finish(ElementState::Hidden);
  });
  tweens.Play(std::move(factor));
}

void UIAnimTransition::RemapReferences(const ReferenceMap& map) {
  UITweenAnimBase::RemapReferences(map);
  map.Remap(transitionEffect);
  map.Remap(rawImage);
}

}  // namespace UIAnimation
