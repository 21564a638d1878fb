#pragma once
// Operations on the engine's UI widgets that the game uses everywhere.
#include "core/min_max.h"
#include "platform/math/math.h"

#include <cstdint>

namespace Engine {
class SceneObject;
namespace UI {
class ScrollView;
class Slider;
}  // namespace UI
}  // namespace Engine

namespace Qor {

class Extensions {
 public:
  static void SetLimits(Engine::UI::Slider& slider, float min, float max);
  // Whole-number mode first, then the minimum, then the maximum.
  static void SetLimits(Engine::UI::Slider& slider, float min, float max, bool wholeNumbers);
  static void SetLimits(Engine::UI::Slider& slider, const Common::SliderLimit& limits);

  // Moves the scroll view's content horizontally so that `target` lines up with
  // the view's origin, plus `offset`. Nothing happens without a target or content.
  static void ScrollTo(Engine::UI::ScrollView& scroll, Engine::SceneObject* target);
  static void ScrollTo(Engine::UI::ScrollView& scroll, Engine::SceneObject* target, Engine::Vec2 offset);

  // Fire and forget: after `afterFrames` ends of frame (0: at once), set the
  // normalized position. The wait runs on the scroll view and ends with it.
  static void SetVerticalPosition(Engine::UI::ScrollView& scroll, float normalizedPosition, int afterFrames);
  static void SetHorizontalPosition(Engine::UI::ScrollView& scroll, float normalizedPosition,
                                    int afterFrames);

  // Bit `layer` of the mask, the layer taken modulo 32 (a negative one too).
  static bool Includes(int32_t mask, int layer) {
    return (static_cast<uint32_t>(mask) >> (static_cast<uint32_t>(layer) & 31u)) & 1u;
  }

  Extensions() = delete;
};

}  // namespace Qor
