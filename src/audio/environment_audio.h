#pragma once
// EnvironmentAudio: the looping ambience. A change of ambience fades the current
// one out over FadeDuration (after an optional delay), then starts the new clip
// and fades it in to the entry's volume; an unknown name (or "") leaves the
// ambience silent after the fade-out. A second Play while one is fading runs its
// own sequence, and the later completion wins. `lastPlayedAudio` is the last clip
// that finished fading in, which unmuting resumes.
//
// Without a source every operation logs "Audio Source of the EnvironmentAudio is
// missing please attach one to EnvironmentAudio Component" (Fade stays silent).
#include "audio/audio_manager.h"

#include "platform/engine/routine.h"

#include <string>

class EnvironmentAudio : public AudioManager {
 public:
  static EnvironmentAudio* Instance();

  float MaxVolume = 1.01f;
  float FadeDuration = 2;  // seconds of game time, each way
  std::string lastPlayedAudio;
  bool fadeFinished = false;

  void Play(const std::string& clipName, float delayTime = 0) override;
  // Muting stops the source at once; unmuting plays lastPlayedAudio again with a fade-in.
  void Mute(bool val) override;
  // Stops the source at once (and leaves a fade to 0 running on its volume).
  void Stop() override;
  // Fades the volume to `end` over `duration`. fadeFinished compares `end` with
  // the volume the fade starts from: with trans 1 it is end <= start (a fade
  // down), otherwise end >= start. `currentVol` is not used.
  void Fade(float currentVol, float end, float duration, int trans = 1);

 protected:
  void OnCreate() override;

 private:
  bool HasSource() const;  // logs the missing-source error when it answers false
  Engine::Routine ChangeAmbience(std::string clipName, float delayTime);
  void FadeIn(const AudioClips& entry, const std::string& clipName);
};
