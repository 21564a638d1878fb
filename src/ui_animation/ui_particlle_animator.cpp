/*
 * Looks particle effects up by exact name in a linear scan of the list, taking the requested names
 * in the order given.
 */
#include "ui_animation/ui_particlle_animator.h"

#include "platform/log/log.h"
#include "platform/ui/particle_system.h"

namespace UIAnimation {

void UIParticlleAnimator::StartParticleByName(const std::vector<std::string>& particleName) {
  for (const std::string& name : particleName)
    for (const NamedParticleEffect& entry : lstParticleEffects) {
      if (entry.name != name) continue;
      // Logged before the handle is tested, so the line also appears for an entry whose effect is
      // missing.
      Engine::Log::Info("Playing particle with name " + name);
      if (entry.particleEffect) entry.particleEffect->Play();
    }
}

void UIParticlleAnimator::StopParticleByName(const std::vector<std::string>& particleName) {
  for (const std::string& name : particleName)
    for (const NamedParticleEffect& entry : lstParticleEffects)
      if (entry.name == name) {
        if (entry.particleEffect) entry.particleEffect->Stop();
        // Leaves only the inner search, so the next name is still looked up. An entry with an
        // empty handle counts as the match too.
        break;
      }
}

void UIParticlleAnimator::TestParticles() {
  for (const NamedParticleEffect& entry : lstParticleEffects)
    if (entry.particleEffect) entry.particleEffect->Play();
}

void UIParticlleAnimator::RemapReferences(const ReferenceMap& map) {
  for (NamedParticleEffect& entry : lstParticleEffects)
    map.Remap(entry.particleEffect);
}

}  // namespace UIAnimation
