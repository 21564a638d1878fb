#pragma once
// HsvColorPicker: the colour model behind the picker's views. It keeps the colour
// in RGB and HSV at once: an RGB write recomputes HSV (through 8-bit channels, see
// hsv_color.h), an HSV write recomputes RGB, and alpha stands alone.
//
// Every change is sent to the views: InternalValueChanged with the colour, then
// OnHsvChanged with (hue 0..1, saturation, value). A change that came from the
// player through a view is then announced on OnValueChanged; SetColor and Send
// are not (they are how code shows a colour without it counting as picked). A
// write of the current value sends nothing.
//
// Main thread only. Views hold the picker through handles, so a destroyed picker
// reads as missing.
#include "garage/color_picker.h"
#include "garage/hsv_color.h"

class HsvColorPicker : public Qor::External::ColorPickers::ColorPicker {
 public:
  Engine::Event<float, float, float> OnHsvChanged;  // hue 0..1, saturation, value
  Engine::Event<Engine::Color> InternalValueChanged;

  Engine::Color CurrentColor() const { return {red, green, blue, alpha}; }

  float H() const { return hue; }  // a fraction of the full circle
  void SetH(float value);
  float S() const { return saturation; }
  void SetS(float value);
  float V() const { return brightness; }
  void SetV(float value);
  float R() const { return red; }
  void SetR(float value);
  float G() const { return green; }
  void SetG(float value);
  float B() const { return blue; }
  void SetB(float value);
  float A() const { return alpha; }
  void SetA(float value);

  // Within a squared distance of 1e-10 of the current colour nothing happens.
  void SetColor(const Engine::Color& color) override;
  // The whole colour as the player picked it in a view (hex text, a preset): as
  // SetColor, but announced on OnValueChanged, because it is the player's choice.
  void AssignColor(const Engine::Color& color);
  // The setter of one channel, as a view writes it; an unknown channel is ignored.
  void AssignColor(ColorValues type, float value);
  // `Hue` answers 0..1; an unknown channel answers 0.
  float GetValue(ColorValues type) const;
  void Send() { SendChangedEvent(false); }
  void Init() override {}

 protected:
  void OnEnable() override { RgbChanged(); }
  void OnStart() override;

 private:
  void RgbChanged();  // HSV from the 8-bit RGB
  void HsvChanged();  // RGB from HSV; alpha kept
  void SendChangedEvent(bool valueChanged);
  void WriteColor(const Engine::Color& color, bool valueChanged);
  void Write(float& field, float value, void (HsvColorPicker::*recompute)());

  float hue = 0;
  float saturation = 0;
  float brightness = 0;
  float red = 1;
  float green = 0;
  float blue = 0;
  float alpha = 1;
};
