/*
 * Draws the pixel textures behind the colour picker's controls and swaps them onto raw images. A
 * picker event reaches a view's handler, which asks for a redraw; the redraw compares what the
 * picture depends on with what was last drawn and returns early when nothing relevant moved.
 * ColorSliderImage listens only while enabled, so it checks again on enabling. SVBoxSlider listens
 * from creation to destruction and also writes the player's moves back to the picker. Both swap
 * textures through Replace, which keeps the raw image and the owning pointer in step.
 */
#include "garage/color_textures.h"

#include "garage/box_slider.h"
#include "garage/color_views.h"
#include "platform/errors.h"
#include "platform/ui/raw_image.h"

#include <string>
#include <vector>

namespace {

using ColorListener = Engine::Event<Engine::Color>::Listener;
using HsvListener = Engine::Event<float, float, float>::Listener;
using Engine::UI::Color32;
using Engine::UI::SliderDirection;

constexpr const char* kMissing = "HsvColorPicker reference is missing.";

Color32 Rgb(double h, double s, double v) {
  return Color32::FromColor(HsvColorUtil::ConvertHsvToRgb(h, s, v, 1.0f));
}

// Shows `next` on the raw image in place of `current`, which is released at once.
void Replace(Engine::UI::RawImage* image, std::shared_ptr<Engine::UI::Texture>& current,
             std::shared_ptr<Engine::UI::Texture> next) {
  // The image lets go before `current` is dropped, so it does not hold on to the old texture. A
  // null `next` leaves the image empty, which is how the views release their texture on
  // destruction.
  if (image && image->GetTexture() == current) image->SetTexture(nullptr);
  current = std::move(next);
  if (image) image->SetTexture(current);
}

}  // namespace

// --- ColorSliderImage

int ColorSliderImage::GradientLength(ColorValues type) {
  switch (type) {
    case ColorValues::R:
    case ColorValues::G:
    case ColorValues::B:
    case ColorValues::A:
      return 255;
    case ColorValues::Hue:
      return 360;
    case ColorValues::Saturation:
    case ColorValues::Value:
      return 100;
  }
  // Only a number cast into the enum gets here. RegenerateTexture calls this before it touches the
  // old texture, so a throw leaves the shown picture in place.
  throw Engine::NotImplementedError("ColorSliderImage: no gradient for channel " +
                                    std::to_string(static_cast<int>(type)));
}

// Draws even without a picker; a red slider then shows black to red.
void ColorSliderImage::OnCreate() {
  image = GetComponent<Engine::UI::RawImage>();
  FindHsvColorPicker(*this, Picker, kMissing);
  RegenerateTexture();
}

void ColorSliderImage::OnEnable() {
  HsvColorPicker* p = Picker.Get();
  if (!p || subscribed) return;
  p->InternalValueChanged.AddListener(ColorListener::Bind(this, &ColorSliderImage::ColorChanged));
  p->OnHsvChanged.AddListener(HsvListener::Bind(this, &ColorSliderImage::HsvChanged));
  subscribed = p;
  RegenerateTexture();  // the colour may have moved while it was off
}

void ColorSliderImage::OnDisable() {
  // Removal goes through `subscribed`, not Picker: Picker is public and may have been pointed
  // elsewhere since the listeners were added.
  if (HsvColorPicker* p = subscribed.Get()) {
    p->InternalValueChanged.RemoveListener(ColorListener::Bind(this, &ColorSliderImage::ColorChanged));
    p->OnHsvChanged.RemoveListener(HsvListener::Bind(this, &ColorSliderImage::HsvChanged));
  }
  subscribed.Reset();
}

void ColorSliderImage::OnDestroy() {
  // Harmless after an earlier disable, because `subscribed` is empty by then.
  OnDisable();
  Replace(image.Get(), texture, nullptr);
}

void ColorSliderImage::RemapReferences(const ReferenceMap& map) {
  map.Remap(Picker);
  map.Remap(image);
  // A clone draws its own texture rather than sharing (and later releasing) this one.
  texture.reset();
  hasDrawn = false;
  // A copied handle would make OnEnable believe the clone is already listening.
  subscribed.Reset();
}

// Works in four steps: collect what the gradient depends on, stop if that was already drawn,
// compute the colours in a line, then lay the line into a one-pixel-thick texture.
void ColorSliderImage::RegenerateTexture() {
  // source: what this gradient shows of the picker's colour (black and zeros
  // without a picker); the rest stays zero so that it never forces a redraw
  HsvColorPicker* p = Picker.Get();
  const Color32 base = p ? Color32::FromColor(p->CurrentColor()) : Color32{0, 0, 0, 255};
  Source source;
  source.type = Type;
  source.direction = Direction;
  switch (Type) {
    case ColorValues::R:
      // The slider's own channel is zeroed, so red going from 10 to 200 leaves the source equal
      // and the red gradient is kept.
      source.base = {0, base.g, base.b, 255};
      break;
    case ColorValues::G:
      source.base = {base.r, 0, base.b, 255};
      break;
    case ColorValues::B:
      source.base = {base.r, base.g, 0, 255};
      break;
    case ColorValues::Saturation:
      source.h = p ? p->H() : 0;
      source.v = p ? p->V() : 0;
      break;
    case ColorValues::Value:
      source.h = p ? p->H() : 0;
      source.s = p ? p->S() : 0;
      break;
    // Alpha and hue gradients depend on no other channel, so only a change of type or direction
    // redraws them.
    default:
      break;
  }
  if (hasDrawn && source == drawn && texture) return;

  // pixels along the gradient, alpha always 255
  const int n = GradientLength(Type);
  // A stored hue of 0.5 becomes 180 degrees.
  const double h = static_cast<double>(source.h) * 360.0;
  std::vector<Color32> line(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    // A hue line runs to index 359, which does not fit 8 bits, so the index is capped before the
    // cast.
    const auto c = static_cast<uint8_t>(i < 255 ? i : 255);
    Color32& px = line[static_cast<size_t>(i)];
    switch (Type) {
      case ColorValues::R:
        px = {c, source.base.g, source.base.b, 255};
        break;
      case ColorValues::G:
        px = {source.base.r, c, source.base.b, 255};
        break;
      case ColorValues::B:
        px = {source.base.r, source.base.g, c, 255};
        break;
      case ColorValues::A:
        px = {c, c, c, 255};
        break;
      case ColorValues::Hue:
        px = Rgb(i, 1, 1);
        break;
      case ColorValues::Saturation:
        // The last pixel is at 99 / 100, so the line ends at 0.99 rather than 1.
        px = Rgb(h, i / 100.0, source.v);
        break;
      case ColorValues::Value:
        px = Rgb(h, source.s, i / 100.0);
        break;
    }
    px.a = 255;
  }

  // lay it out along the direction
  const bool horizontal =
      Direction == SliderDirection::LeftToRight || Direction == SliderDirection::RightToLeft;
  const bool inverted =
      Direction == SliderDirection::RightToLeft || Direction == SliderDirection::TopToBottom;
  auto next =
      std::make_shared<Engine::UI::Texture>(horizontal ? n : 1, horizontal ? 1 : n, "ColorSliderImage");
  next->SetDontSave(true);
  for (int i = 0; i < n; ++i) {
    // With 100 pixels and an inverted direction, colour 0 lands at pixel 99 and colour 99 at pixel
    // 0.
    const int at = inverted ? n - 1 - i : i;
    next->SetPixel(horizontal ? at : 0, horizontal ? 0 : at, line[static_cast<size_t>(i)]);
  }
  next->Apply();
  Replace(image.Get(), texture, std::move(next));
  // The doubled extent lies across the one-pixel side; along the gradient it stays 1, so the
  // gradient appears once.
  if (Engine::UI::RawImage* raw = image.Get())
    raw->SetUvRect(horizontal ? Engine::UI::UvRect{0, 0, 1, 2} : Engine::UI::UvRect{0, 0, 2, 1});
  drawn = source;
  hasDrawn = true;
  ++redraws;
}

// --- SVBoxSlider

void SVBoxSlider::OnCreate() {
  slider = GetComponent<BoxSlider>();
  image = GetComponent<Engine::UI::RawImage>();
  HsvColorPicker* p = FindHsvColorPicker(*this, Picker, kMissing);
  // Drawn before the picker check, so a box without a picker still shows a picture, for hue 0.
  RegenerateSVTexture();
  if (!p) return;
  p->OnHsvChanged.AddListener(HsvListener::Bind(this, &SVBoxSlider::HsvChanged));
  if (BoxSlider* s = slider.Get())
    s->OnValueChanged().AddListener(
        Engine::Event<float, float>::Listener::Bind(this, &SVBoxSlider::SliderChanged));
}

void SVBoxSlider::OnEnable() {
  // The hue may have moved while the box was off; an unchanged hue keeps the texture.
  RegenerateSVTexture();
}

void SVBoxSlider::OnDestroy() {
  if (HsvColorPicker* p = Picker.Get())
    p->OnHsvChanged.RemoveListener(HsvListener::Bind(this, &SVBoxSlider::HsvChanged));
  if (BoxSlider* s = slider.Get())
    s->OnValueChanged().RemoveListener(
        Engine::Event<float, float>::Listener::Bind(this, &SVBoxSlider::SliderChanged));
  Replace(image.Get(), texture, nullptr);
}

void SVBoxSlider::RemapReferences(const ReferenceMap& map) {
  map.Remap(Picker);
  map.Remap(slider);
  map.Remap(image);
  texture.reset();
  // No real hue is negative, so the clone's next check cannot match and draws its own texture.
  drawnHue = -1;
}

// Carries the model to the box. Each axis is pushed only when it differs, and with `listen` down,
// so SliderChanged does not write the pushed value back to the picker.
void SVBoxSlider::HsvChanged(float h, float s, float v) {
  if (h != lastH) {
    lastH = h;
    RegenerateSVTexture();
  }
  BoxSlider* box = slider.Get();
  if (!box) return;
  // Re-armed right after each push: a box already at the value does not notify,
  // and a flag left down would swallow the player's next move.
  if (box->NormalizedValue() != s) {
    listen = false;
    box->SetNormalizedValue(s);
    listen = true;
  }
  if (box->NormalizedValueY() != v) {
    listen = false;
    box->SetNormalizedValueY(v);
    listen = true;
  }
}

void SVBoxSlider::SliderChanged(float saturation, float value) {
  if (listen)
    if (HsvColorPicker* p = Picker.Get()) {
      // Both numbers are the handler's own copies, so a push to the box caused by the first
      // assignment cannot alter the second.
      p->AssignColor(ColorValues::Saturation, saturation);
      p->AssignColor(ColorValues::Value, value);
    }
  listen = true;
}

void SVBoxSlider::RegenerateSVTexture() {
  HsvColorPicker* p = Picker.Get();
  const float hue = p ? p->H() : 0;
  // Saturation and value are not compared: they move the handle, not the picture.
  if (texture && hue == drawnHue) return;
  const double h = static_cast<double>(hue) * 360.0;
  auto next = std::make_shared<Engine::UI::Texture>(kSize, kSize, "SVBoxSlider");
  next->SetDontSave(true);
  // Saturation grows with x and value with y, so pixel (50, 99) shows saturation 0.5 at value
  // 0.99.
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      next->SetPixel(x, y, Rgb(h, x / 100.0, y / 100.0));
  next->Apply();
  Replace(image.Get(), texture, std::move(next));
  drawnHue = hue;
  ++redraws;
}
