/*
 * Plays UI clips as one-shots on one source, setting the entry's pitch on it before each. OnCreate
 * collects the entries that have a second clip, so the catalogue must be filled before the
 * component is created; Play then flips such an entry's flag each time it picks a clip.
 */
#include "audio/ui_audio.h"

#include "audio/environment_audio.h"
#include "platform/engine/world_local.h"
#include "settings/game_settings.h"

namespace {
Engine::WorldLocal<Engine::Handle<UIAudio>> instance;
}

UIAudio* UIAudio::Instance() {
  return instance->Get();
}

void UIAudio::OnCreate() {
  instance.Set(this);
  for (const AudioClips& entry : AudioClipsCatalog)
    if (entry.ClipSecondary) dicDoubleSounds[entry.Name] = false;
}

void UIAudio::Play(const std::string& clipName, float) {
  if (mute || !Source) return;
  const AudioClips* entry = Find(clipName);
  if (!entry) return;
  std::shared_ptr<Engine::Audio::SoundClip> clip = entry->Clip;
  // A flag of false picks Clip and becomes true, so three plays give Clip, ClipSecondary, Clip.
  if (auto twin = dicDoubleSounds.find(clipName); twin != dicDoubleSounds.end()) {
    clip = twin->second ? entry->ClipSecondary : entry->Clip;
    twin->second = !twin->second;
  }
  Source->SetPitch(entry->Pitch);
  // the stored effects level is in dB: -6.02 dB plays at half the entry's volume
  Source->PlayOneShot(std::move(clip),
                      entry->Volume * Marlo::GameSettings::DecibelToLinear(Marlo::GameSettings::SfxVolume()));
}

void UIAudio::Mute(bool val) {
  if (EnvironmentAudio* ambience = EnvironmentAudio::Instance()) ambience->Play("", 0);
  mute = val;
  if (mute && Source) Source->Stop();
}

void UIAudio::Stop() {
  if (Source) Source->Stop();
}
