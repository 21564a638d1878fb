/*
 * Writes either -80 dB or the stored main volume to the mixer's "Master"; the stored volume is
 * read at the moment of unmuting, so a change made while muted takes effect then.
 */
#include "app/global_refs.h"

#include "platform/audio/audio_mixer.h"
#include "platform/log/log.h"
#include "settings/game_settings.h"

namespace {
constexpr float kSilenceDb = -80.0f;
}

void GlobalRefs::MuteGameSounds(bool isMuted) {
  GlobalRefs* refs = Instance();
  if (!refs || !refs->MainMixer) {
    Engine::Log::Warning("[GlobalRefs]::MuteGameSounds : no audio mixer in this scene.");
    return;
  }
  refs->MainMixer->SetFloat("Master", isMuted ? kSilenceDb : Marlo::GameSettings::MainVolume());
}
