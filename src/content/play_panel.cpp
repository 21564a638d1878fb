// "Play Panel": the stage choice in its window, and under it the start of a race:
// the game mode (one button each, the chosen one marked) and "Start", which loads
// the race in that mode. It opens on Sunny every time.
//
//   Play Panel/Root/Window/Race/Modes/{OneWay, TwoWay, TimeAttack, Bomb}/Active
//   Play Panel/Root/Window/Race/Start
// The holder "Play Panel" carries the RaceStarter, so a script reaches it while the
// panel is closed too.
#include "content/animated_panel.h"
#include "content/menu_panels.h"
#include "content/race_flow.h"
#include "content/settings_builders.h"
#include "content/ui_builders.h"

#include "audio/audio_trigger.h"
#include "audio/clips_library.h"
#include "localization/language_selector.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

#include <array>

namespace Content {
namespace {

using Engine::Racing::GameMode;

constexpr std::array<GameMode, 4> kModes{GameMode::OneWay, GameMode::TwoWay, GameMode::TimeAttack,
                                         GameMode::Bomb};
constexpr Engine::Vec2 kModeSize{200, 70};

// The button's caption follows the language: the translation of `key`.
void Localize(Engine::UI::Button* button, const char* key) {
  auto* caption = button->GetSceneObject()->GetComponentInChildren<Engine::UI::Label>(true);
  caption->SetRaycastTarget(false);
  caption->GetSceneObject()->AddComponent<LanguageSelector>()->Key = key;
}

void BuildRaceStart(Engine::World& world, Engine::SceneObject* holder, Engine::SceneObject* window) {
  Engine::World::LifecycleBatch batch(world);  // the captions see their keys when created
  auto* starter = holder->AddComponent<RaceStarter>();
  Engine::SceneObject* race = world.CreateObject("Race", window);
  Place(race, {0, -330}, {900, 160});
  Engine::SceneObject* modes = world.CreateObject("Modes", race);
  Place(modes, {0, 40}, {900, 80});
  std::array<Engine::UI::Image*, kModes.size()> marks{};
  for (size_t i = 0; i < kModes.size(); ++i) {
    const char* name = GameModeName(kModes[i]);
    Engine::UI::Button* button = MakeButton(world, name, modes, "ButtonOption",
                                            {-330.0f + 220.0f * static_cast<float>(i), 0}, kModeSize, "", 30);
    Localize(button, name);
    Engine::UI::Image* mark =
        MakeImage(world, "Active", button->GetSceneObject(), "OptionSelected", Engine::Color::White());
    Stretch(mark->GetSceneObject());
    mark->SetRaycastTarget(false);
    mark->GetSceneObject()->SetActive(kModes[i] == starter->selectedMode);
    marks[i] = mark;
    button->GetSceneObject()->AddComponent<AudioTrigger>()->ClipName = ClipsLibrary::Menu_Selection;
  }
  // Each mode button marks itself and unmarks the others.
  for (size_t i = 0; i < kModes.size(); ++i) {
    std::array<Engine::Handle<Engine::UI::Image>, kModes.size()> handles;
    for (size_t k = 0; k < kModes.size(); ++k)
      handles[k] = marks[k];
    Engine::Handle<RaceStarter> s(starter);
    auto* button = marks[i]->GetSceneObject()->Parent()->GetComponent<Engine::UI::Button>();
    button->onClick.AddListener([s, handles, i] {
      if (!s) return;
      s->ChooseMode(kModes[i]);
      for (size_t k = 0; k < handles.size(); ++k)
        if (handles[k]) handles[k]->GetSceneObject()->SetActive(k == i);
    });
  }
  Engine::UI::Button* start = MakeButton(world, "Start", race, "ButtonMenu", {0, -50}, {360, 80}, "", 44);
  Localize(start, "Start");
  start->GetSceneObject()->AddComponent<AudioTrigger>()->ClipName = ClipsLibrary::Menu_Selection;
  Engine::Handle<RaceStarter> s(starter);
  start->onClick.AddListener([s] {
    if (s) s->StartRace();
  });
}

}  // namespace

MenuPanel* BuildPlayPanel(Engine::World& world, Engine::SceneObject* canvas) {
  const AnimatedPanel p = BuildAnimatedPanel(world, canvas, "Play Panel", "Play");
  BuildStageWindow(world, p.window);
  BuildRaceStart(world, p.holder, p.window);
  return p.panel;
}

}  // namespace Content
