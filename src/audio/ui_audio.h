#pragma once
// UIAudio: clicks and notifications of the UI, played as one-shots scaled by the
// entry's volume and by the stored effects level (so a player who turned the
// effects down hears quieter clicks). An entry with a secondary clip alternates
// between its two clips, starting with the first. The newest UIAudio created is
// the Instance.
#include "audio/audio_manager.h"

#include <map>
#include <string>

class UIAudio : public AudioManager {
 public:
  static UIAudio* Instance();

  std::map<std::string, bool> dicDoubleSounds;  // entries with a secondary clip: true = the secondary is next

  // Nothing without a source, while muted or for an unknown name; `delayTime` is not used.
  void Play(const std::string& clipName, float delayTime = 0) override;
  // Fades the ambience out (and leaves it silent) first; muting stops the source.
  void Mute(bool val) override;
  void Stop() override;

 protected:
  void OnCreate() override;
};
