// "Garage Panel": for now an empty animated panel; the car list and the customization will fill its window.
#include "content/animated_panel.h"
#include "content/menu_panels.h"

namespace Content {

MenuPanel* BuildGaragePanel(Engine::World& world, Engine::SceneObject* canvas) {
  return BuildAnimatedPanel(world, canvas, "Garage Panel", "Garage").panel;
}

}  // namespace Content
