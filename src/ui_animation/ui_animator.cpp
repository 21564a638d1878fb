#include "ui_animation/ui_animator.h"

#include "app/back_manager.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "ui_animation/ui_timeline.h"

#include <fmt/core.h>

namespace UIAnimation {

namespace {
// Between the last element finishing and the locks' release, so that a tap that
// ended the animation cannot also press a control that has just come alive.
constexpr double kReleaseDelay = 0.1;  // seconds, game time
// A root of this name keeps its buttons' press transitions.
constexpr const char* kKeepsTransitions = "[Achievments]";
}  // namespace

void UIAnimator::OnStart() {
  Engine::SceneObject* root = rootElement.Get();
  if (!root) return;
  if (GetSceneObject()->IsChildOf(root))
    Engine::Log::Warning(fmt::format(
        "[UIAnimator] '{}': the root '{}' holds the animator, so a hide ends the animator's waits and leaves "
        "the panel locked; put the animator on an object that stays active.",
        GetSceneObject()->Path(), root->Name()));

  arrAllButtons.clear();
  for (Engine::UI::Button* b : root->GetComponentsInChildren<Engine::UI::Button>())
    arrAllButtons.emplace_back(b);
  canvaseGroup = root->GetComponent<Engine::UI::CanvasGroup>();
  if (!canvaseGroup) canvaseGroup = root->AddComponent<Engine::UI::CanvasGroup>();

  if (arrAllButtons.empty() || !removeClickTransition || root->Name() == kKeepsTransitions) return;
  for (const auto& b : arrAllButtons)
    if (b) b->SetTransition(Engine::UI::Transition::None);
}

void UIAnimator::StartAnimation() {
  Play(true);
}

void UIAnimator::HideAnimation() {
  Play(false);
}

void UIAnimator::Play(bool isStart) {
  const char* what = isStart ? "show" : "hide";
  if (preventBack) SetBackManager(false);
  if (preventInnerButtons) SetInnerButtons(false);
  if (isAnimating) {
    if (Timeline::Listening())
      Timeline::Panel(*this, fmt::format("{} requested while it moves: locks applied again", what));
    return;
  }
  if (isStart && rootElement) rootElement->SetActive(true);
  isAnimating = true;
  if (Timeline::Listening())
    Timeline::Panel(*this, fmt::format("{} starts: {} element{}{}{}", what, lstElementsAnimations.size(),
                                       lstElementsAnimations.size() == 1 ? "" : "s",
                                       preventBack ? ", back key locked" : "",
                                       preventInnerButtons ? ", buttons locked" : ""));
  // An element's play may end at once and run code that changes the list: by index.
  for (size_t i = 0; i < lstElementsAnimations.size(); ++i)
    if (UIElementAnimation* e = lstElementsAnimations[i].Get()) e->PlayAnimation();
  const uint32_t serial = ++sequences;
  if (!isStart) waitTillFinish = StartRoutine(WatiTillFinishAllAnimations(serial));
  runOnComplete = StartRoutine(RunOnComplete(isStart, serial));
}

// Both waits look at the end of each frame, from the end of the frame they start
// in: tweens end after the frame's routines have run, so a look at the end of the
// frame sees the last element finish in the frame it finishes.
Engine::Routine UIAnimator::WatiTillFinishAllAnimations(uint32_t serial) {
  do
    co_await Engine::Wait::EndOfFrame();
  while (!IsAllElementsFinished());
  if (rootElement) rootElement->SetActive(false);
  if (serial == sequences) waitTillFinish = {};
}

Engine::Routine UIAnimator::RunOnComplete(bool isStart, uint32_t serial) {
  do
    co_await Engine::Wait::EndOfFrame();
  while (!IsAllElementsFinished());
  isAnimating = false;
  Timeline::Panel(*this, isStart ? "elements shown" : "elements hidden");
  co_await Engine::Wait::Seconds(kReleaseDelay);
  if (preventBack) SetBackManager(true);
  if (preventInnerButtons) SetInnerButtons(true);
  if (Timeline::Listening())
    Timeline::Panel(*this, fmt::format("{} complete{}", isStart ? "show" : "hide",
                                       preventBack || preventInnerButtons ? "; locks released" : ""));
  // A sequence started during the last 0.1 s holds the handle now: keep it, so that
  // ForceHideRootAfterRespawn can still stop its wait. Cleared before the event,
  // whose listener may start the next sequence.
  if (serial == sequences) runOnComplete = {};
  (isStart ? OnStartComplete : OnHideComplete).Invoke();
}

bool UIAnimator::IsAllElementsFinished() const {
  for (const auto& handle : lstElementsAnimations)
    if (const UIElementAnimation* e = handle.Get(); e && !e->IsAnimationFinished()) return false;
  return true;
}

bool UIAnimator::AnyAnimationActive() const {
  using State = UIElementAnimation::AnimationState;
  for (const auto& handle : lstElementsAnimations)
    if (const UIElementAnimation* e = handle.Get())
      if (e->animState == State::Animating || e->animState == State::Reset) return true;
  return false;
}

void UIAnimator::EndAnimation() {
  for (size_t i = 0; i < lstElementsAnimations.size(); ++i)
    if (UIElementAnimation* e = lstElementsAnimations[i].Get()) e->EndAnimation();
}

void UIAnimator::ResetElements() {
  for (size_t i = 0; i < lstElementsAnimations.size(); ++i)
    if (UIElementAnimation* e = lstElementsAnimations[i].Get()) e->ResetElement();
}

void UIAnimator::ForceHideRootAfterRespawn() {
  Engine::SceneObject* root = rootElement.Get();
  if (root && !root->ActiveSelf()) return;
  isAnimating = false;
  EndAnimation();
  if (waitTillFinish) StopRoutine(waitTillFinish);
  if (runOnComplete) StopRoutine(runOnComplete);
  waitTillFinish = {};
  runOnComplete = {};
  if (root) root->SetActive(false);
  Timeline::Panel(*this, "forced hidden");
}

void UIAnimator::SetBackManager(bool canPerformBack) {
  Qor::BackManager::SetCanBack(canPerformBack);
}

void UIAnimator::SetInnerButtons(bool canPress) {
  if (canvaseGroup) canvaseGroup->SetInteractable(canPress);
}

void UIAnimator::ShowInEditor() {
  for (size_t i = 0; i < lstElementsAnimations.size(); ++i)
    if (UIElementAnimation* e = lstElementsAnimations[i].Get()) e->ShowInEditor();
  if (rootElement) rootElement->SetActive(true);
}

void UIAnimator::HideInEditor() {
  for (size_t i = 0; i < lstElementsAnimations.size(); ++i)
    if (UIElementAnimation* e = lstElementsAnimations[i].Get()) e->HideInEditor();
  if (rootElement) rootElement->SetActive(false);
}

void UIAnimator::RemapReferences(const ReferenceMap& map) {
  for (auto& e : lstElementsAnimations)
    map.Remap(e);
  map.Remap(rootElement);
  for (auto& b : arrAllButtons)
    map.Remap(b);
  map.Remap(canvaseGroup);
  waitTillFinish = {};
  runOnComplete = {};
}

}  // namespace UIAnimation
