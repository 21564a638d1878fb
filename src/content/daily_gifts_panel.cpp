// "Daily Gifts Panel": for now an empty animated panel; the gift chain will fill its window.
#include "content/animated_panel.h"
#include "content/menu_panels.h"

namespace Content {

MenuPanel* BuildDailyGiftsPanel(Engine::World& world, Engine::SceneObject* canvas) {
  return BuildAnimatedPanel(world, canvas, "Daily Gifts Panel", "DailyGifts").panel;
}

}  // namespace Content
