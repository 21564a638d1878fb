#pragma once
// A picker on a canvas of the 1920 x 1080 test screen, with a journal of the
// events it raises, and helpers that put views beside it.
#include "garage/hsv_color_picker.h"
#include "platform/ui_fixture.h"

#include <fmt/core.h>

#include <string>
#include <vector>

namespace Testing {

class PickerFixture : public UiFixture {
 protected:
  void SetUp() override {
    canvas = MakeCanvas("Canvas");
    root = MakeFullRect("Picker", canvas);
    picker = root->AddComponent<HsvColorPicker>();
    picker->InternalValueChanged.AddListener(
        [this](Engine::Color c) { events.push_back("internal " + Text(c)); });
    picker->OnHsvChanged.AddListener([this](float h, float s, float v) {
      events.push_back(fmt::format("hsv {:.4f} {:.4f} {:.4f}", h, s, v));
    });
    picker->OnValueChanged.AddListener([this](Engine::Color c) { events.push_back("value " + Text(c)); });
  }
  static std::string Text(const Engine::Color& c) {
    return fmt::format("{:.4f} {:.4f} {:.4f} {:.4f}", c.r, c.g, c.b, c.a);
  }
  // Events of the value kind ("value ..."): what the rest of the game hears.
  int ValueEvents() const {
    int n = 0;
    for (const std::string& e : events)
      n += e.rfind("value ", 0) == 0;
    return n;
  }

  Engine::SceneObject* canvas = nullptr;
  Engine::SceneObject* root = nullptr;
  HsvColorPicker* picker = nullptr;
  std::vector<std::string> events;
};

}  // namespace Testing
