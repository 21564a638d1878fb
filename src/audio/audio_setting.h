#pragma once
// AudioSetting: what the racing package's vehicle sounds play through: the mixer
// group, and the volume factors of the traffic and of the player's car. One per
// scene; it dies with its scene.
#include "core/instancer.h"
#include "platform/audio/audio_mixer.h"

#include <memory>

class AudioSetting : public Qor::Common::Instancer<AudioSetting> {
 public:
  std::shared_ptr<Engine::Audio::MixerGroup> mixerGroup;  // set in the scene
  float TrafficVolume = 0.5f;
  float PlayerCarVolume = 0.5f;
};
