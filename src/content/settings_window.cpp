// The settings panel's rows: language, effects and music levels, graphics
// quality and control scheme, top to bottom. Every option button clicks with
// "Menu_Selection" and shows its "Active" mark while selected.
#include "content/settings_builders.h"
#include "content/ui_builders.h"

#include "app/global_refs.h"
#include "audio/audio_trigger.h"
#include "audio/clips_library.h"
#include "localization/language_selector.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "settings/settings_panel.h"

#include <optional>
#include <vector>

namespace Content {
namespace {

using Engine::SceneObject;

constexpr Engine::Vec2 kRowSize{900, 110};
constexpr Engine::Vec2 kOptionSize{200, 80};
// With buttons 200 wide, this leaves 20 between neighbours.
constexpr float kOptionGap = 220;  // between option centres
constexpr float kCaptionSize = 36;

struct Option {
  const char* name;  // the object's, also its translation key
  std::optional<int> index;
};

// The name does three jobs: object name, first caption text and translation key. Renaming a row
// therefore also changes which translation it looks up.
SceneObject* MakeRow(Engine::World& world, SceneObject* window, const char* name, float y) {
  SceneObject* row = world.CreateObject(name, window);
  Place(row, {0, y}, kRowSize);
  Engine::UI::Label* caption = MakeLabel(world, row, name, kCaptionSize);
  caption->SetRaycastTarget(false);
  Place(caption->GetSceneObject(), {-330, 0}, {240, kRowSize.y});
  caption->GetSceneObject()->AddComponent<LanguageSelector>()->Key = name;
  return row;
}

// `indices`: the option index of each button; the row's options between them
// have no button (the quality row's indices are the engine's levels 0, 2 and 5).
void FillRow(Engine::World& world, SceneObject* row, Marlo::UI::ButtonToggleGroup& group,
             const std::vector<std::pair<const char*, int>>& buttons, int optionCount) {
  // Sized by the option count, not the button count, so the toggle group can be indexed by the
  // setting's own value. For quality that is six entries, of which 1, 3 and 4 stay empty. Every
  // index in `buttons` must be below optionCount.
  group.Options.assign(static_cast<size_t>(optionCount), {});
  for (size_t i = 0; i < buttons.size(); ++i) {
    const auto& [name, index] = buttons[i];
    // The place follows the button's position in the list, not its option index: "High" has index
    // 5 but is third, at -120 + 220 * 2 = 320.
    Engine::UI::Button* button =
        MakeButton(world, name, row, "ButtonOption", {-120 + kOptionGap * static_cast<float>(i), 0},
                   kOptionSize, name, kCaptionSize);
    SceneObject* o = button->GetSceneObject();
    o->GetComponentInChildren<Engine::UI::Label>(true)->SetRaycastTarget(false);
    o->GetComponentInChildren<Engine::UI::Label>(true)
        ->GetSceneObject()
        ->AddComponent<LanguageSelector>()
        ->Key = name;
    Engine::UI::Image* mark = MakeImage(world, "Active", o, "OptionSelected", Engine::Color::White());
    Stretch(mark->GetSceneObject());
    // The mark covers the whole button, so it would swallow the button's taps if it were a raycast
    // target.
    mark->SetRaycastTarget(false);
    o->AddComponent<AudioTrigger>()->ClipName = ClipsLibrary::Menu_Selection;
    group.Options[static_cast<size_t>(index)] = {button, mark};
  }
}

Engine::UI::Slider* MakeSlider(Engine::World& world, SceneObject* row) {
  Engine::UI::Image* track = MakeImage(world, "Slider", row, "SliderTrack", Engine::Color::White());
  Place(track->GetSceneObject(), {100, 0}, {560, 40});
  auto* slider = track->GetSceneObject()->AddComponent<Engine::UI::Slider>();
  // The sliders work on a level from 0 to 1, the full range for both effects and music.
  slider->SetMinValue(0);
  slider->SetMaxValue(1);
  return slider;
}

}  // namespace

SettingsPanel* BuildSettingsWindow(Engine::World& world, SceneObject* host, SceneObject* window) {
  // Holds back the panel's start-up until its option groups and sliders are filled in below; it is
  // added to the host before any of them exist.
  Engine::World::LifecycleBatch batch(world);
  auto* panel = host->AddComponent<SettingsPanel>();
  // The scene's GlobalRefs must be built before this runs. If there is none, the panel's mixer is
  // left unset here and the rows are built all the same.
  if (GlobalRefs* refs = GlobalRefs::Instance()) panel->MainMixer = refs->MainMixer;

  // The rows sit 120 apart, from 220 down to -260, which leaves 10 between rows that are 110 high.
  FillRow(world, MakeRow(world, window, "Language", 220), panel->Language, {{"English", 0}, {"Arabic", 1}},
          2);
  panel->SfxSlider = MakeSlider(world, MakeRow(world, window, "Effects", 100));
  panel->MusicSlider = MakeSlider(world, MakeRow(world, window, "Music", -20));
  FillRow(world, MakeRow(world, window, "Quality", -140), panel->Quality,
          {{"Low", 0}, {"Medium", 2}, {"High", 5}}, 6);
  // These numbers are the positions in the group's options, so reordering the buttons is harmless
  // but renumbering them changes what each one selects.
  FillRow(world, MakeRow(world, window, "Controls", -260), panel->CarControl,
          {{"Buttons", 0}, {"Gyro", 1}, {"Steering", 2}}, 3);
  return panel;
}

}  // namespace Content
