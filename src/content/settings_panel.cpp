// "Settings Panel": the settings rows in its window, driven from its holder,
// which stays active so the stored levels and control scheme are applied as the
// menu comes up, before the panel is ever opened.
#include "content/animated_panel.h"
#include "content/menu_panels.h"
#include "content/settings_builders.h"

namespace Content {

MenuPanel* BuildSettingsPanel(Engine::World& world, Engine::SceneObject* canvas) {
  const AnimatedPanel p = BuildAnimatedPanel(world, canvas, "Settings Panel", "Settings");
  BuildSettingsWindow(world, p.holder, p.window);
  return p.panel;
}

}  // namespace Content
