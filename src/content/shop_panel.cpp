// "Shop Panel": the paint, wheel and upgrade shop of the shown car.
#include "content/animated_panel.h"
#include "content/garage_scene.h"
#include "content/menu_panels.h"

namespace Content {

MenuPanel* BuildShopPanel(Engine::World& world, Engine::SceneObject* canvas, const Garage&) {
  return BuildAnimatedPanel(world, canvas, "Shop Panel", "Shop").panel;
}

}  // namespace Content
