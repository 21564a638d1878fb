#pragma once
// Graphic: the base of every drawn UI element (images, raw images, labels). It
// holds the colour the game sets, whether the element catches pointer raycasts,
// and the tint a control's press transition lays over it. The tint is kept apart
// from the colour so that a fade of the colour and a press tint never overwrite
// each other; what is drawn is colour × tint.
#include "platform/engine/component.h"
#include "platform/math/math.h"

namespace Engine::UI {

class Canvas;

class Graphic : public Component {
 public:
  const Color& GetColor() const { return color; }
  void SetColor(const Color& value) { color = value; }
  float Alpha() const { return color.a; }
  void SetAlpha(float alpha) { color.a = alpha; }  // keeps RGB

  // Caught by pointer raycasts while enabled on an active object.
  bool RaycastTarget() const { return raycastTarget; }
  void SetRaycastTarget(bool value) { raycastTarget = value; }

  const Color& Tint() const { return tint; }
  void SetTint(const Color& value) { tint = value; }
  Color DrawnColor() const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
  }

  // The outermost canvas above (or on) this element's object; null outside a canvas.
  Canvas* RootCanvas() const;

 protected:
  void OnCreate() override;  // a UI element always has a rectangle

 private:
  Color color = Color::White();
  Color tint = Color::White();
  bool raycastTarget = true;
};

}  // namespace Engine::UI
