#include "audio/audio_trigger.h"

#include "audio/environment_audio.h"
#include "audio/ui_audio.h"
#include "platform/engine/world.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"

namespace {
constexpr float kAmbienceDelay = 2;  // seconds before an entered zone's ambience starts fading in
constexpr const char* kDefaultAmbience = "Environment_Wind";
}  // namespace

void AudioTrigger::PlayAudioManually() {
  if (UIAudio* ui = UIAudio::Instance()) ui->Play(ClipName);
}

void AudioTrigger::OnStart() {
  if (!isButton) return;
  Engine::Handle<AudioTrigger> self(this);
  if (auto* button = GetComponent<Engine::UI::Button>())
    button->onClick.AddListener([self] {
      if (self) self->PlayAudioManually();
    });
  else if (auto* toggle = GetComponent<Engine::UI::Toggle>())
    toggle->onValueChanged.AddListener([self](bool) {
      if (self) self->PlayAudioManually();
    });
}

void AudioTrigger::OnEnable() {
  if (isButton) return;
  if (EnvironmentAudio* ambience = EnvironmentAudio::Instance()) ambience->Play(ClipName, kAmbienceDelay);
}

void AudioTrigger::OnDisable() {
  if (isButton) return;
  // While the scene goes (or the game quits) the ambience player may already be
  // inactive: there is nothing to go back to then.
  EnvironmentAudio* ambience = EnvironmentAudio::Instance();
  if (ambience && ambience->IsActiveAndEnabled() && !GetWorld().IsQuitting())
    ambience->Play(kDefaultAmbience, 0);
}
