#pragma once
// A world with the game's mixer and literal catalogues, and the journal's plays
// read back as clip names.
#include "audio/audio_clips.h"
#include "common/world_fixture.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sound_emitter.h"

#include <memory>
#include <string>
#include <vector>

namespace Testing {

inline AudioClips Clip(const std::string& name, float length = 0.2f, float volume = 1,
                       bool secondary = false) {
  AudioClips c;
  c.Name = name;
  c.Clip = Engine::Audio::SoundClip::Create(name, length);
  if (secondary) c.ClipSecondary = Engine::Audio::SoundClip::Create(name + "_Alt", length);
  c.Volume = volume;
  return c;
}

class AudioFixture : public WorldFixture {
 protected:
  // A player of type P on its own object with an emitter, holding `catalog` when it is created.
  template <class P>
  P* MakePlayer(const char* name, std::vector<AudioClips> catalog, bool withSource = true) {
    Engine::World::LifecycleBatch batch(W());
    Engine::SceneObject* o = Make(name);
    auto* player = o->AddComponent<P>();
    if (withSource) {
      auto* source = o->AddComponent<Engine::Audio::SoundEmitter>();
      source->SetPlayOnStart(false);
      player->Source = source;
    }
    player->AudioClipsCatalog = std::move(catalog);
    return player;
  }

  // The clips of the journal's events of `kind`, in order.
  std::vector<std::string> Clips(Engine::Audio::AudioEventKind kind) const {
    std::vector<std::string> out;
    for (const auto& e : Engine::Audio::AudioSystem::Of(*world).Journal().Events())
      if (e.kind == kind) out.push_back(e.clip);
    return out;
  }
  std::vector<Engine::Audio::AudioEvent> Journal(Engine::Audio::AudioEventKind kind) const {
    std::vector<Engine::Audio::AudioEvent> out;
    for (const auto& e : Engine::Audio::AudioSystem::Of(*world).Journal().Events())
      if (e.kind == kind) out.push_back(e);
    return out;
  }
};

}  // namespace Testing
