/*
 * Sets slider limits and scroll positions on widgets the caller owns. The overloads narrow down to
 * one worker each, except that the plain minimum and maximum form leaves the slider's whole-number
 * mode alone. The two delayed position calls share SetPosition, which either acts at once or
 * starts a routine on the scroll view.
 */
#include "core/extensions.h"

#include "platform/engine/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"

namespace Qor {
namespace {

// Axis 0 is horizontal, any other value vertical. The arguments are held by value in the routine,
// and the raw pointer holds because the routine runs on that same scroll view.
Engine::Routine SetPositionAfterFrames(Engine::UI::ScrollView* scroll, int axis, float position, int frames) {
  for (int i = 0; i < frames; ++i)
    co_await Engine::Wait::EndOfFrame();
  if (axis == 0)
    scroll->SetHorizontalNormalizedPosition(position);
  else
    scroll->SetVerticalNormalizedPosition(position);
}

void SetPosition(Engine::UI::ScrollView& scroll, int axis, float position, int afterFrames) {
  // Negative counts are treated like 0, so callers can read the new position right after the call.
  if (afterFrames <= 0) {
    // Set before the call returns, as a routine that never waits would.
    if (axis == 0)
      scroll.SetHorizontalNormalizedPosition(position);
    else
      scroll.SetVerticalNormalizedPosition(position);
    return;
  }
  scroll.StartRoutine(SetPositionAfterFrames(&scroll, axis, position, afterFrames));
}

}  // namespace

void Extensions::SetLimits(Engine::UI::Slider& slider, float min, float max) {
  slider.SetMinValue(min);
  slider.SetMaxValue(max);
}

void Extensions::SetLimits(Engine::UI::Slider& slider, float min, float max, bool wholeNumbers) {
  slider.SetWholeNumbers(wholeNumbers);
  slider.SetMinValue(min);
  slider.SetMaxValue(max);
}

void Extensions::SetLimits(Engine::UI::Slider& slider, const Common::SliderLimit& limits) {
  SetLimits(slider, limits.Min, limits.Max, limits.WholeNumbers);
}

void Extensions::ScrollTo(Engine::UI::ScrollView& scroll, Engine::SceneObject* target) {
  ScrollTo(scroll, target, Engine::Vec2(0, 0));
}

void Extensions::ScrollTo(Engine::UI::ScrollView& scroll, Engine::SceneObject* target, Engine::Vec2 offset) {
  Engine::SceneObject* content = scroll.Content();
  if (!target || !content) return;
  // The layout must be brought up to date before positions are read; otherwise a target added or
  // resized this frame would give an old place.
  Engine::UI::Canvas::RefreshLayout(scroll.GetWorld());
  const Engine::SceneObject* view = scroll.GetSceneObject();
  // Both points are taken into the view's space so that their difference is in the same units as
  // the offset, whatever the scale above the view.
  const Engine::Vec3 contentLocal = view->InverseTransformPoint(content->Position());
  const Engine::Vec3 targetLocal = view->InverseTransformPoint(target->Position());
  Engine::UiRect& rect = content->Rect();
  // With the content at -100, the target at 250 and an offset of 20, x becomes -100 - 250 + 20 =
  // -330. The height stays as it was, and only the offset's x counts.
  rect.anchoredPosition = Engine::Vec2(contentLocal.x - targetLocal.x + offset.x, rect.anchoredPosition.y);
}

void Extensions::SetVerticalPosition(Engine::UI::ScrollView& scroll, float normalizedPosition,
                                     int afterFrames) {
  SetPosition(scroll, 1, normalizedPosition, afterFrames);
}

void Extensions::SetHorizontalPosition(Engine::UI::ScrollView& scroll, float normalizedPosition,
                                       int afterFrames) {
  SetPosition(scroll, 0, normalizedPosition, afterFrames);
}

}  // namespace Qor
