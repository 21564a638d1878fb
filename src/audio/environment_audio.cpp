/*
 * Runs the looping ambience as a chain: Play starts the ChangeAmbience routine, which waits, looks
 * the clip up and fades the source out; the end of that tween calls FadeIn, which swaps the clip
 * and fades it up. lastPlayedAudio changes only when the second tween ends, so until then an
 * unmute asks for the earlier clip. The steps outlive the call that began them, so each
 * continuation checks that its component or source still exists.
 */
#include "audio/environment_audio.h"

#include "platform/engine/world_local.h"
#include "platform/log/log.h"
#include "platform/tween/scheduler.h"
#include "platform/tween/widget_tweens.h"

#include <optional>

namespace {
Engine::WorldLocal<Engine::Handle<EnvironmentAudio>> instance;
}

EnvironmentAudio* EnvironmentAudio::Instance() {
  return instance->Get();
}

void EnvironmentAudio::OnCreate() {
  instance.Set(this);
  if (Source) Source->SetLoop(true);
}

bool EnvironmentAudio::HasSource() const {
  if (Source) return true;
  Engine::Log::Error(
      "Audio Source of the EnvironmentAudio is missing please attach one to EnvironmentAudio Component",
      this);
  return false;
}

void EnvironmentAudio::Play(const std::string& clipName, float delayTime) {
  if (!HasSource() || mute) return;
  StartRoutine(ChangeAmbience(clipName, delayTime));
}

// clipName is taken by value because the routine can resume after the caller's string is gone.
Engine::Routine EnvironmentAudio::ChangeAmbience(std::string clipName, float delayTime) {
  if (delayTime > 0) co_await Engine::Wait::Seconds(delayTime);
  // The source may have been destroyed during the wait, when the check made in Play no longer
  // holds.
  if (!Source) co_return;
  // a copy: the catalogue may change while the fade-out runs
  std::optional<AudioClips> entry;
  if (const AudioClips* found = Find(clipName)) entry = *found;
  Source->RecordFade(0, FadeDuration);
  Engine::Handle<EnvironmentAudio> self(this);
  Engine::Tweens::Of(GetWorld())
      .Play(Engine::Tweens::Volume(Source.Get(), 0, FadeDuration).SetOnComplete([self, entry, clipName] {
        // no such entry: the ambience stays silent
        if (self && entry) self->FadeIn(*entry, clipName);
      }));
}

void EnvironmentAudio::FadeIn(const AudioClips& entry, const std::string& clipName) {
  if (!Source) return;
  Source->SetClip(entry.Clip);
  Source->SetPitch(entry.Pitch);
  Source->SetLoop(true);
  Source->Play();
  Source->RecordFade(entry.Volume, FadeDuration);
  Engine::Handle<EnvironmentAudio> self(this);
  Engine::Tweens::Of(GetWorld())
      .Play(Engine::Tweens::Volume(Source.Get(), entry.Volume, FadeDuration).SetOnComplete([self, clipName] {
        if (self) self->lastPlayedAudio = clipName;
      }));
}

void EnvironmentAudio::Mute(bool val) {
  if (!HasSource()) return;
  // The flag must change before Play is called below, as Play returns at once while mute is set.
  mute = val;
  if (mute)
    Source->Stop();
  else
    Play(lastPlayedAudio, 0);
}

void EnvironmentAudio::Stop() {
  if (!HasSource()) return;
  Source->RecordFade(0, FadeDuration);
  Engine::Tweens::Of(GetWorld()).Play(Engine::Tweens::Volume(Source.Get(), 0, FadeDuration));
  Source->Stop();
}

void EnvironmentAudio::Fade(float, float end, float duration, int trans) {
  if (!Source) return;
  fadeFinished = false;
  Source->RecordFade(end, duration);
  Engine::Tweens::Of(GetWorld()).Play(Engine::Tweens::Volume(Source.Get(), end, duration));
  // the volume right after the start is still the start volume
  const float volume = Source->Volume();
  // Going from 0.8 to 0.2, trans 1 gives true and other values give false. The answer is set here,
  // without waiting for the tween.
  fadeFinished = trans == 1 ? end <= volume : end >= volume;
}
