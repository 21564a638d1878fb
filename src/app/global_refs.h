#pragma once
// The scene's shared references: the game's audio mixer. One per scene; it dies
// with its scene. Main thread only.
#include "core/instancer.h"

#include <memory>

namespace Engine::Audio {
class AudioMixer;
}

class GlobalRefs : public Qor::Common::Instancer<GlobalRefs> {
 public:
  std::shared_ptr<Engine::Audio::AudioMixer> MainMixer;  // set in the scene

  // Muted: the mixer's "Master" at -80 dB (silence). Unmuted: back to the stored
  // main volume. Around full-screen ads. Without a GlobalRefs or a mixer in the
  // scene a warning line says so and nothing changes.
  static void MuteGameSounds(bool isMuted);
};
