#pragma once
// The picker's generated pictures: the gradient behind a channel slider and the
// saturation/value box with its two-axis slider.
//
// Each texture is an RGBA pixel buffer owned by the view's raw image, marked not
// to be saved, replaced (the old one released at once) only when what it shows
// changes, and released when the view is destroyed. A gradient depends on the
// channel, the direction and the other channels, so moving the red slider redraws
// the green and blue gradients but not the red one; the box depends on the hue
// alone.
#include "garage/hsv_color_picker.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/slider.h"
#include "platform/ui/texture.h"

#include <array>
#include <memory>

namespace Engine::UI {
class RawImage;
}
class BoxSlider;

class ColorSliderImage : public Engine::Component {
 public:
  Engine::Handle<HsvColorPicker> Picker;
  ColorValues Type = ColorValues::R;
  Engine::UI::SliderDirection Direction = Engine::UI::SliderDirection::LeftToRight;

  // Pixels along the gradient: 255 for R, G, B, A (the last one 254), 360 for the
  // hue, 100 for saturation and value. Throws NotImplementedError for a channel
  // outside ColorValues.
  static int GradientLength(ColorValues type);
  int Redraws() const { return redraws; }  // textures built so far

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void RemapReferences(const ReferenceMap& map) override;

 private:
  void ColorChanged(Engine::Color) { RegenerateTexture(); }
  void HsvChanged(float, float, float) { RegenerateTexture(); }
  void RegenerateTexture();

  // What the last texture was drawn from: base colour (8-bit), h, s, v, type, direction.
  struct Source {
    Engine::UI::Color32 base;
    float h = 0, s = 0, v = 0;
    ColorValues type = ColorValues::R;
    Engine::UI::SliderDirection direction = Engine::UI::SliderDirection::LeftToRight;
    friend bool operator==(const Source&, const Source&) = default;
  };

  Engine::Handle<Engine::UI::RawImage> image;
  std::shared_ptr<Engine::UI::Texture> texture;  // the one this view made and shows
  Source drawn;
  bool hasDrawn = false;
  Engine::Handle<HsvColorPicker> subscribed;  // the picker listened to while enabled
  int redraws = 0;
};

class SVBoxSlider : public Engine::Component {
 public:
  static constexpr int kSize = 100;  // pixels on each side of the box

  Engine::Handle<HsvColorPicker> Picker;

  int Redraws() const { return redraws; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override;
  void RemapReferences(const ReferenceMap& map) override;

 private:
  void HsvChanged(float h, float s, float v);
  void SliderChanged(float saturation, float value);
  void RegenerateSVTexture();

  Engine::Handle<BoxSlider> slider;
  Engine::Handle<Engine::UI::RawImage> image;
  std::shared_ptr<Engine::UI::Texture> texture;
  float lastH = -1;
  float drawnHue = -1;  // the hue (0..1) the shown texture was drawn for
  bool listen = true;   // false while the model moves the box, so the move is not echoed back
  int redraws = 0;
};
