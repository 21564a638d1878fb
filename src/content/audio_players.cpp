// The game's audio players of a scene and where they are heard through.
#include "content/settings_builders.h"

#include "app/global_refs.h"
#include "audio/audio_clips.h"
#include "audio/audio_setting.h"
#include "audio/environment_audio.h"
#include "audio/ui_audio.h"
#include "audio/vehicles_audio.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/sound_emitter.h"
#include "platform/log/log.h"

namespace Content {
namespace {

// The search may return more than one group, so only an exact path counts. Null when there is no
// mixer or no such group.
std::shared_ptr<Engine::Audio::MixerGroup> Group(const std::shared_ptr<Engine::Audio::AudioMixer>& mixer,
                                                 const char* path) {
  if (!mixer) return nullptr;
  for (auto& g : mixer->FindMatchingGroups(path))
    if (g->Path() == path) return g;
  return nullptr;
}

// Player must have a Source and an AudioClipsCatalog. type serves both as the object's name and,
// together with sceneName, as the key of the catalogue. When none is found the player is still
// made and wired to its source, only its list is left unfilled.
template <class Player>
void AddPlayer(Engine::World& world, Engine::SceneObject* audio, const char* type, const char* sceneName,
               std::shared_ptr<Engine::Audio::MixerGroup> group) {
  Engine::SceneObject* o = world.CreateObject(type, audio);
  auto* source = o->AddComponent<Engine::Audio::SoundEmitter>();
  source->SetPlayOnStart(false);
  source->SetOutputGroup(std::move(group));
  auto* player = o->AddComponent<Player>();
  // The source and the catalogue must be set before the batch ends: EnvironmentAudio::OnCreate
  // makes the source loop, and UIAudio::OnCreate reads the catalogue for entries with two clips.
  player->Source = source;
  if (const PlayerCatalog* catalog = AudioCatalogs::Get().Find(type, sceneName))
    player->AudioClipsCatalog = catalog->Clips;
  else
    Engine::Log::Warning(std::string("[Audio] no ") + type + " catalogue for the scene " + sceneName + ".");
}

}  // namespace

// Without GlobalRefs or its mixer the players are still built, each with a null output group.
void BuildAudioPlayers(Engine::World& world, const char* sceneName) {
  GlobalRefs* refs = GlobalRefs::Instance();
  const std::shared_ptr<Engine::Audio::AudioMixer> mixer = refs ? refs->MainMixer : nullptr;
  // one batch: the players hold their catalogues when they are created
  Engine::World::LifecycleBatch batch(world);
  Engine::SceneObject* audio = world.CreateObject("Audio");
  AddPlayer<UIAudio>(world, audio, "UIAudio", sceneName, Group(mixer, "Master/UI"));
  AddPlayer<EnvironmentAudio>(world, audio, "EnvironmentAudio", sceneName,
                              Group(mixer, "Master/Music/Ambient"));
  // The horns are not looked up by scene name, unlike the catalogues above.
  audio->AddComponent<VehiclesAudio>()->carhornsCatalog = AudioCatalogs::Get().Horns;
  audio->AddComponent<AudioSetting>()->mixerGroup = Group(mixer, "Master/SFX");
}

}  // namespace Content
