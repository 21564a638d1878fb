// GlobalRefs: the scene's references to the game's mixer, with the levels the
// settings drive exposed by name.
#include "content/builders.h"

#include "app/global_refs.h"
#include "platform/audio/audio_mixer.h"

namespace Content {

void BuildGlobalRefs(Engine::World& world) {
  auto mixer = Engine::Audio::AudioMixer::Create(world, "Main Mixer");
  mixer->ExposeParameter("Master", *mixer->Master());
  mixer->ExposeParameter("SFX", *mixer->AddGroup("SFX"));
  mixer->ExposeParameter("Music", *mixer->AddGroup("Music"));
  mixer->AddGroup("Ambient");
  world.CreateObject("GlobalRefs")->AddComponent<GlobalRefs>()->MainMixer = std::move(mixer);
}

}  // namespace Content
