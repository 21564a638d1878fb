#pragma once
// UIElementAnimation: one UI element's way into view and out of it. Drivers (a
// panel's UIAnimator, the auto-play and toggle drivers) call PlayAnimation only;
// it toggles: an element resting hidden shows, one resting shown hides. The
// concrete effects override ShowAnimation / HideAnimation and report the end of a
// play through Finish(), which sets both states.
//
//   animState   Idle -> Animating (PlayAnimation) -> Finished (the play ended, or
//               EndAnimation forced it); ResetElement gives Reset, which a panel
//               counts as still moving.
//   elemState   where the element rests; it changes only when a play ends.
//
// Every element starts out Hidden, so its first play is a show. Main thread only.
#include "platform/engine/component.h"

#include <cstdint>

namespace Engine::UI {
class ParticleSystem;
}

namespace UIAnimation {

class UIElementAnimation : public Engine::Component {
 public:
  enum class AnimationState : int32_t { Idle = 0, Animating = 1, Finished = 2, Reset = 3 };
  enum class ElementState : int32_t { Shown = 0, Hidden = 1 };

  // Fired by some elements when shown (PlayParticleEffect); may be absent.
  Engine::Handle<Engine::UI::ParticleSystem> particleEffect;
  AnimationState animState = AnimationState::Idle;
  ElementState elemState = ElementState::Hidden;
  // The id of the element's tween, so a looping one can be stopped; drawn again
  // on every play from [123456, 654321).
  int32_t tweenID = 0;

  // Marks the element Animating, draws a new tweenID, then shows a hidden element
  // or hides a shown one.
  virtual void PlayAnimation();
  virtual void ShowAnimation() {}
  virtual void HideAnimation() {}
  // The show / hide pose at once, states untouched (a panel's instant preview).
  virtual void ShowInEditor() {}
  virtual void HideInEditor() {}
  virtual void EndAnimation() { animState = AnimationState::Finished; }
  virtual void ResetElement() { animState = AnimationState::Reset; }

  bool IsAnimationFinished() const { return animState == AnimationState::Finished; }
  void SetStateManual(AnimationState state) { animState = state; }
  AnimationState GetAnimationState() const { return animState; }
  void SetAnimationState(AnimationState state) { animState = state; }
  void SetElementState(ElementState state) { elemState = state; }
  void PlayParticleEffect();
  void StopParticle();

 protected:
  UIElementAnimation() = default;
  UIElementAnimation(const UIElementAnimation&) = default;
  void RemapReferences(const ReferenceMap& map) override;

  // The end of a play: Finished, resting in `state`; on the timeline.
  void Finish(ElementState state);
};

const char* AnimationStateName(UIElementAnimation::AnimationState state);

}  // namespace UIAnimation
