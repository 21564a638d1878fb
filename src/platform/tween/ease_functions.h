#pragma once
// The easing formulas, inline for the scheduler's per-frame loop. Internal to
// tween/: use Tweens::Evaluate from ease.h elsewhere.
//
// The sine family runs on a polynomial for sin(pi/2 * x) on [-1, 1] instead of
// the C library's range-reducing sin: the argument never leaves that range here,
// and the polynomial is several times cheaper and exact to float precision.
#include "platform/tween/ease.h"

#include <cmath>

namespace Engine::Tweens::detail {

inline constexpr float kPi = 3.14159265358979323846f;

// sin(pi/2 * x) for x in [-1, 1]: Taylor series to x^13. The first omitted term
// is (pi/2)^15 / 15! < 7e-10, far below float resolution (6e-8 near 1).
inline float SinHalfPi(float x) {
  constexpr double h = 1.57079632679489661923;
  constexpr float c1 = static_cast<float>(h);
  constexpr float c3 = static_cast<float>(-h * h * h / 6.0);
  constexpr float c5 = static_cast<float>(h * h * h * h * h / 120.0);
  constexpr float c7 = static_cast<float>(-h * h * h * h * h * h * h / 5040.0);
  constexpr float c9 = static_cast<float>(h * h * h * h * h * h * h * h * h / 362880.0);
  constexpr float c11 = static_cast<float>(-h * h * h * h * h * h * h * h * h * h * h / 39916800.0);
  constexpr float c13 = static_cast<float>(h * h * h * h * h * h * h * h * h * h * h * h * h / 6227020800.0);
  const float x2 = x * x;
  return x * (c1 + x2 * (c3 + x2 * (c5 + x2 * (c7 + x2 * (c9 + x2 * (c11 + x2 * c13))))));
}

inline float OutBounce(float t) {
  constexpr float n1 = 7.5625f;
  constexpr float d1 = 2.75f;
  if (t < 1.0f / d1) return n1 * t * t;
  if (t < 2.0f / d1) {
    t -= 1.5f / d1;
    return n1 * t * t + 0.75f;
  }
  if (t < 2.5f / d1) {
    t -= 2.25f / d1;
    return n1 * t * t + 0.9375f;
  }
  t -= 2.625f / d1;
  return n1 * t * t + 0.984375f;
}

// Three legs of a third each: up, down, up.
inline float FlashLegs(float u) {
  if (u < 1.0f / 3.0f) return 3.0f * u;
  if (u < 2.0f / 3.0f) return 2.0f - 3.0f * u;
  return 3.0f * u - 2.0f;
}

inline float Pow5(float x) {
  const float x2 = x * x;
  return x2 * x2 * x;
}

// t in [0, 1]. Unset reads as the default. Always inlined: the scheduler's pass
// calls it once per tween, and a call per tween costs more than the switch.
static_assert(kDefaultEase == Ease::OutQuad, "Unset shares OutQuad's case below");
[[gnu::always_inline]] inline float EaseValue(Ease ease, float t) {
  constexpr float c1 = 1.70158f;  // Back overshoot
  constexpr float c2 = c1 * 1.525f;
  constexpr float c3 = c1 + 1.0f;
  constexpr float c4 = 2.0f * kPi / 3.0f;  // Elastic period 0.3
  constexpr float c5 = 2.0f * kPi / 4.5f;  // InOutElastic period 0.45
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - SinHalfPi(1.0f - t);
    case Ease::OutSine:
      return SinHalfPi(t);
    case Ease::InOutSine:
      return 0.5f * (1.0f - SinHalfPi(1.0f - 2.0f * t));
    case Ease::InQuad:
      return t * t;
    case Ease::Unset:
    case Ease::OutQuad:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2.0f * t * t : 1.0f - 0.5f * (2.0f - 2.0f * t) * (2.0f - 2.0f * t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
      const float u = 2.0f - 2.0f * t;
      return t < 0.5f ? 4.0f * t * t * t : 1.0f - 0.5f * u * u * u;
    }
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart: {
      const float u = 1.0f - t;
      return 1.0f - u * u * u * u;
    }
    case Ease::InOutQuart: {
      const float u = 2.0f - 2.0f * t;
      return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - 0.5f * u * u * u * u;
    }
    case Ease::InQuint:
      return Pow5(t);
    case Ease::OutQuint:
      return 1.0f - Pow5(1.0f - t);
    case Ease::InOutQuint:
      return t < 0.5f ? 16.0f * Pow5(t) : 1.0f - 0.5f * Pow5(2.0f - 2.0f * t);
    case Ease::InExpo:
      return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo:
      return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      return t < 0.5f ? 0.5f * std::exp2(20.0f * t - 10.0f) : 0.5f * (2.0f - std::exp2(10.0f - 20.0f * t));
    case Ease::InCirc:
      return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t));
    case Ease::OutCirc:
      return std::sqrt(std::fmax(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
    case Ease::InOutCirc: {
      if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(std::fmax(0.0f, 1.0f - 4.0f * t * t)));
      const float u = 2.0f - 2.0f * t;
      return 0.5f * (std::sqrt(std::fmax(0.0f, 1.0f - u * u)) + 1.0f);
    }
    case Ease::InElastic:
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * c4);
    case Ease::OutElastic:
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * c4) + 1.0f;
    case Ease::InOutElastic:
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      if (t < 0.5f) return -0.5f * std::exp2(20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c5);
      return 0.5f * std::exp2(10.0f - 20.0f * t) * std::sin((20.0f * t - 11.125f) * c5) + 1.0f;
    case Ease::InBack:
      return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + c3 * u * u * u + c1 * u * u;
    }
    case Ease::InOutBack: {
      if (t < 0.5f) return 0.5f * (4.0f * t * t * ((c2 + 1.0f) * 2.0f * t - c2));
      const float u = 2.0f * t - 2.0f;
      return 0.5f * (u * u * ((c2 + 1.0f) * u + c2) + 2.0f);
    }
    case Ease::InBounce:
      return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t))
                      : 0.5f * (1.0f + OutBounce(2.0f * t - 1.0f));
    case Ease::Flash:
      return FlashLegs(t);
    case Ease::InFlash:
      return FlashLegs(t * t);
    case Ease::OutFlash:
      return FlashLegs(1.0f - (1.0f - t) * (1.0f - t));
    case Ease::InOutFlash:
      return FlashLegs(t < 0.5f ? 2.0f * t * t : 1.0f - 0.5f * (2.0f - 2.0f * t) * (2.0f - 2.0f * t));
  }
  return t;
}

}  // namespace Engine::Tweens::detail
