// "Shop Panel": for now an empty animated panel; the paint, wheel and upgrade shop will fill its window.
#include "content/animated_panel.h"
#include "content/menu_panels.h"

namespace Content {

MenuPanel* BuildShopPanel(Engine::World& world, Engine::SceneObject* canvas) {
  return BuildAnimatedPanel(world, canvas, "Shop Panel", "Shop").panel;
}

}  // namespace Content
