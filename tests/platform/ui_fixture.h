#pragma once
// A world with a 1920 x 1080 screen and helpers that build UI: a canvas (with a
// raycast receiver unless asked otherwise) and rectangles placed by anchors.
#include "common/world_fixture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/ui_context.h"

namespace Testing {

class UiFixture : public WorldFixture {
 protected:
  Engine::SceneObject* MakeCanvas(const char* name, int sortingOrder = 0, bool receiver = true) {
    Engine::SceneObject* o = Make(name);
    o->AddComponent<Engine::UI::Canvas>()->SetSortingOrder(sortingOrder);
    if (receiver) o->AddComponent<Engine::UI::RaycastReceiver>();
    return o;
  }
  // A rectangle anchored at one point of its parent (anchor = pivot unless given).
  Engine::SceneObject* MakeRect(const char* name, Engine::SceneObject* parent, Engine::Vec2 anchoredPosition,
                                Engine::Vec2 size, Engine::Vec2 anchor = {0.5f, 0.5f}) {
    Engine::SceneObject* o = Make(name, parent);
    Engine::UiRect& r = o->Rect();
    r.anchorMin = r.anchorMax = r.pivot = anchor;
    r.anchoredPosition = anchoredPosition;
    r.sizeDelta = size;
    return o;
  }
  // A rectangle stretched over its parent.
  Engine::SceneObject* MakeFullRect(const char* name, Engine::SceneObject* parent) {
    Engine::SceneObject* o = Make(name, parent);
    Engine::UiRect& r = o->Rect();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {0, 0};
    return o;
  }
  Engine::UI::UiContext& Ui() { return Engine::UI::UiContext::Of(W()); }
  void Layout() { Engine::UI::Canvas::RefreshLayout(W()); }
};

}  // namespace Testing
