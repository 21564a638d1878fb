/*
 * Puts the shared show or hide values on a tween and hands it to the world's scheduler. PlayTo
 * ties the end of the play to the tween's completion, while a tween without a target goes through
 * MissingTarget and ends at once.
 */
#include "ui_animation/ui_tween_anim_base.h"

#include "core/type_name.h"
#include "platform/log/log.h"
#include "platform/tween/scheduler.h"

#include <fmt/core.h>

#include <typeinfo>

namespace UIAnimation {

using Engine::Tweens::TweenDef;

TweenDef& UITweenAnimBase::ShowOptions(TweenDef& tween, bool useCurve) const {
  if (useCurve && !showCurve.Empty())
    tween.SetEase(showCurve);
  else
    tween.SetEase(showEase);
  return tween.SetDelay(showDelay).SetLoops(loopCount, loopType).SetId(tweenID);
}

TweenDef& UITweenAnimBase::HideOptions(TweenDef& tween, bool useCurve) const {
  if (useCurve && !HideCurve.Empty())
    tween.SetEase(HideCurve);
  else
    tween.SetEase(HideEase);
  return tween.SetDelay(hideDelay).SetId(tweenID);
}

std::function<void()> UITweenAnimBase::FinishWith(ElementState state) {
  // The tween may outlive the element, so the completion captures a handle instead of this; Get()
  // is then null and Finish is skipped.
  Engine::Handle<UITweenAnimBase> self(this);
  return [self, state] {
    if (UITweenAnimBase* e = self.Get()) e->Finish(state);
  };
}

void UITweenAnimBase::PlayTo(TweenDef tween, ElementState state, const char* target) {
  if (!tween.Valid()) {
    MissingTarget(target, state);
    return;
  }
  tween.SetOnComplete(FinishWith(state));
  Engine::Tweens::Of(GetWorld()).Play(std::move(tween));
}

void UITweenAnimBase::MissingTarget(const char* field, ElementState state) {
  // The path falls back to an empty string, so the error is still logged when there is no scene
  // object.
  Engine::Log::Error(fmt::format("[{}] '{}': {} is not set; the element rests {} without moving.",
                                 Qor::Common::PlainTypeName(typeid(*this)),
                                 GetSceneObject() ? GetSceneObject()->Path() : std::string(), field,
                                 state == ElementState::Shown ? "shown" : "hidden"));
  Finish(state);
}

}  // namespace UIAnimation
