#pragma once
// The ids of the press effects' tweens, so that a press and a release can stop
// each other's tween.
#include "platform/engine/random.h"

#include <cstdint>

namespace UIAnimation {

// Uniform in [123456, 654321).
inline int32_t DrawPressId() {
  return Engine::Random::Range(123456, 654321);
}

}  // namespace UIAnimation
