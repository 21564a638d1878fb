// "Settings Panel": for now an empty animated panel; the settings will fill its window.
#include "content/animated_panel.h"
#include "content/menu_panels.h"

namespace Content {

MenuPanel* BuildSettingsPanel(Engine::World& world, Engine::SceneObject* canvas) {
  return BuildAnimatedPanel(world, canvas, "Settings Panel", "Settings").panel;
}

}  // namespace Content
