/*
 * Replays a list of elements from a single routine, whose handle in corCurrent also serves as the
 * mark that the repeat was started.
 */
#include "ui_animation/ui_auto_play_animation.h"

namespace UIAnimation {

namespace {
constexpr double kLeadIn = 2.0;  // seconds before the first play
}  // namespace

void UIAutoPlayAnimation::PlayAnimation() {
  if (corCurrent) return;
  corCurrent = StartRoutine(Repeat());
}

void UIAutoPlayAnimation::StopAnimation() {
  if (corCurrent) StopRoutine(corCurrent);
  corCurrent = {};
  StopAnimations();
}

void UIAutoPlayAnimation::PlayAnimations() {
  for (size_t i = 0; i < lstElementsAnimations.size(); ++i)
    if (UIElementAnimation* e = lstElementsAnimations[i].Get()) e->PlayAnimation();
}

void UIAutoPlayAnimation::StopAnimations() {
  for (size_t i = 0; i < lstElementsAnimations.size(); ++i)
    if (UIElementAnimation* e = lstElementsAnimations[i].Get()) e->EndAnimation();
}

Engine::Routine UIAutoPlayAnimation::Repeat() {
  co_await Engine::Wait::Seconds(kLeadIn);
  // isLoop is read once per round: clearing it lets the current delay run out first. With
  // delayTime 3, plays come about 2, 5 and 8 s after the start.
  while (isLoop) {
    PlayAnimations();
    co_await Engine::Wait::Seconds(delayTime);
  }
}

void UIAutoPlayAnimation::RemapReferences(const ReferenceMap& map) {
  for (auto& e : lstElementsAnimations)
    map.Remap(e);
  // A handle left here would make PlayAnimation return without starting a routine.
  corCurrent = {};
}

}  // namespace UIAnimation
