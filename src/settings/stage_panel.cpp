/*
 * Shows the map objects of the weather picked in the toggle row and hides the others. Marking an
 * option does not report it, so ShowSunny raises the callback itself, and OnStart attaches
 * OnWeather before calling it.
 */
#include "settings/stage_panel.h"

#include "platform/engine/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

void StagePanel::OnStart() {
  WeatherToggle.Init(0);
  WeatherToggle.OnValueChanged += Engine::Delegate<int>::Target::Bind(this, &StagePanel::OnWeather);
  started = true;
  ShowSunny();
}

void StagePanel::OnEnable() {
  if (started) ShowSunny();
}

void StagePanel::ShowSunny() {
  WeatherToggle.Init(0);
  if (WeatherToggle.OnValueChanged) WeatherToggle.OnValueChanged(0);
}

void StagePanel::OnWeather(int value) {
  // Picking Night (1) activates the maps tagged Night and deactivates the rest.
  for (const Map& m : Maps)
    if (m.Object) m.Object->SetActive(static_cast<int>(m.Weather) == value);
}

void StagePanel::RemapReferences(const ReferenceMap& map) {
  for (Map& m : Maps)
    map.Remap(m.Object);
  for (Marlo::UI::ToggleBttn& option : WeatherToggle.Options) {
    map.Remap(option.Bttn);
    map.Remap(option.ActiveImage);
  }
}
