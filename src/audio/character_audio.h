#pragma once
// CharacterAudio: a character's footsteps. The catalogue starts with the
// footstep clips; random steps pick one of the first six at a random quiet
// scale, sequential steps walk the whole catalogue in turn (first call: entry 0)
// and wrap, and strict plays keep at least walkDelay (0.48 s of game time)
// between them.
//
// Without a source every operation logs "Audio Source of the CharacterAudio is
// missing please attach one to CharacterAudio Component" and does nothing else.
#include "audio/audio_manager.h"

class CharacterAudio : public AudioManager {
 public:
  static CharacterAudio* Instance();

  bool IsSprinting = false;
  float walkDelay = 0.48f;
  float runDelay = 0.288f;
  float characterFootstepDelay = 0;
  float lastPlayedTime = 0;  // game seconds of the last strict play
  int randomClip = -1;       // the last sequential step's entry

  void Play(const std::string& clipName, float delayTime = 0) override;  // `delayTime` is not used
  void PlayRandomFootStep();
  void PlaySequancialFootStep();
  void StrictedPlay(const std::string& clipName);
  void Mute(bool val) override;
  void Stop() override;

 protected:
  void OnCreate() override;

 private:
  bool HasSource() const;  // logs the missing-source error when it answers false
  bool CanPlay();
  void PlayEntry(size_t index, float scale);  // refused with a warning past the catalogue's end
};
