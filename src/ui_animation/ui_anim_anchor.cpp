/*
 * Both plays go through MoveTo, which either sets the anchored position at once or builds a tween
 * towards the pose. A show hands its tween to PlayTo. A hide installs its own completion callback
 * and gives the tween to the scheduler directly, because the rectangle may have to be deactivated
 * before Finish is called.
 */
#include "ui_animation/ui_anim_anchor.h"

#include "platform/tween/scheduler.h"
#include "platform/tween/transform_tweens.h"
#include "ui_animation/ui_animator.h"

namespace UIAnimation {

namespace {
Engine::Vec2 XY(const Engine::Vec3& v) {
  return {v.x, v.y};
}
}  // namespace

void UIAnimAnchor::ShowAnimation() {
  MoveTo(XY(showVector), true);
}

void UIAnimAnchor::HideAnimation() {
  MoveTo(XY(HideVector), false);
}

void UIAnimAnchor::MoveTo(Engine::Vec2 pose, bool show) {
  const ElementState end = show ? ElementState::Shown : ElementState::Hidden;
  Engine::SceneObject* rect = transRect.Get();
  if (!rect) return MissingTarget("transRect", end);
  if (!*UIAnimator::UseTweenAnimation) {
    rect->Rect().anchoredPosition = pose;
    return Finish(end);
  }
  Engine::Tweens::TweenDef tween =
      Engine::Tweens::AnchoredPosition(rect, pose, show ? showDuration : HideDuration);
  if (show) return PlayTo(std::move(ShowOptions(tween)), end, "transRect");

  HideOptions(tween);
  // The element may be gone when the tween ends, so the callback holds a handle instead of this
  // and does nothing once the handle is empty.
  Engine::Handle<UIAnimAnchor> self(this);
  tween.SetOnComplete([self] {
    UIAnimAnchor* e = self.Get();
    if (!e) return;
    if (e->DisableRectOnHide && e->transRect) e->transRect->SetActive(false);
    e->Finish(ElementState::Hidden);
  });
  Engine::Tweens::Of(GetWorld()).Play(std::move(tween));
}

void UIAnimAnchor::ShowInEditor() {
  if (transRect) transRect->Rect().anchoredPosition = XY(showVector);
}

void UIAnimAnchor::HideInEditor() {
  if (transRect) transRect->Rect().anchoredPosition = XY(HideVector);
}

void UIAnimAnchor::RemapReferences(const ReferenceMap& map) {
  UITweenAnimBase::RemapReferences(map);
  map.Remap(transRect);
}

}  // namespace UIAnimation
