/*
 * Flips a panel between shown and hidden by playing its elements together, then polls them until
 * the last one has finished. The run, the wait and the reset share isAnimating as a lock: it is
 * set before the elements play, and a run requested meanwhile is dropped.
 */
#include "ui_animation/ui_toggle_animator.h"

#include "platform/log/log.h"
#include "platform/ui/toggle.h"

namespace UIAnimation {

void UIToggleAnimator::ToggleAnimation() {
  Engine::Log::Info("ToggleAnimation");
  RunAnimation();
}

void UIToggleAnimator::RunAnimation() {
  if (isAnimating) return;
  // Switched on for both directions, so a hide is not cut off before it plays; the end of the wait
  // settles the final state.
  if (rootElement) rootElement->SetActive(true);
  isAnimating = true;
  isShown = !isShown;
  if (btnToggle) btnToggle->SetInteractable(false);
  for (size_t i = 0; i < lstElementsAnimations.size(); ++i)
    if (UIElementAnimation* e = lstElementsAnimations[i].Get()) e->PlayAnimation();
  if (GetSceneObject()->ActiveInHierarchy()) StartRoutine(WaitForFinish());
}

Engine::Routine UIToggleAnimator::WaitForFinish() {
  co_await Engine::Wait::Until([this] { return IsAllElementsFinished(); });
  isAnimating = false;
  if (btnToggle) btnToggle->SetInteractable(true);
  if (rootElement) rootElement->SetActive(isShown);
}

bool UIToggleAnimator::IsAllElementsFinished() {
  // An empty handle counts as finished.
  for (const auto& handle : lstElementsAnimations)
    if (const UIElementAnimation* e = handle.Get(); e && !e->IsAnimationFinished()) return false;
  isAnimating = false;
  return true;
}

void UIToggleAnimator::ResetToggleAnimation() {
  isAnimating = false;
  isShown = false;
  if (btnToggle) btnToggle->SetInteractable(true);
}

void UIToggleAnimator::RemapReferences(const ReferenceMap& map) {
  for (auto& e : lstElementsAnimations)
    map.Remap(e);
  map.Remap(rootElement);
  map.Remap(btnToggle);
}

}  // namespace UIAnimation
