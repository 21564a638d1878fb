// "Play Panel": for now an empty animated panel; the stage and game-mode choice will fill its window.
#include "content/animated_panel.h"
#include "content/menu_panels.h"

namespace Content {

MenuPanel* BuildPlayPanel(Engine::World& world, Engine::SceneObject* canvas) {
  return BuildAnimatedPanel(world, canvas, "Play Panel", "Play").panel;
}

}  // namespace Content
