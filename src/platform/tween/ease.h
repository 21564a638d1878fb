#pragma once
// Easing curves: how a tween's normalized time (0 at its start, 1 at its end)
// maps to the fraction of the way from its start value to its end value.
//
// The set is Penner's, in the order game data stores it, then four flash
// curves. Back and Elastic leave [0, 1] on purpose (they overshoot); every
// curve gives 0 at 0 and 1 at 1.
#include <cstdint>

namespace Engine::Tweens {

enum class Ease : int32_t {
  Unset,  // a tween that names no easing gets its scheduler's default
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  // The value flashes: start to end, back to start, and to end again, each leg a
  // third of the time. The In/Out variants run the legs on quadratic time, so the
  // flashes speed up (In), slow down (Out) or both (InOut).
  Flash,
  InFlash,
  OutFlash,
  InOutFlash,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutFlash) + 1;

// What Unset means where no scheduler resolves it.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased fraction at normalized time t (clamped to [0, 1]). Unset evaluates
// as kDefaultEase; a value outside the enumeration evaluates as Linear.
float Evaluate(Ease ease, float t);

const char* EaseName(Ease ease);

}  // namespace Engine::Tweens
