#pragma once
// TransitionEffect: a shader transition over a UI graphic, driven by its effect
// factor: 0 shows the graphic untouched, 1 the transition complete.
#include "platform/engine/component.h"

namespace Engine::UI {

class TransitionEffect : public Component {
 public:
  float EffectFactor() const { return effectFactor; }
  void SetEffectFactor(float value) {  // clamped to 0..1; NaN reads as 0
    effectFactor = value >= 0.0f ? (value <= 1.0f ? value : 1.0f) : 0.0f;
  }

 private:
  float effectFactor = 1.0f;
};

}  // namespace Engine::UI
