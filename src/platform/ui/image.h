#pragma once
// Image: a sprite drawn in a UI rectangle, with a colour and, for filled images,
// the fraction shown (fill amount). Sprites are named; the headless engine keeps
// the name and draws nothing.
#include "platform/ui/graphic.h"

#include <string>

namespace Engine::UI {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
 public:
  const std::string& Sprite() const { return sprite; }
  void SetSprite(std::string name) { sprite = std::move(name); }
  // Shown instead of Sprite() while not empty (a control's sprite-swap transition).
  const std::string& OverrideSprite() const { return overrideSprite; }
  void SetOverrideSprite(std::string name) { overrideSprite = std::move(name); }
  const std::string& ActiveSprite() const { return overrideSprite.empty() ? sprite : overrideSprite; }

  ImageType Type() const { return type; }
  void SetType(ImageType value) { type = value; }
  FillMethod GetFillMethod() const { return fillMethod; }
  void SetFillMethod(FillMethod value) { fillMethod = value; }
  float FillAmount() const { return fillAmount; }
  void SetFillAmount(float value);  // clamped to 0..1; NaN reads as 0
  bool FillClockwise() const { return fillClockwise; }
  void SetFillClockwise(bool value) { fillClockwise = value; }
  bool PreserveAspect() const { return preserveAspect; }
  void SetPreserveAspect(bool value) { preserveAspect = value; }

 private:
  std::string sprite;
  std::string overrideSprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1.0f;
  bool fillClockwise = true;
  bool preserveAspect = false;
};

}  // namespace Engine::UI
