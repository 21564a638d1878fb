#pragma once
// Canvas: the root of a screen-space overlay UI. Its rectangle covers the screen
// (screen size ÷ scale factor, centred on the screen) and everything below it is
// laid out from its rectangle, so a UI element's world position is in screen
// pixels with the origin at the bottom left.
//
// Canvases are drawn in sorting order, the highest on top; among equal orders the
// one created later is on top. A canvas below another canvas is part of the outer
// one (nested sorting is not modelled). Pointer raycasts reach a canvas's
// elements only when its object also carries an enabled RaycastReceiver.
#include "platform/engine/component.h"
#include "platform/math/math.h"

namespace Engine {
class World;
}

namespace Engine::UI {

class Canvas : public Component {
 public:
  int SortingOrder() const { return sortingOrder; }
  void SetSortingOrder(int value) { sortingOrder = value; }
  // UI units per screen pixel; the canvas rectangle is the screen size divided by it.
  float ScaleFactor() const { return scaleFactor; }
  void SetScaleFactor(float value);

  bool IsRootCanvas() const;
  // The outermost canvas on `object` or above it; null outside any canvas.
  static Canvas* RootCanvasOf(const SceneObject& object);

  // Lays out every canvas's rectangles now (it also happens once per frame).
  // Call it before reading the world position of an element whose rectangle was
  // just changed.
  static void RefreshLayout(World& world);

 protected:
  void OnCreate() override;

 private:
  int sortingOrder = 0;
  float scaleFactor = 1.0f;
};

// Marks a canvas whose elements receive pointer raycasts (taps, presses).
class RaycastReceiver : public Component {};

}  // namespace Engine::UI
