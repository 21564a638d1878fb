#pragma once
// UIParticlleAnimator: a list of named UI particle effects, played and stopped
// by name (a dialog's confetti, a reward's sparkle). Names match exactly.
#include "platform/engine/component.h"

#include <string>
#include <vector>

namespace Engine::UI {
class ParticleSystem;
}

namespace UIAnimation {

struct NamedParticleEffect {
  std::string name;
  Engine::Handle<Engine::UI::ParticleSystem> particleEffect;
};

class UIParticlleAnimator : public Engine::Component {
 public:
  std::vector<NamedParticleEffect> lstParticleEffects;

  // For each name, every entry of that name plays, each with the information line
  // "Playing particle with name <name>". A name no entry has plays nothing.
  void StartParticleByName(const std::vector<std::string>& particleName);
  // For each name, the first entry of that name stops.
  void StopParticleByName(const std::vector<std::string>& particleName);
  void TestParticles();  // plays every entry

 protected:
  void RemapReferences(const ReferenceMap& map) override;
};

}  // namespace UIAnimation
