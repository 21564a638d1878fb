#include "platform/ui/shine_effect.h"

#include "platform/engine/world.h"

namespace Engine::UI {

void ShineEffect::Play() {
  playing = true;
  location = 0;
  ++playCount;
  if (duration <= 0.0f) {  // an instant sweep ends where it starts
    location = 1;
    playing = false;
  }
}

void ShineEffect::OnUpdate() {
  if (!playing) return;
  location += GetWorld().time.deltaTime / duration;
  if (location >= 1) {
    location = 1;
    playing = false;
  }
}

}  // namespace Engine::UI
