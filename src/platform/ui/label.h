#pragma once
// Label: rich text drawn in a UI rectangle. The text keeps its markup (colour,
// size and inline sprite tags) as written; the headless engine lays out nothing.
// An inline sprite set names the sprite sheet that <sprite> tags draw from.
//
// Alignment is a grid: a vertical band (top, middle, bottom) times a horizontal
// placement (left, center, right, justified, flush).
#include "platform/ui/graphic.h"

#include <string>

namespace Engine::UI {

enum class VerticalBand { Top, Middle, Bottom };
enum class HorizontalPlacement { Left, Center, Right, Justified, Flush };

enum class TextAlignment {
  TopLeft,
  TopCenter,
  TopRight,
  TopJustified,
  TopFlush,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  MiddleJustified,
  MiddleFlush,
  BottomLeft,
  BottomCenter,
  BottomRight,
  BottomJustified,
  BottomFlush,
};

constexpr TextAlignment MakeAlignment(VerticalBand band, HorizontalPlacement placement) {
  return static_cast<TextAlignment>(static_cast<int>(band) * 5 + static_cast<int>(placement));
}
constexpr VerticalBand BandOf(TextAlignment a) {
  return static_cast<VerticalBand>(static_cast<int>(a) / 5);
}
constexpr HorizontalPlacement PlacementOf(TextAlignment a) {
  return static_cast<HorizontalPlacement>(static_cast<int>(a) % 5);
}
const char* TextAlignmentName(TextAlignment a);  // "TopLeft", "MiddleJustified", ...

class Label : public Graphic {
 public:
  const std::string& Text() const { return text; }
  void SetText(std::string value) { text = std::move(value); }
  TextAlignment Alignment() const { return alignment; }
  void SetAlignment(TextAlignment value) { alignment = value; }
  float FontSize() const { return fontSize; }
  void SetFontSize(float value) { fontSize = value; }
  // Markup tags are read as tags (true) or shown as typed (false).
  bool RichText() const { return richText; }
  void SetRichText(bool value) { richText = value; }
  const std::string& SpriteSet() const { return spriteSet; }
  void SetSpriteSet(std::string name) { spriteSet = std::move(name); }

 private:
  std::string text;
  TextAlignment alignment = TextAlignment::TopLeft;
  float fontSize = 36.0f;
  bool richText = true;
  std::string spriteSet;
};

}  // namespace Engine::UI
