#pragma once
// The layout model of UI rectangles.
//
// A rectangle is placed inside its parent's rectangle. Its anchors are fractions
// of the parent's size; its size is the anchors' span times the parent's size plus
// sizeDelta; its pivot (a fraction of its own size) sits at
//
//   parent min corner + parent size × lerp(anchorMin, anchorMax, pivot) + anchoredPosition
//
// in the parent's local space, where the parent's min corner is −parent pivot ×
// parent size. That pivot point is the object's local position. A rectangle whose
// parent has none (a canvas root, or a rectangle outside any canvas) takes sizeDelta
// as its size and is not moved by the layout.
//
// The layout refresh (Canvas::RefreshLayout, once per frame, and before every
// raycast) writes each rectangle's local position. It keeps both ways of moving an
// element working: when only the transform moved since the last refresh, the
// anchored position follows it; otherwise the anchored position wins. A rectangle
// the layout has not seen yet takes its place from its anchored position, so a
// scene builder places UI elements by their rectangles, not by SetLocalPosition.
#include "platform/math/math.h"

#include <array>

namespace Engine {
class SceneObject;
}

namespace Engine::UI {

struct RectBounds {
  Vec2 min{0, 0};
  Vec2 max{0, 0};
  Vec2 Size() const { return max - min; }
  Vec2 Center() const { return (min + max) * 0.5f; }
  float Width() const { return max.x - min.x; }
  float Height() const { return max.y - min.y; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// The size the layout gives the object's rectangle (zero without a rectangle).
Vec2 RectSize(const SceneObject& object);
// The rectangle in the object's own local space: its pivot is the origin.
RectBounds LocalRect(const SceneObject& object);
// Where anchoredPosition is measured from, in the parent's local space; zero when
// the parent has no rectangle.
Vec2 AnchorReference(const SceneObject& object);
// Sets sizeDelta so that the rectangle gets `size` with its current anchors.
void SetRectSize(SceneObject& object, Vec2 size);

// World corners from the current transform: bottom left, top left, top right,
// bottom right. Refresh the layout first if rectangles changed this frame.
std::array<Vec3, 4> WorldCorners(const SceneObject& object);
Vec3 WorldCenter(const SceneObject& object);
// The screen point on the rectangle's plane, in the object's local space. False
// when the plane is edge-on to the screen or the transform is degenerate.
bool ScreenPointToLocal(const SceneObject& object, Vec2 screenPoint, Vec2& local);
// True when the point lies on the rectangle (edges included); a rectangle of zero
// area (zero size or zero scale) contains nothing.
bool ContainsScreenPoint(const SceneObject& object, Vec2 screenPoint);

}  // namespace Engine::UI
