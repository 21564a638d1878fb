/*
 * Computes rectangle sizes, corners and hit tests on demand from anchors, pivots and transforms,
 * caching nothing. Sizes come from RectSize, which climbs the parents while they have rectangles;
 * LocalRect places that size around the pivot, and the world functions carry it through the
 * object's matrix. Sizes therefore follow a changed anchor at once, while world results also
 * depend on the transform being up to date.
 */
#include "platform/ui/rect_layout.h"

#include "platform/engine/scene_object.h"

#include <cmath>

namespace Engine::UI {

namespace {

// Below this (in world units squared) a rectangle's screen area counts as none.
constexpr float kMinArea = 1e-8f;

const SceneObject* RectParent(const SceneObject& object) {
  const SceneObject* parent = object.Parent();
  return parent && parent->HasRect() ? parent : nullptr;
}

float Cross(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}

}  // namespace

Vec2 RectSize(const SceneObject& object) {
  const UiRect* rect = object.RectOrNull();
  if (!rect) return {0, 0};
  const SceneObject* parent = RectParent(object);
  if (!parent) return rect->sizeDelta;
  // With a parent 800 wide, anchors 0 to 1 and a sizeDelta of -20, the width is 800 * 1 - 20 =
  // 780. Equal anchors cancel the parent's share and leave sizeDelta alone.
  return RectSize(*parent) * (rect->anchorMax - rect->anchorMin) + rect->sizeDelta;
}

RectBounds LocalRect(const SceneObject& object) {
  const UiRect* rect = object.RectOrNull();
  if (!rect) return {};
  const Vec2 size = RectSize(object);
  // A pivot of 0.5 on a width of 100 gives -50 to 50.
  const Vec2 min = -rect->pivot * size;
  return {min, min + size};
}

Vec2 AnchorReference(const SceneObject& object) {
  const UiRect* rect = object.RectOrNull();
  const SceneObject* parent = RectParent(object);
  if (!rect || !parent) return {0, 0};
  const Vec2 parentSize = RectSize(*parent);
  const Vec2 parentMin = -parent->RectOrNull()->pivot * parentSize;
  // The pivot picks the point between the anchors: anchors 0 and 1 with pivot 0.25 give 0.25 of
  // the parent's size.
  const Vec2 anchor = rect->anchorMin + (rect->anchorMax - rect->anchorMin) * rect->pivot;
  return parentMin + parentSize * anchor;
}

void SetRectSize(SceneObject& object, Vec2 size) {
  UiRect& rect = object.Rect();
  const SceneObject* parent = RectParent(object);
  const Vec2 parentSize = parent ? RectSize(*parent) : Vec2(0, 0);
  // RectSize solved for sizeDelta; both must use the same formula.
  rect.sizeDelta = size - parentSize * (rect.anchorMax - rect.anchorMin);
}

std::array<Vec3, 4> WorldCorners(const SceneObject& object) {
  const RectBounds r = LocalRect(object);
  const Mat4 m = object.LocalToWorldMatrix();
  return {Math::MultiplyPoint3x4(m, Vec3(r.min.x, r.min.y, 0)),
          Math::MultiplyPoint3x4(m, Vec3(r.min.x, r.max.y, 0)),
          Math::MultiplyPoint3x4(m, Vec3(r.max.x, r.max.y, 0)),
          Math::MultiplyPoint3x4(m, Vec3(r.max.x, r.min.y, 0))};
}

Vec3 WorldCenter(const SceneObject& object) {
  const RectBounds r = LocalRect(object);
  const Vec2 c = r.Center();
  return Math::MultiplyPoint3x4(object.LocalToWorldMatrix(), Vec3(c.x, c.y, 0));
}

bool ScreenPointToLocal(const SceneObject& object, Vec2 screenPoint, Vec2& local) {
  // The screen looks along +z: intersect that ray with the rectangle's plane.
  const Mat4 m = object.LocalToWorldMatrix();
  const Vec3 origin = Math::MultiplyPoint3x4(m, Vec3(0));
  const Vec3 normal = Math::MultiplyVector(m, Vec3(1, 0, 0));
  const Vec3 up = Math::MultiplyVector(m, Vec3(0, 1, 0));
  // The transformed x and y axes span the plane, so their cross product is its normal. A z near
  // zero means the screen ray runs along the plane and never crosses it at one point.
  const Vec3 planeNormal = glm::cross(normal, up);
  if (std::fabs(planeNormal.z) < 1e-12f) return false;
  const float z =
      origin.z - (planeNormal.x * (screenPoint.x - origin.x) + planeNormal.y * (screenPoint.y - origin.y)) /
                     planeNormal.z;
  const Vec3 p = Math::MultiplyPoint3x4(glm::inverse(m), Vec3(screenPoint.x, screenPoint.y, z));
  // A matrix that can't be inverted yields non-finite values; the caller's local is then left
  // untouched.
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  local = Vec2(p.x, p.y);
  return true;
}

bool ContainsScreenPoint(const SceneObject& object, Vec2 screenPoint) {
  if (!object.HasRect()) return false;
  const std::array<Vec3, 4> c = WorldCorners(object);
  // The quad as seen on the screen (z dropped); a mirrored transform reverses its
  // winding, so compare every edge's side with the first edge's.
  const Vec2 q[4] = {Vec2(c[0]), Vec2(c[1]), Vec2(c[2]), Vec2(c[3])};
  // The cross product of the diagonals is twice the signed area: corners of a 3 by 2 rectangle in
  // this order give -12. Its sign is the winding.
  const float area = Cross(q[2] - q[0], q[3] - q[1]);
  if (!(std::fabs(area) > kMinArea)) return false;
  const float sign = area > 0 ? 1.0f : -1.0f;
  for (int i = 0; i < 4; ++i) {
    const Vec2 edge = q[(i + 1) % 4] - q[i];
    // A point exactly on an edge gives zero, which is not below zero, so edges count as inside.
    if (Cross(edge, screenPoint - q[i]) * sign < 0.0f) return false;
  }
  return true;
}

}  // namespace Engine::UI
