// The race, "Race":
//
//   Main Camera
//   Race                        [RaceDirector, BannerAdDisplay]
//     Player                    [PlayerHandler]
//       <car objectName>        [ModificationHandler, CarController]  the selected car, its stored state
//   Loading Overlay Closer
//   Race Canvas
//     Controls/{Throttle, Brake, Left, Right}   [TouchButton]  held: full throttle / brake; down: a lane
//     Pause                     [Button]
//     the dashboard, the continue dialog and the results (their builders)
//     Pause Panel/{Resume, Main Menu}
//     Race Over/Main Menu       shown a moment after the race ends, over the results
#include "content/race_scene.h"

#include "ads/banner_ad_display.h"
#include "content/builders.h"
#include "content/loading_overlay_closer.h"
#include "content/race_flow.h"
#include "content/scene_data.h"
#include "content/ui_builders.h"
#include "localization/language_selector.h"
#include "platform/log/log.h"
#include "platform/racing/car_catalogue.h"
#include "platform/racing/car_controller.h"
#include "platform/racing/modification_handler.h"
#include "platform/racing/player_handler.h"
#include "platform/racing/showroom.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/touch_controls.h"

#include <fmt/core.h>

namespace Content {
namespace {

using namespace Engine::Racing;

// The selected car of the store, or the catalogue's first when the stored index is
// not one of its cars (a damaged or outdated store).
const CarEntry* SelectedEntry() {
  // The store is not corrected here: a bad index is only replaced in what this returns. The
  // pointer leads into the catalogue's own Cars list, so it must not be kept across a change to
  // that list.
  const CarCatalogue& catalogue = CarCatalogue::Instance();
  if (catalogue.Cars.empty()) return nullptr;
  const int32_t index = Showroom::SelectedCar();
  // With three cars, 0 to 2 pass, while 3 and -1 both fall back to the first car. The emptiness
  // test above has to come first, because front() on an empty list is undefined.
  if (index < 0 || static_cast<size_t>(index) >= catalogue.Cars.size()) {
    Engine::Log::Warning(fmt::format("[Race] The selected car {} is not in the catalogue; racing {}.", index,
                                     catalogue.Cars.front().objectName));
    return &catalogue.Cars.front();
  }
  return &catalogue.Cars[static_cast<size_t>(index)];
}

// Returns null when the catalogue is empty. BuildRace stores that null as the player's car and
// BuildControls then leaves its buttons unwired, so the rest of the scene is still built.
CarController* BuildPlayerCar(Engine::World& world, Engine::SceneObject* parent) {
  const CarEntry* entry = SelectedEntry();
  if (!entry) {
    Engine::Log::Error("[Race] The car catalogue has no cars; the race runs without a car.");
    return nullptr;
  }
  Engine::SceneObject* car = world.CreateObject(entry->objectName, parent);
  auto* mods = car->AddComponent<ModificationHandler>();  // reads the car's stored upgrades when created
  // BuildRace's lifecycle batch is open while this runs, which lets these fields be filled in
  // before the component starts up. Calling this function outside a batch would lose that.
  mods->DefaultBodyColor = entry->DefaultBodyColor;
  mods->DefaultWheel = entry->DefaultWheel;
  // This is the length of the catalogue's wheel list, the same list the shop makes its buttons
  // from. A list of 5 gives wheel indices 0 to 4.
  mods->WheelCount = static_cast<int32_t>(CarCatalogue::Instance().Wheels.size());
  return car->AddComponent<CarController>();
}

// A caption that follows the language: the translation of `key`.
void Localize(Engine::UI::Label* label, const std::string& key) {
  // The caption lies over its control, so it must not take the touch meant for the control
  // beneath.
  label->SetRaycastTarget(false);
  label->GetSceneObject()->AddComponent<LanguageSelector>()->Key = key;
}

// A button whose caption is the translation of the data's "Key".
Engine::UI::Button* Button(Engine::World& world, const char* name, Engine::SceneObject* parent,
                           const SceneData& data, const std::string& sprite) {
  Engine::UI::Button* button =
      MakeButton(world, name, parent, sprite, data.Vec2("Position"), data.Vec2("Size"), "", 40);
  // MakeButton is given an empty caption, and the label it made is looked up among the button's
  // children so the language component can fill it in.
  Localize(button->GetSceneObject()->GetComponentInChildren<Engine::UI::Label>(true), data.Text("Key"));
  return button;
}

// A held control: an image that takes touches, with its caption (a word of the
// translation table by "Key", or a sign as "Caption" gives it).
Engine::UI::TouchButton* HeldControl(Engine::World& world, const char* name, Engine::SceneObject* parent,
                                     const SceneData& data, const std::string& sprite, bool translated) {
  // Unlike the captions, this image keeps its raycast target on, since it is what receives the
  // press for the TouchButton added to the same object.
  Engine::UI::Image* face = MakeImage(world, name, parent, sprite, Engine::Color::White());
  Place(face->GetSceneObject(), data.Vec2("Position"), data.Vec2("Size"));
  if (translated)
    Localize(MakeLabel(world, face->GetSceneObject(), "", 40), data.Text("Key"));
  else
    MakeLabel(world, face->GetSceneObject(), data.Text("Caption"), 40)->SetRaycastTarget(false);
  return face->GetSceneObject()->AddComponent<Engine::UI::TouchButton>();
}

// Returns the parent of all four controls, so the director can handle them as one object. Without
// a car they are still created and placed, but pressing them does nothing.
Engine::SceneObject* BuildControls(Engine::World& world, Engine::SceneObject* canvas, const SceneData& data,
                                   CarController* car) {
  Engine::SceneObject* controls = world.CreateObject("Controls", canvas);
  Stretch(controls);
  const std::string sprite = data.Text("Sprite");
  Engine::UI::TouchButton* throttle =
      HeldControl(world, "Throttle", controls, data.At("Throttle"), sprite, true);
  Engine::UI::TouchButton* brake = HeldControl(world, "Brake", controls, data.At("Brake"), sprite, true);
  Engine::UI::TouchButton* left = HeldControl(world, "Left", controls, data.At("Left"), sprite, false);
  Engine::UI::TouchButton* right = HeldControl(world, "Right", controls, data.At("Right"), sprite, false);
  if (!car) return controls;
  // The listeners hold a handle instead of the raw pointer and test it at each press, so a touch
  // that arrives after the car is gone is ignored.
  Engine::Handle<CarController> c(car);
  // Throttle and brake are separate inputs, each set to 1 on press and back to 0 on release.
  // Holding both leaves both at 1, and without the release listener an input would stay on after
  // the finger lifts.
  throttle->onPressedDown.AddListener([c] {
    if (c) c->throttleInput = 1;
  });
  throttle->onPressedUp.AddListener([c] {
    if (c) c->throttleInput = 0;
  });
  brake->onPressedDown.AddListener([c] {
    if (c) c->brakeInput = 1;
  });
  brake->onPressedUp.AddListener([c] {
    if (c) c->brakeInput = 0;
  });
  // Only the press is wired, so one touch asks for one lane change however long it is held: -1 for
  // left, 1 for right.
  left->onPressedDown.AddListener([c] {
    if (c) c->ChangeLane(-1);
  });
  right->onPressedDown.AddListener([c] {
    if (c) c->ChangeLane(1);
  });
  return controls;
}

// Builds the panel in its active state; BuildRace hides it and hands it to the director. Resume
// goes straight to the player handler, while Main Menu goes through the director.
Engine::SceneObject* BuildPausePanel(Engine::World& world, Engine::SceneObject* canvas, const SceneData& data,
                                     RaceDirector* director, PlayerHandler* player) {
  Engine::UI::Image* shade =
      MakeImage(world, "Pause Panel", canvas, data.Text("Background"), data.Color("Color"));
  Engine::SceneObject* panel = shade->GetSceneObject();
  // Stretched over the whole canvas, the shade covers the driving controls and takes the taps that
  // would otherwise reach them.
  Stretch(panel);
  Engine::SceneObject* title = world.CreateObject("Title", panel);
  Place(title, {0, 220}, {800, 120});
  Localize(MakeLabel(world, title, "", 72), data.Text("Title"));
  Engine::Handle<PlayerHandler> p(player);
  // The position, size and translation key come from the scene data, but the sprite name is fixed
  // here for both buttons.
  Button(world, "Resume", panel, data.At("Resume"), "ButtonMenu")->onClick.AddListener([p] {
    if (p) p->Resume();
  });
  Engine::Handle<RaceDirector> d(director);
  Button(world, "Main Menu", panel, data.At("MainMenu"), "ButtonMenu")->onClick.AddListener([d] {
    if (d) d->BackToMenu();
  });
  return panel;
}

}  // namespace

// Builds from the player outwards: the director and player handler first, then the car, then the
// canvas parts that need pointers to them. Each finished part is stored in the director's fields.
void BuildRace(Engine::World& world, Engine::Scene&) {
  const SceneData data = SceneData::Load("Race-Scene");
  world.CreateObject("Main Camera");
  BuildGlobalRefs(world);
  world.CreateObject("Loading Overlay Closer")->AddComponent<LoadingOverlayCloser>();

  // The batch stays open until the function returns, so the components added below start up only
  // after their fields and the objects they refer to are set. Objects created above this line are
  // outside it.
  Engine::World::LifecycleBatch batch(world);
  Engine::SceneObject* race = world.CreateObject("Race");
  auto* director = race->AddComponent<RaceDirector>();
  director->MinimumLoadTime = data.Number("MinimumLoadTime");
  // This number reaches the director alone. BuildResultsPanel is not given it, so the wait of the
  // results panel does not follow a change made here.
  director->ResultsDelay = data.Number("ResultsDelay");
  auto* banner = race->AddComponent<Tolven::Ads::BannerAdDisplay>();
  // Both platforms' ids are filled in whichever one is running; no choice is made here.
  banner->AdUnit->AndroidAdId = data.Text("Banner.AndroidAdId");
  banner->AdUnit->IosAdId = data.Text("Banner.IosAdId");
  banner->AdUnit->AdUnitPosition = Engine::Sdk::MobileAds::AdPosition::Bottom;
  director->banner = banner;

  Engine::SceneObject* playerObject = world.CreateObject("Player", race);
  auto* player = playerObject->AddComponent<PlayerHandler>();
  // The car has to be built before BuildControls is called, because player->car is passed to it by
  // value and a car assigned later would never be wired.
  player->car = BuildPlayerCar(world, playerObject);
  director->player = player;

  Engine::SceneObject* canvas = MakeCanvas(world, "Race Canvas", kScreenOrder, true);
  director->controls = BuildControls(world, canvas, data.At("Controls"), player->car);
  const SceneData pause = data.At("Pause");
  Engine::Handle<PlayerHandler> p(player);
  Engine::UI::Button* pauseButton =
      MakeButton(world, "Pause", canvas, pause.Text("Sprite"), pause.Vec2("Position"), pause.Vec2("Size"),
                 pause.Text("Caption"), 48);
  pauseButton->onClick.AddListener([p] {
    if (p) p->Pause();
  });
  director->pauseButton = pauseButton->GetSceneObject();

  BuildDashboard(world, canvas);
  BuildContinueDialog(world, canvas, player);
  BuildResultsPanel(world, canvas, player);

  // Created after the dashboard, the continue dialog and the results, as a later child of the same
  // canvas.
  director->pausePanel = BuildPausePanel(world, canvas, data.At("PausePanel"), director, player);
  director->pausePanel->SetActive(false);
  const SceneData over = data.At("RaceOver");
  Engine::SceneObject* raceOver = world.CreateObject("Race Over", canvas);
  Stretch(raceOver);
  // The "RaceOver" member describes the button directly: its position, size, key and sprite are
  // all read from `over`, with no nested member as in the pause panel.
  Engine::UI::Button* menu = Button(world, "Main Menu", raceOver, over, over.Text("Sprite"));
  Engine::Handle<RaceDirector> d(director);
  menu->onClick.AddListener([d] {
    if (d) d->BackToMenu();
  });
  // Only the parent is switched off, which hides the button with it. The director keeps the
  // pointer so that it can be shown later.
  raceOver->SetActive(false);
  director->raceOver = raceOver;
}

}  // namespace Content
