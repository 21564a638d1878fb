/*
 * Finds outermost canvases by walking up the parents, and passes layout requests to the world's
 * UiContext.
 */
#include "platform/ui/canvas.h"

#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/ui/ui_context.h"

#include <cmath>

namespace Engine::UI {

void Canvas::OnCreate() {
  // Size the rectangle at once, so a scene builder's layout reads right before
  // the first refresh.
  UiContext::Of(GetWorld()).RefreshLayout();
}

void Canvas::SetScaleFactor(float value) {
  // Written as a negated comparison so that NaN, which fails every comparison, is refused too;
  // isfinite stops infinity.
  if (!(value > 0.0f) || !std::isfinite(value)) {
    Log::Error("[Canvas] SetScaleFactor: the scale factor must be a positive number; kept " +
                   std::to_string(scaleFactor) + ".",
               this);
    return;
  }
  scaleFactor = value;
}

bool Canvas::IsRootCanvas() const {
  const SceneObject* parent = GetSceneObject()->Parent();
  return !parent || !parent->GetComponentInParent<Canvas>();
}

Canvas* Canvas::RootCanvasOf(const SceneObject& object) {
  Canvas* outer = nullptr;
  // Goes on to the top instead of stopping at the first canvas, so the last one found is the
  // outermost.
  for (const SceneObject* o = &object; o; o = o->Parent())
    if (Canvas* c = o->GetComponent<Canvas>()) outer = c;
  return outer;
}

void Canvas::RefreshLayout(World& world) {
  UiContext::Of(world).RefreshLayout();
}

}  // namespace Engine::UI
