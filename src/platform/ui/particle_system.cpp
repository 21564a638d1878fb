/*
 * Restarts a play from time zero and adds game time each update until a non-looping play ends.
 */
#include "platform/ui/particle_system.h"

#include "platform/engine/world.h"

namespace Engine::UI {

void ParticleSystem::Play() {
  playing = true;
  time = 0;
  ++playCount;
}

void ParticleSystem::OnUpdate() {
  if (!playing) return;
  time += GetWorld().time.deltaTime;
  if (!loop && time >= duration) playing = false;
}

}  // namespace Engine::UI
