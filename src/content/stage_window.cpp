// The stage choice: a weather row over the maps of the chosen weather.
#include "content/settings_builders.h"
#include "content/ui_builders.h"

#include "audio/audio_trigger.h"
#include "audio/clips_library.h"
#include "localization/language_selector.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "settings/stage_panel.h"

namespace Content {
namespace {

// Ties a map's object name to the weather it is offered under.
struct StageMap {
  const char* name;
  StageWeather weather;
};

// The index here is also the button's place in the row and in WeatherToggle.Options, so a new name
// must keep the enum's order and raise the fixed 3 in the loop below.
constexpr const char* kWeathers[] = {"Sunny", "Night", "Rainy"};  // StageWeather order
constexpr StageMap kMaps[] = {
    {"Coastal Highway", StageWeather::Sunny}, {"Desert Run", StageWeather::Sunny},
    {"City Lights", StageWeather::Night},     {"Midnight Tunnel", StageWeather::Night},
    {"Storm Bridge", StageWeather::Rainy},
};
constexpr Engine::Vec2 kOptionSize{220, 80};
constexpr Engine::Vec2 kMapSize{260, 160};

}  // namespace

// Adds the StagePanel to the window first, then fills its option and map lists while creating the
// objects they point to. The batch opened on entry spans the whole build and ends on return.
StagePanel* BuildStageWindow(Engine::World& world, Engine::SceneObject* window) {
  Engine::World::LifecycleBatch batch(world);
  auto* panel = window->AddComponent<StagePanel>();

  Engine::SceneObject* row = world.CreateObject("Weather", window);
  Place(row, {0, 220}, {900, 100});
  for (int i = 0; i < 3; ++i) {
    // Centres fall at -240, 0 and 240; with buttons 220 wide that leaves gaps of 20.
    Engine::UI::Button* button =
        MakeButton(world, kWeathers[i], row, "ButtonOption", {-240.0f + 240.0f * static_cast<float>(i), 0},
                   kOptionSize, kWeathers[i], 36);
    auto* caption = button->GetSceneObject()->GetComponentInChildren<Engine::UI::Label>(true);
    // The caption and the mark lie over the button's face, so both are left out of raycasts and
    // the face takes the tap.
    caption->SetRaycastTarget(false);
    caption->GetSceneObject()->AddComponent<LanguageSelector>()->Key = kWeathers[i];
    Engine::UI::Image* mark =
        MakeImage(world, "Active", button->GetSceneObject(), "OptionSelected", Engine::Color::White());
    Stretch(mark->GetSceneObject());
    mark->SetRaycastTarget(false);
    button->GetSceneObject()->AddComponent<AudioTrigger>()->ClipName = ClipsLibrary::Menu_Selection;
    panel->WeatherToggle.Options.push_back({button, mark});
  }

  Engine::SceneObject* maps = world.CreateObject("Maps", window);
  Place(maps, {0, -60}, {900, 400});
  int column = 0;
  for (const StageMap& m : kMaps) {
    Engine::UI::Image* image = MakeImage(world, m.name, maps, "Map", Engine::Color::White());
    // The column wraps after three: Coastal Highway, Desert Run and City Lights get -300, 0 and
    // 300, then Midnight Tunnel gets -300 and Storm Bridge 0. Maps sharing a place must differ in
    // weather, so a fourth map of one weather would land on its first.
    Place(image->GetSceneObject(), {-300.0f + 300.0f * static_cast<float>(column++ % 3), 0}, kMapSize);
    panel->Maps.push_back({image->GetSceneObject(), m.weather});
  }
  return panel;
}

}  // namespace Content
