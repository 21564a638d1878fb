#pragma once
// ScrollView: a viewport onto a larger content rectangle.
//
// Normalized positions compare the content's bounds with the viewport's, both in
// the viewport's local space: horizontally 0 shows the content's left edge and 1
// its right edge; vertically 0 its bottom and 1 its top. Setting one moves the
// content's anchored position along that axis. When the content is no larger
// than the viewport on an axis, the position reads 1 if the content's near edge
// lies inside the viewport and 0 otherwise. onValueChanged is raised in the late
// update of any frame in which the content moved or either rectangle changed size.
// Headless: there is no dragging or inertia.
#include "platform/engine/component.h"
#include "platform/engine/delegate.h"
#include "platform/engine/object.h"
#include "platform/math/math.h"

namespace Engine::UI {

class ScrollView : public Component {
 public:
  Event<Vec2> onValueChanged;

  SceneObject* Content() const { return content.Get(); }
  void SetContent(SceneObject* value) { content = value; }
  // The visible area; this object when not set.
  SceneObject* Viewport() const;
  void SetViewport(SceneObject* value) { viewport = value; }
  bool Horizontal() const { return horizontal; }
  void SetHorizontal(bool value) { horizontal = value; }
  bool Vertical() const { return vertical; }
  void SetVertical(bool value) { vertical = value; }

  float HorizontalNormalizedPosition();
  void SetHorizontalNormalizedPosition(float value) { SetNormalized(0, value); }
  float VerticalNormalizedPosition();
  void SetVerticalNormalizedPosition(float value) { SetNormalized(1, value); }
  Vec2 NormalizedPosition() { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vec2 value);

 protected:
  void OnCreate() override;
  void OnLateUpdate() override;
  void RemapReferences(const ReferenceMap& map) override;

 private:
  struct Bounds {
    Vec2 min, max;
  };
  bool ComputeBounds(Bounds& view, Bounds& contentBounds);
  float Normalized(int axis);
  void SetNormalized(int axis, float value);

  Handle<SceneObject> content;
  Handle<SceneObject> viewport;
  bool horizontal = true;
  bool vertical = true;
  // What the last late update saw, to raise onValueChanged on a change.
  Vec2 prevAnchored{0, 0};
  Vec2 prevContentSize{0, 0};
  Vec2 prevViewSize{0, 0};
  bool prevValid = false;
};

}  // namespace Engine::UI
