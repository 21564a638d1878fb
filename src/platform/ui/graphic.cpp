/*
 * Secures a rectangle at creation and looks up the outermost canvas on demand.
 */
#include "platform/ui/graphic.h"

#include "platform/ui/canvas.h"

namespace Engine::UI {

void Graphic::OnCreate() {
  GetSceneObject()->Rect();
}

Canvas* Graphic::RootCanvas() const {
  return Canvas::RootCanvasOf(*GetSceneObject());
}

}  // namespace Engine::UI
