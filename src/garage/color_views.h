#pragma once
// The colour picker's views: small components on UI controls that follow an
// HsvColorPicker and write the player's changes back to it.
//
// A view whose picker is not set takes the first HsvColorPicker on its object or
// above it when it is created; without one it logs "HsvColorPicker reference is
// missing." and stays inert. Views subscribe when created (ColorLabel: while
// enabled) and unsubscribe when destroyed. Main thread only.
//
// The gradients behind the sliders and the saturation/value box are in
// color_textures.h.
#include "garage/hsv_color_picker.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

#include <string>
#include <vector>

namespace Engine::UI {
class Image;
class InputField;
class Label;
class Slider;
}  // namespace Engine::UI

// The picker a view follows: the one set, else the first among the object and its
// parents; logs `missingLine` when there is none.
HsvColorPicker* FindHsvColorPicker(Engine::Component& view, Engine::Handle<HsvColorPicker>& picker,
                                   const char* missingLine);

// Colours the image on its object with the picker's colour (a swatch).
class ColorImage : public Engine::Component {
 public:
  Engine::Handle<HsvColorPicker> Picker;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void RemapReferences(const ReferenceMap& map) override;

 private:
  void ColorChanged(Engine::Color color);

  Engine::Handle<Engine::UI::Image> image;
};

// Shows one channel as text: Prefix + MinValue + value × (MaxValue − MinValue),
// a whole number (rounded down) with Precision below 1, else with Precision
// decimals.
class ColorLabel : public Engine::Component {
 public:
  Engine::Handle<HsvColorPicker> Picker;
  ColorValues Type = ColorValues::R;
  std::string Prefix = "R: ";
  float MinValue = 0;
  float MaxValue = 255;
  int Precision = 0;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }
  void RemapReferences(const ReferenceMap& map) override;

 private:
  void ColorChanged(Engine::Color) { UpdateValue(); }
  void HsvChanged(float, float, float) { UpdateValue(); }
  void UpdateValue();
  std::string ConvertToDisplayString(float value) const;

  Engine::Handle<Engine::UI::Label> label;
  Engine::Handle<HsvColorPicker> subscribed;  // the picker this label listens to now
};

// Keeps the slider on its object at one channel of the picker, and writes the
// player's moves back to that channel.
class ColorSlider : public Engine::Component {
 public:
  Engine::Handle<HsvColorPicker> Hsvpicker;
  ColorValues Type = ColorValues::R;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void RemapReferences(const ReferenceMap& map) override;

 private:
  void ColorChanged(Engine::Color color);
  void HsvChanged(float hue, float saturation, float value);
  void SliderChanged(float value);
  void Show(float component);

  Engine::Handle<Engine::UI::Slider> slider;
  bool listen = true;  // false while the model moves the slider, so the move is not echoed back
};

// The picker's colour as hex text in the input field on its object; a text the
// player finishes editing is read back (#RGB, #RGBA, #RRGGBB, #RRGGBBAA).
class HexColorField : public Engine::Component {
 public:
  Engine::Handle<HsvColorPicker> Hsvpicker;
  bool DisplayAlpha = false;

  // "#FF8800", or "#FF8800CC" with alpha; each channel in 8 bits.
  static std::string ColorToHex(const Engine::Color& color, bool displayAlpha);
  // False (and transparent black) unless the text is one of the four forms.
  static bool HexToColor(const std::string& hex, Engine::Color& color);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void RemapReferences(const ReferenceMap& map) override;

 private:
  void UpdateHex(Engine::Color color);
  void UpdateColor(const std::string& text);

  Engine::Handle<Engine::UI::InputField> hexInputField;
};

// A row of preset swatches: CreatePresetButton shows the next hidden one in the
// picker's colour, PresetSelect picks a swatch's colour. Both are bound to
// buttons by the scene.
class ColorPresets : public Engine::Component {
 public:
  Engine::Handle<HsvColorPicker> Picker;
  std::vector<Engine::Handle<Engine::SceneObject>> Presets;
  Engine::Handle<Engine::UI::Image> CreatePresetImage;

  void CreatePresetButton();
  void PresetSelect(Engine::UI::Image* sender);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void RemapReferences(const ReferenceMap& map) override;

 private:
  void ColorChanged(Engine::Color color);
};
