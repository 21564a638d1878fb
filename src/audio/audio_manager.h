#pragma once
// AudioManager: the base of the game's named-clip players. Each owns one sound
// emitter (`Source`) and a catalogue of named clips, looked up by name with the
// first match winning; `mute` is the player's own and is not stored.
#include "audio/audio_clips.h"
#include "platform/audio/sound_emitter.h"
#include "platform/engine/component.h"

#include <string>
#include <string_view>
#include <vector>

class AudioManagerInterface {
 public:
  virtual ~AudioManagerInterface() = default;
  virtual void Play(const std::string& clipName, float delayTime = 0) = 0;
  virtual void Mute(bool state) = 0;
  virtual void Stop() = 0;
};

class AudioManager : public Engine::Component, public AudioManagerInterface {
 public:
  Engine::Handle<Engine::Audio::SoundEmitter> Source;  // set in the scene
  std::vector<AudioClips> AudioClipsCatalog;           // set in the scene
  bool mute = false;

 protected:
  // The first entry of that name, or null.
  const AudioClips* Find(std::string_view clipName) const;
  void RemapReferences(const ReferenceMap& map) override { map.Remap(Source); }
};
