#pragma once
// WorldSpaceAudio: one-shots of the game world at full scale. Silent without a
// source, while muted, or for an unknown name. The newest created is the Instance.
#include "audio/audio_manager.h"

class WorldSpaceAudio : public AudioManager {
 public:
  static WorldSpaceAudio* Instance();

  void Play(const std::string& clipName, float delayTime = 0) override;  // `delayTime` is not used
  void Mute(bool val) override;                                          // muting stops the source
  void Stop() override;

 protected:
  void OnCreate() override;
};
