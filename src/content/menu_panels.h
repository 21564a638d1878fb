#pragma once
// The main menu's navigation: the menu buttons and the panels and dialog they
// open, one builder file each. The buttons are built under the menu's captions'
// level, the panels and the dialog over everything, so the menu scene calls
// BuildMenuButtons before its captions and BuildMenuPanels after them.
#include "content/scene_data.h"
#include "platform/engine/world.h"

class Popups;

namespace Engine::UI {
class Button;
}

namespace Content {

class MenuPanel;
struct Garage;

struct MenuButtons {
  Engine::UI::Button* play = nullptr;
  Engine::UI::Button* garage = nullptr;
  Engine::UI::Button* shop = nullptr;
  Engine::UI::Button* dailyGifts = nullptr;
  Engine::UI::Button* settings = nullptr;
};

// menu_buttons.cpp: "<canvas>/Main Menu/Buttons/{Play, Garage, Shop, Daily Gifts,
// Settings}" as the scene data's "MenuButtons" lays them out, faded in when the
// menu starts, and the menu's flow (see MainMenuFlow).
MenuButtons BuildMenuButtons(Engine::World& world, Engine::SceneObject* canvas, const SceneData& scene);
// menu_navigation.cpp: builds every panel and the dialog and wires the buttons to
// them (all but dailyGifts).
void BuildMenuPanels(Engine::World& world, Engine::SceneObject* canvas, const MenuButtons& buttons,
                     const Garage& garage);

// One file each: "<canvas>/<Name> Panel", animated panels whose windows the stage
// choice, the garage, the shop and the settings fill. The daily gifts button is
// left to the gift chain, which opens its own panel (BuildDailyGiftChain).
MenuPanel* BuildPlayPanel(Engine::World& world, Engine::SceneObject* canvas);
MenuPanel* BuildGaragePanel(Engine::World& world, Engine::SceneObject* canvas, const Garage& garage);
MenuPanel* BuildShopPanel(Engine::World& world, Engine::SceneObject* canvas, const Garage& garage);
MenuPanel* BuildSettingsPanel(Engine::World& world, Engine::SceneObject* canvas);
// cash_panel.cpp: "<canvas>/Cash Panel", the main menu's cash panel: the
// showroom's coinsMenu, which the not-enough-money dialogs open. Built by the
// first caller; later calls answer the one built.
Engine::SceneObject* BuildCashPanel(Engine::World& world, Engine::SceneObject* canvas, const Garage& garage,
                                    const SceneData& data);
// popup_dialog.cpp: "<canvas>/Popups", the scene's dialog.
Popups* BuildPopupDialog(Engine::World& world, Engine::SceneObject* canvas);

}  // namespace Content
