#pragma once
// SoundEmitter: plays clips on a scene object, through an optional mixer group.
//
// The emitter has one main voice (Play / Stop, the clip, loop) and any number of
// fire-and-forget one-shots. Playback time is the audio clock, the frame's
// unscaled time times |pitch| (a time scale of 0 does not stop sound; pausing all
// game audio does): a voice that does not loop ends by itself once it has played
// its clip's length, and IsPlaying() then turns false. Play() restarts the main
// voice; setting another clip stops it. Disabling the emitter (or deactivating its
// object) stops every voice. Play and PlayOneShot need an active, enabled emitter
// and are refused with a warning line otherwise, as is a one-shot without a clip.
// Every play, one-shot, stop and natural end goes to the World's audio journal;
// while the World's audio is rendered (AudioSystem::SetRender) each frame's share
// of every voice goes to the render before the voice advances.
#include "platform/audio/audio_mixer.h"
#include "platform/audio/sound_clip.h"
#include "platform/engine/component.h"

#include <memory>
#include <vector>

namespace Engine::Audio {

class SoundEmitter : public Component {
 public:
  const std::shared_ptr<SoundClip>& Clip() const { return clip; }
  void SetClip(std::shared_ptr<SoundClip> value);
  float Volume() const { return volume; }
  void SetVolume(float value);  // clamped to 0..1; NaN ignored
  float Pitch() const { return pitch; }
  void SetPitch(float value);  // clamped to -3..3; NaN ignored
  bool Loop() const { return loop; }
  void SetLoop(bool value) { loop = value; }
  // Plays the clip each time the emitter is enabled.
  bool PlayOnStart() const { return playOnStart; }
  void SetPlayOnStart(bool value) { playOnStart = value; }
  const std::shared_ptr<MixerGroup>& OutputGroup() const { return outputGroup; }
  void SetOutputGroup(std::shared_ptr<MixerGroup> group) { outputGroup = std::move(group); }

  void Play();
  void Stop();  // the main voice and every one-shot
  bool IsPlaying() const { return playing; }
  float Time() const { return static_cast<float>(position); }  // seconds into the main voice's clip
  void PlayOneShot(std::shared_ptr<SoundClip> oneShot, float volumeScale = 1.0f);
  int OneShotsPlaying() const { return static_cast<int>(oneShots.size()); }

  // The main voice's level after its mixer groups; 0 when it is not playing or
  // game audio is paused.
  float AudibleVolume() const;
  // Journals a fade of the volume to `end` over `duration` seconds that the
  // caller starts now (the tween itself changes the volume frame by frame).
  void RecordFade(float end, float duration) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  // A clone starts silent: playback is not copied (it would play unjournaled).
  void RemapReferences(const ReferenceMap& map) override;

 private:
  struct Voice {
    std::shared_ptr<SoundClip> clip;
    double remaining;  // seconds of the clip still to play
    float scale;       // the one-shot's volume scale
  };
  void Record(AudioEventKind kind, const SoundClip* what, float level) const;
  void Render() const;
  bool CanPlay(const char* operation) const;

  std::shared_ptr<SoundClip> clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool playOnStart = true;
  std::shared_ptr<MixerGroup> outputGroup;
  bool playing = false;
  double position = 0;  // main voice, seconds into the clip
  std::vector<Voice> oneShots;
};

}  // namespace Engine::Audio
