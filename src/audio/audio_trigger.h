#pragma once
// AudioTrigger: plays a named clip for a scene object. As a button sound
// (isButton, the default) it hooks the button on its object, or else its toggle,
// when it starts, and plays ClipName through UIAudio on every click or change.
// Otherwise it is an ambience zone: enabled, the ambience changes to ClipName
// 2 s later; disabled, it goes back to "Environment_Wind".
#include "platform/engine/component.h"

#include <string>

class AudioTrigger : public Engine::Component {
 public:
  std::string ClipName;  // set in the scene
  bool isButton = true;

  void PlayAudioManually();

 protected:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
};
