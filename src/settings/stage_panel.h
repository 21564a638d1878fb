#pragma once
// StagePanel: the choice of a stage's weather, showing the maps of the chosen
// weather only. It opens on Sunny every time it is enabled, whatever was chosen
// before.
#include "platform/engine/component.h"
#include "settings/button_toggle_group.h"

#include <vector>

enum class StageWeather { Sunny = 0, Night = 1, Rainy = 2 };

struct Map {
  Engine::Handle<Engine::SceneObject> Object;
  StageWeather Weather = StageWeather::Sunny;
};

class StagePanel : public Engine::Component {
 public:
  Marlo::UI::ButtonToggleGroup WeatherToggle;  // one option per StageWeather, in index order
  std::vector<Map> Maps;                       // set in the scene

 protected:
  void OnStart() override;
  void OnEnable() override;
  void RemapReferences(const ReferenceMap& map) override;

 private:
  void ShowSunny();
  void OnWeather(int value);
  bool started = false;  // OnEnable before the first start leaves the work to OnStart
};
