/*
 * Passes two argument-free calls on to a panel's UIAnimator; while the handle is empty, either
 * call does nothing.
 */
#include "ui_animation/ui_animator_tester.h"

#include "ui_animation/ui_animator.h"

namespace UIAnimation {

void UIAnimatorTester::PlayAnimator() {
  if (uiAnimator) uiAnimator->StartAnimation();
}

void UIAnimatorTester::HideAnimator() {
  if (uiAnimator) uiAnimator->HideAnimation();
}

void UIAnimatorTester::RemapReferences(const ReferenceMap& map) {
  map.Remap(uiAnimator);
}

}  // namespace UIAnimation
