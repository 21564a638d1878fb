// GlobalRefs: the scene's references to the game's mixer, with the levels the
// settings drive exposed by name. The groups:
//   Master            "Master": the main level (muted around full-screen ads)
//     SFX             "SFX": the effects slider; the world, vehicles and characters
//       SoundEffects  the popups' sounds
//     Music           "Music": the music slider
//       Ambient       the ambience
//     UI              the UI clicks, which the effects level already scales once
//                     (UIAudio), so they bypass "SFX" rather than hear it twice
#include "content/builders.h"

#include "app/global_refs.h"
#include "platform/audio/audio_mixer.h"

namespace Content {

void BuildGlobalRefs(Engine::World& world) {
  auto mixer = Engine::Audio::AudioMixer::Create(world, "Main Mixer");
  mixer->ExposeParameter("Master", *mixer->Master());
  auto sfx = mixer->AddGroup("SFX");
  mixer->ExposeParameter("SFX", *sfx);
  mixer->AddGroup("SoundEffects", sfx.get());
  auto music = mixer->AddGroup("Music");
  mixer->ExposeParameter("Music", *music);
  mixer->AddGroup("Ambient", music.get());
  mixer->AddGroup("UI");
  world.CreateObject("GlobalRefs")->AddComponent<GlobalRefs>()->MainMixer = std::move(mixer);
}

}  // namespace Content
