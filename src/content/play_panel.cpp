// "Play Panel": the stage choice in its window (the game-mode choice is the
// racing package's); it opens on Sunny every time.
#include "content/animated_panel.h"
#include "content/menu_panels.h"
#include "content/settings_builders.h"

namespace Content {

MenuPanel* BuildPlayPanel(Engine::World& world, Engine::SceneObject* canvas) {
  const AnimatedPanel p = BuildAnimatedPanel(world, canvas, "Play Panel", "Play");
  BuildStageWindow(world, p.window);
  return p.panel;
}

}  // namespace Content
