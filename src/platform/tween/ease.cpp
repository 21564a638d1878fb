#include "platform/tween/ease.h"

#include "platform/tween/ease_functions.h"

namespace Engine::Tweens {

float Evaluate(Ease ease, float t) {
  // The formulas are written for [0, 1]; the flash legs and the polynomial sine
  // would run off their ranges outside it.
  if (!(t > 0.0f)) t = 0.0f;  // also NaN
  if (t > 1.0f) t = 1.0f;
  return detail::EaseValue(ease, t);
}

const char* EaseName(Ease ease) {
  static constexpr const char* kNames[kEaseCount] = {
      "Unset",      "Linear",       "InSine",  "OutSine",  "InOutSine",  "InQuad",
      "OutQuad",    "InOutQuad",    "InCubic", "OutCubic", "InOutCubic", "InQuart",
      "OutQuart",   "InOutQuart",   "InQuint", "OutQuint", "InOutQuint", "InExpo",
      "OutExpo",    "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InElastic",
      "OutElastic", "InOutElastic", "InBack",  "OutBack",  "InOutBack",  "InBounce",
      "OutBounce",  "InOutBounce",  "Flash",   "InFlash",  "OutFlash",   "InOutFlash"};
  const int i = static_cast<int>(ease);
  return i >= 0 && i < kEaseCount ? kNames[i] : "?";
}

}  // namespace Engine::Tweens
