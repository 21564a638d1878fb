/*
 * Both plays use ScaleTo, which sets its own completion callback instead of using PlayTo, so that
 * AfterShow or AfterHide can fire ahead of Finish. A show also starts a separate sequence as a
 * timer for the particle effect.
 */
#include "ui_animation/ui_anim_scale.h"

#include "platform/tween/scheduler.h"
#include "platform/tween/sequence.h"
#include "platform/tween/transform_tweens.h"

namespace UIAnimation {

void UIAnimScale::ShowAnimation() {
  ScaleTo(showVector, true);
  if (!particleEffect) return;  // PlayParticleEffect would do nothing
  Engine::Handle<UIAnimScale> self(this);
  // The sequence holds nothing but the callback, so the particles do not depend on the scale tween
  // ending: with particlesDelay 0.5 they play half a second after this call, even if the scaling
  // takes longer.
  Engine::Tweens::Sequence delayed;
  delayed.InsertCallback(particlesDelay, [self] {
    if (UIAnimScale* e = self.Get()) e->PlayParticleEffect();
  });
  delayed.SetTarget(this);
  Engine::Tweens::Of(GetWorld()).Play(std::move(delayed));
}

void UIAnimScale::HideAnimation() {
  ScaleTo(HideVector, false);
}

void UIAnimScale::ScaleTo(const Engine::Vec3& scale, bool show) {
  Engine::Tweens::TweenDef tween =
      Engine::Tweens::LocalScale(GetSceneObject(), scale, show ? showDuration : HideDuration);
  if (show)
    ShowOptions(tween, true);
  else
    HideOptions(tween, true);
  Engine::Handle<UIAnimScale> self(this);
  tween.SetOnComplete([self, show] {
    UIAnimScale* e = self.Get();
    if (!e) return;
    (show ? e->AfterShow : e->AfterHide).Invoke();
    if (self) e->Finish(show ? ElementState::Shown : ElementState::Hidden);  // a listener may destroy it
  });
  Engine::Tweens::Of(GetWorld()).Play(std::move(tween));
}

void UIAnimScale::ShowInEditor() {
  GetSceneObject()->SetLocalScale(showVector);
}

void UIAnimScale::HideInEditor() {
  GetSceneObject()->SetLocalScale(HideVector);
}

}  // namespace UIAnimation
