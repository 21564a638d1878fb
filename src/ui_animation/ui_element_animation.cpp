/*
 * Holds the steps shared by the element effects: a play picks its direction from the resting
 * state, reports its start and hands over to the effect's override. The effect later calls Finish,
 * which stores the new resting state and reports the end.
 */
#include "ui_animation/ui_element_animation.h"

#include "platform/engine/random.h"
#include "platform/ui/particle_system.h"
#include "ui_animation/ui_timeline.h"

namespace UIAnimation {

namespace {
constexpr int kTweenIdMin = 123456;  // inclusive
constexpr int kTweenIdMax = 654321;  // exclusive
}  // namespace

void UIElementAnimation::PlayAnimation() {
  animState = AnimationState::Animating;
  tweenID = Engine::Random::Range(kTweenIdMin, kTweenIdMax);
  // Read before the effect runs, because an effect that finishes within the call changes
  // elemState. The start is reported first for the same reason, so it precedes the end.
  const bool show = elemState == ElementState::Hidden;
  Timeline::ElementStarts(*this, show);
  if (show)
    ShowAnimation();
  else
    HideAnimation();
}

void UIElementAnimation::Finish(ElementState state) {
  animState = AnimationState::Finished;
  elemState = state;
  Timeline::ElementEnds(*this, state == ElementState::Shown);
}

void UIElementAnimation::PlayParticleEffect() {
  if (particleEffect) particleEffect->Play();
}

void UIElementAnimation::StopParticle() {
  if (particleEffect) particleEffect->Stop();
}

void UIElementAnimation::RemapReferences(const ReferenceMap& map) {
  map.Remap(particleEffect);
}

const char* AnimationStateName(UIElementAnimation::AnimationState state) {
  switch (state) {
    case UIElementAnimation::AnimationState::Idle:
      return "Idle";
    case UIElementAnimation::AnimationState::Animating:
      return "Animating";
    case UIElementAnimation::AnimationState::Finished:
      return "Finished";
    case UIElementAnimation::AnimationState::Reset:
      return "Reset";
  }
  // Reached only by a value outside the enum, such as a cast 7.
  return "?";
}

}  // namespace UIAnimation
