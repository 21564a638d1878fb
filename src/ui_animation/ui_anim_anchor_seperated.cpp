/*
 * Works out a target per axis from the position the rectangle has when the play starts, then
 * tweens to it through PlayTo. The editor previews write the same poses directly. Here only
 * ShowAnimation captures originalAnchor, so a hide with useOriginalOnHide before the first show
 * goes to whatever the field holds.
 */
#include "ui_animation/ui_anim_anchor_seperated.h"

#include "platform/tween/transform_tweens.h"

#include <cmath>

namespace UIAnimation {

namespace {
// Below this squared length originalAnchor counts as not captured yet (UI units squared).
constexpr float kUncapturedSquared = 1e-10f;

// Only positive infinity means keep: with current at 40 it gives 40, while 0 or -25 are real
// targets and come back unchanged.
float AxisOr(float value, float current) {
  return std::isinf(value) && value > 0 ? current : value;
}
}  // namespace

Engine::Vec2 UIAnimAnchorSeperated::ShowPose(Engine::Vec2 current) const {
  return {AxisOr(AnchorXShow, current.x), AxisOr(AnchorYShow, current.y)};
}

Engine::Vec2 UIAnimAnchorSeperated::HidePose(Engine::Vec2 current) const {
  // This takes precedence on both axes; AnchorXHide and AnchorYHide are then not read.
  if (useOriginalOnHide) return originalAnchor;
  return {AxisOr(AnchorXHide, current.x), AxisOr(AnchorYHide, current.y)};
}

void UIAnimAnchorSeperated::ShowAnimation() {
  Engine::SceneObject* rect = transRect.Get();
  if (!rect) return MissingTarget("transRect", ElementState::Shown);
  const Engine::Vec2 current = rect->Rect().anchoredPosition;
  // (0, 0) gives 0 and is captured; (3, 4) gives 25 and is kept, so a later show starting from the
  // hide pose does not overwrite it.
  if (originalAnchor.x * originalAnchor.x + originalAnchor.y * originalAnchor.y < kUncapturedSquared)
    originalAnchor = current;
  Engine::Tweens::TweenDef tween = Engine::Tweens::AnchoredPosition(rect, ShowPose(current), showDuration);
  PlayTo(std::move(ShowOptions(tween)), ElementState::Shown, "transRect");
}

void UIAnimAnchorSeperated::HideAnimation() {
  Engine::SceneObject* rect = transRect.Get();
  if (!rect) return MissingTarget("transRect", ElementState::Hidden);
  Engine::Tweens::TweenDef tween =
      Engine::Tweens::AnchoredPosition(rect, HidePose(rect->Rect().anchoredPosition), HideDuration);
  PlayTo(std::move(HideOptions(tween)), ElementState::Hidden, "transRect");
}

void UIAnimAnchorSeperated::ShowInEditor() {
  if (Engine::SceneObject* rect = transRect.Get())
    rect->Rect().anchoredPosition = ShowPose(rect->Rect().anchoredPosition);
}

void UIAnimAnchorSeperated::HideInEditor() {
  if (Engine::SceneObject* rect = transRect.Get())
    rect->Rect().anchoredPosition = HidePose(rect->Rect().anchoredPosition);
}

void UIAnimAnchorSeperated::RemapReferences(const ReferenceMap& map) {
  UITweenAnimBase::RemapReferences(map);
  map.Remap(transRect);
}

}  // namespace UIAnimation
