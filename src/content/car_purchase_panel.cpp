// The showroom's car choice and purchase in the Garage panel's window. Object
// paths (under "<canvas>/Garage Panel/Root/Window"):
//
//   Car Purchase                  [MainMenuHandler]
//     Previous, Next              the showroom's previous / next car
//     Car Name                    [Label] vehicleNameText
//     Buy                         [Button] buyCarButton: BuyCar
//       Label                     its price ("" once owned)
//       Watch Ad                  [Button] WatchAdBuyBttn: WatchAdToUnlock
//         Label                   [Label] WatchAdAmountTxt: adverts still needed
//     Select                      [Button] selectCarButton: the shown car races next
//     Customize                   [Button] modCarPanel: opens "<canvas>/Shop Panel"
//
// The unlock-by-advert button sits inside the buy button, so it goes with it when
// the car becomes owned. A short purse's dialog opens the menu's cash panel
// ("<canvas>/Cash Panel", the showroom's coinsMenu), which lies over the panels.
#include "content/garage_scene.h"

#include "content/menu_panel.h"
#include "content/ui_builders.h"
#include "garage/main_menu_handler.h"
#include "localization/language_selector.h"
#include "platform/engine/event_kinds.h"
#include "platform/engine/event_stream.h"
#include "platform/log/log.h"
#include "platform/racing/showroom.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "ui_animation/ui_press_effect.h"

#include <fmt/format.h>

namespace Content {

namespace {

using Engine::SceneObject;
using Engine::Vec2;
using Listener = Engine::Event<>::Listener;

// The window is 1500 x 700 UI units, centred on 0; the colour picker, built after
// these controls and so over them, takes its right part (x from 120), so the car
// controls keep to the left of it, and above the menu's daily-reward button, which
// lies over the panels at the window's bottom left corner (x below -550).
struct Spot {
  const char* name;
  Vec2 position;
  Vec2 size;
  const char* sprite;
  const char* caption;
};
constexpr Spot kPrevious{"Previous", {-660, 0}, {120, 120}, "ButtonLeft", "<"};
constexpr Spot kNext{"Next", {20, 0}, {120, 120}, "ButtonRight", ">"};
constexpr Spot kBuy{"Buy", {-400, -260}, {280, 110}, "ButtonGreen", ""};
constexpr Spot kWatchAd{"Watch Ad", {300, 0}, {260, 110}, "ButtonVideo", ""};  // beside the buy button
constexpr Spot kSelect{"Select", {-400, -260}, {280, 110}, "ButtonGreen", ""};
constexpr Spot kCustomize{"Customize", {-100, -260}, {280, 110}, "ButtonBlue", ""};

Engine::UI::Button* Make(Engine::World& world, SceneObject* parent, const Spot& s) {
  Engine::UI::Button* button = MakeButton(world, s.name, parent, s.sprite, s.position, s.size, s.caption, 40);
  button->GetSceneObject()->AddComponent<UIAnimation::UIPressEffect>();
  return button;
}

// A caption that follows the language: the translation of `key`.
void Localize(Engine::UI::Button* button, const char* key) {
  auto* label = button->GetSceneObject()->GetComponentInChildren<Engine::UI::Label>(true);
  label->SetRaycastTarget(false);
  label->GetSceneObject()->AddComponent<LanguageSelector>()->Key = key;
}

// The shop panel is built after the garage's, beside it under the menu canvas:
// found when the button is pressed.
void OpenShopPanel(SceneObject* window) {
  SceneObject* holder = window->Parent() ? window->Parent()->Parent() : nullptr;  // "Garage Panel"
  SceneObject* canvas = holder ? holder->Parent() : nullptr;
  SceneObject* shop = canvas ? canvas->Find("Shop Panel") : nullptr;
  MenuPanel* panel = shop ? shop->GetComponent<MenuPanel>() : nullptr;
  if (!panel) {
    Engine::Log::Error("[CarPurchase]: No \"Shop Panel\" beside the garage panel to customize the car in.");
    return;
  }
  panel->Open();
}

}  // namespace

void BuildCarPurchase(Engine::World& world, SceneObject* window, const Garage& garage) {
  Engine::World::LifecycleBatch batch(world);  // the handler sees its fields when created
  Engine::Racing::Showroom* showroom = garage.showroom;
  SceneObject* root = world.CreateObject("Car Purchase", window);
  Stretch(root);
  Engine::Handle<Engine::Racing::Showroom> room(showroom);

  Make(world, root, kPrevious)->onClick.AddPersistentListener(Listener([room] {
    if (room) room->PreviousCar();
  }));
  Make(world, root, kNext)->onClick.AddPersistentListener(Listener([room] {
    if (room) room->NextCar();
  }));
  SceneObject* name = world.CreateObject("Car Name", root);
  Place(name, {-320, 280}, {760, 90});
  auto* nameLabel = name->AddComponent<Engine::UI::Label>();
  nameLabel->SetFontSize(56);
  nameLabel->SetAlignment(Engine::UI::TextAlignment::MiddleCenter);

  Engine::UI::Button* buy = Make(world, root, kBuy);
  Engine::UI::Button* watchAd = Make(world, buy->GetSceneObject(), kWatchAd);
  Engine::UI::Button* select = Make(world, root, kSelect);
  Engine::UI::Button* customize = Make(world, root, kCustomize);
  Localize(select, "Select");
  Localize(customize, "Customize");

  auto* handler = root->AddComponent<MainMenuHandler>();
  handler->showroom = showroom;
  handler->buyCarButton = buy->GetSceneObject();
  handler->selectCarButton = select->GetSceneObject();
  handler->modCarPanel = customize->GetSceneObject();
  handler->WatchAdBuyBttn = watchAd;
  handler->WatchAdAmountTxt = watchAd->GetSceneObject()->Find("Label")->GetComponent<Engine::UI::Label>();
  handler->vehicleNameText = nameLabel;

  buy->onClick.AddPersistentListener(Listener::Bind(handler, &MainMenuHandler::BuyCar));
  watchAd->onClick.AddPersistentListener(Listener::Bind(handler, &MainMenuHandler::WatchAdToUnlock));
  select->onClick.AddPersistentListener(Listener([room] {
    if (!room) return;
    room->SelectCurrentCar();
    const SceneObject* car = room->CurrentCar();
    Engine::EventStream::Emit(
        Engine::EventKind::Shop,
        fmt::format("{} selected for racing", car ? car->Name() : std::string("no car")));
  }));
  customize->onClick.AddPersistentListener(Listener([window] { OpenShopPanel(window); }));
}

}  // namespace Content
