#pragma once
// UITweenAnimBase: the show / hide parameter block shared by the tween-driven
// effects. Every value is zero or empty until the scene sets it. Loops apply to
// show tweens only: no hide tween of the family loops.
#include "platform/math/math.h"
#include "platform/tween/curve.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"
#include "ui_animation/ui_element_animation.h"

#include <cstdint>

namespace UIAnimation {

class UITweenAnimBase : public UIElementAnimation {
 public:
  float showDuration = 0;  // seconds
  Engine::Tweens::Ease showEase = Engine::Tweens::Ease::Unset;
  // Used instead of showEase by the effects that honour curves, when it has a key.
  Engine::Tweens::Curve showCurve;
  float showDelay = 0;  // seconds
  float HideDuration = 0;
  Engine::Tweens::Ease HideEase = Engine::Tweens::Ease::Unset;
  Engine::Tweens::Curve HideCurve;
  float hideDelay = 0;
  int32_t loopCount = 0;  // of show tweens; -1 loops endlessly, 0 plays once
  Engine::Tweens::LoopType loopType = Engine::Tweens::LoopType::Restart;
  float showFloat = 0;  // scalar targets: alpha, fill amount, effect factor, Y position
  float HideFloat = 0;
  Engine::Vec3 showVector{0, 0, 0};  // vector targets: position, anchored position, scale, rotation
  Engine::Vec3 HideVector{0, 0, 0};

 protected:
  UITweenAnimBase() = default;
  UITweenAnimBase(const UITweenAnimBase&) = default;

  // The show options (ease, delay, loops, the element's id) on `tween`; with
  // useCurve, showCurve replaces the ease when it has a key.
  Engine::Tweens::TweenDef& ShowOptions(Engine::Tweens::TweenDef& tween, bool useCurve = false) const;
  // The hide options: ease, delay, id; never loops.
  Engine::Tweens::TweenDef& HideOptions(Engine::Tweens::TweenDef& tween, bool useCurve = false) const;
  // A completion that ends the play in `state`, and does nothing once this
  // element is gone.
  std::function<void()> FinishWith(ElementState state);
  // Plays `tween` with the completion of FinishWith(state). A tween the scheduler
  // refuses (its target missing) ends the play at once, with an error naming the
  // element, so that its panel is not left waiting for a tween that never runs.
  void PlayTo(Engine::Tweens::TweenDef tween, ElementState state, const char* target);
  // An error line naming this element and the unset field; the play ends in `state`.
  void MissingTarget(const char* field, ElementState state);
};

}  // namespace UIAnimation
