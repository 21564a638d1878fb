// What each menu button opens, and the cash panel. The dialog is built last, over every panel. The
// daily gifts button opens the gift chain's own panel (daily_gift_chain_panel.cpp).
#include "content/menu_panel.h"
#include "content/menu_panels.h"

#include "platform/ui/button.h"

#include <utility>

namespace Content {

void BuildMenuPanels(Engine::World& world, Engine::SceneObject* canvas, const MenuButtons& buttons,
                     const Garage& garage) {
  using Listener = Engine::Event<>::Listener;
  const std::pair<Engine::UI::Button*, MenuPanel*> wiring[] = {
      {buttons.play, BuildPlayPanel(world, canvas)},
      {buttons.garage, BuildGaragePanel(world, canvas, garage)},
      {buttons.shop, BuildShopPanel(world, canvas, garage)},
      {buttons.settings, BuildSettingsPanel(world, canvas)},
  };
  for (const auto& [button, panel] : wiring)
    if (button && panel) button->onClick.AddPersistentListener(Listener::Bind(panel, &MenuPanel::Open));
  // Over the panels whose not-enough-money dialogs open it; under the dialog.
  BuildCashPanel(world, canvas, garage, SceneData::Load("Shop-Scene").At("CashPanel"));
  BuildPopupDialog(world, canvas);
}

}  // namespace Content
