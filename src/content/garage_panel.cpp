// "Garage Panel": the showroom's car choice and purchase, and the custom-colour picker.
#include "content/animated_panel.h"
#include "content/garage_scene.h"
#include "content/menu_panels.h"

namespace Content {

MenuPanel* BuildGaragePanel(Engine::World& world, Engine::SceneObject* canvas, const Garage& garage) {
  const AnimatedPanel p = BuildAnimatedPanel(world, canvas, "Garage Panel", "Garage");
  BuildCarPurchase(world, p.window, garage);
  BuildColorPickerPanel(world, p.window, garage);
  BuildGarageOrbitPad(world, p.root, garage);
  return p.panel;
}

}  // namespace Content
