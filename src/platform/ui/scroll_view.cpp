/*
 * Converts between a content rectangle's placement and a normalized scroll position. Reads and
 * writes both start from ComputeBounds, which refreshes the layout and expresses the two
 * rectangles in the viewport's local space; Normalized divides the offset between their min edges,
 * and SetNormalized inverts that into a move of the anchored position. OnLateUpdate compares
 * snapshots, so several moves between two late updates raise at most one event.
 */
#include "platform/ui/scroll_view.h"

#include "platform/engine/world.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/ui_context.h"

#include <cmath>

namespace Engine::UI {

namespace {
// Content moves below this (viewport units) are not worth a layout change.
constexpr float kMinMove = 0.01f;
}  // namespace

void ScrollView::OnCreate() {
  GetSceneObject()->Rect();
}

SceneObject* ScrollView::Viewport() const {
  SceneObject* v = viewport.Get();
  return v ? v : GetSceneObject();
}

void ScrollView::RemapReferences(const ReferenceMap& map) {
  map.Remap(content);
  map.Remap(viewport);
}

bool ScrollView::ComputeBounds(Bounds& view, Bounds& contentBounds) {
  SceneObject* c = content.Get();
  SceneObject* v = Viewport();
  if (!c || !c->HasRect()) return false;
  UiContext::Of(GetWorld()).RefreshLayout();
  const RectBounds r = LocalRect(*v);
  view = {r.min, r.max};
  const Mat4 toView = v->WorldToLocalMatrix();
  bool first = true;
  // Taking min and max over the corners gives an axis-aligned box even when the content is rotated
  // against the viewport. The first corner seeds it, since starting from zero would stretch the
  // box to the viewport's origin.
  for (const Vec3& corner : WorldCorners(*c)) {
    const Vec2 p(Math::MultiplyPoint3x4(toView, corner));
    contentBounds.min = first ? p : glm::min(contentBounds.min, p);
    contentBounds.max = first ? p : glm::max(contentBounds.max, p);
    first = false;
  }
  return true;
}

float ScrollView::Normalized(int axis) {
  Bounds view, bounds;
  if (!ComputeBounds(view, bounds)) return 0.0f;
  const float contentSize = bounds.max[axis] - bounds.min[axis];
  const float viewSize = view.max[axis] - view.min[axis];
  if (contentSize <= viewSize) return view.min[axis] > bounds.min[axis] ? 1.0f : 0.0f;
  return (view.min[axis] - bounds.min[axis]) / (contentSize - viewSize);
}

float ScrollView::HorizontalNormalizedPosition() {
  return Normalized(0);
}

float ScrollView::VerticalNormalizedPosition() {
  return Normalized(1);
}

void ScrollView::SetNormalizedPosition(Vec2 value) {
  SetNormalized(0, value.x);
  SetNormalized(1, value.y);
}

void ScrollView::SetNormalized(int axis, float value) {
  Bounds view, bounds;
  if (!std::isfinite(value) || !ComputeBounds(view, bounds)) return;
  // Where the content's min edge must sit for `value`, and the move that takes it there.
  const float hidden = (bounds.max[axis] - bounds.min[axis]) - (view.max[axis] - view.min[axis]);
  // Example: viewport 0..100 and content 0..300 hide 200, so value 0.25 wants the min edge at -50,
  // a move of -50; Normalized then reads (0 + 50) / 200 = 0.25.
  const float wantedMin = view.min[axis] - value * hidden;
  Vec3 delta(0.0f);
  delta[axis] = wantedMin - bounds.min[axis];
  if (std::fabs(delta[axis]) <= kMinMove) return;
  // The move is in viewport space; the anchored position lives in the content's parent space.
  SceneObject* c = content.Get();
  Vec3 moved = Math::MultiplyVector(Viewport()->LocalToWorldMatrix(), delta);
  if (SceneObject* parent = c->Parent()) moved = Math::MultiplyVector(parent->WorldToLocalMatrix(), moved);
  c->Rect().anchoredPosition += Vec2(moved);
  UiContext::Of(GetWorld()).RefreshLayout();
}

void ScrollView::OnLateUpdate() {
  SceneObject* c = content.Get();
  if (!c || !c->HasRect()) {
    // Dropping the snapshot makes the first update after content returns record values without
    // raising an event.
    prevValid = false;
    return;
  }
  const Vec2 anchored = c->Rect().anchoredPosition;
  const Vec2 contentSize = RectSize(*c);
  const Vec2 viewSize = RectSize(*Viewport());
  const bool changed =
      prevValid && (anchored != prevAnchored || contentSize != prevContentSize || viewSize != prevViewSize);
  // Stored before the event is raised, so a move made by a handler shows up as a change in the
  // next late update.
  prevAnchored = anchored;
  prevContentSize = contentSize;
  prevViewSize = viewSize;
  prevValid = true;
  if (changed) onValueChanged.Invoke(NormalizedPosition());
}

}  // namespace Engine::UI
