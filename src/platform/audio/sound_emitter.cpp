/*
 * Advances a main voice and a list of one-shots by the frame's time and writes what happens to
 * them into the World's journal. The public calls start and drop voices; OnUpdate then renders the
 * frame's share, moves the voices on and journals those that ran out. The main voice counts up in
 * position, while a one-shot counts down in remaining. Stop and SetClip journal a voice before
 * they clear or replace the clip that the entry names.
 */
#include "platform/audio/sound_emitter.h"

#include "platform/audio/audio_render.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

#include <algorithm>
#include <cmath>

namespace Engine::Audio {

void SoundEmitter::SetClip(std::shared_ptr<SoundClip> value) {
  if (value == clip) return;
  if (playing) {
    Record(AudioEventKind::Stop, clip.get(), volume);
    playing = false;
  }
  clip = std::move(value);
  position = 0;
}

void SoundEmitter::SetVolume(float value) {
  if (std::isnan(value)) return;
  volume = std::clamp(value, 0.0f, 1.0f);
}

void SoundEmitter::SetPitch(float value) {
  if (std::isnan(value)) return;
  pitch = std::clamp(value, -3.0f, 3.0f);
}

bool SoundEmitter::CanPlay(const char* operation) const {
  if (IsActiveAndEnabled()) return true;
  Log::Warning(std::string("[SoundEmitter] ") + operation + " on the disabled or inactive emitter '" +
                   GetSceneObject()->Path() + "'; nothing plays.",
               this);
  return false;
}

void SoundEmitter::Record(AudioEventKind kind, const SoundClip* what, float level) const {
  AudioEvent e;
  e.kind = kind;
  e.source = GetSceneObject()->Path();
  e.clip = what ? what->Name() : std::string();
  e.volume = level;
  e.pitch = pitch;
  // Only a Play entry can carry the loop flag; one-shots, stops and ends are written with false
  // even on a looping emitter.
  e.loop = kind == AudioEventKind::Play && loop;
  e.group = outputGroup ? outputGroup->Path() : std::string();
  AudioSystem::Of(GetWorld()).Journal().Add(std::move(e));
}

void SoundEmitter::Play() {
  // The clip is tested first, so an emitter without one returns silently instead of logging
  // CanPlay's warning.
  if (!clip || !CanPlay("Play")) return;
  playing = true;
  position = 0;
  Record(AudioEventKind::Play, clip.get(), volume);
}

void SoundEmitter::Stop() {
  if (!playing && oneShots.empty()) return;
  if (playing) Record(AudioEventKind::Stop, clip.get(), volume);
  for (const Voice& v : oneShots)
    Record(AudioEventKind::Stop, v.clip.get(), volume);
  playing = false;
  position = 0;
  oneShots.clear();
}

void SoundEmitter::PlayOneShot(std::shared_ptr<SoundClip> oneShot, float volumeScale) {
  if (!oneShot) {
    Log::Warning(
        "[SoundEmitter] PlayOneShot on '" + GetSceneObject()->Path() + "' without a clip; nothing plays.",
        this);
    return;
  }
  if (!CanPlay("PlayOneShot")) return;
  Record(AudioEventKind::PlayOneShot, oneShot.get(), volumeScale);
  // Read before the push, because the braced list moves oneShot into the voice first and leaves
  // the pointer null.
  const double length = oneShot->Length();
  oneShots.push_back({std::move(oneShot), length, std::max(0.0f, volumeScale)});
}

// Journals the current volume as the starting level, so call it before the tween first changes the
// volume.
void SoundEmitter::RecordFade(float end, float duration) const {
  AudioEvent e;
  e.kind = AudioEventKind::Fade;
  e.source = GetSceneObject()->Path();
  e.clip = clip ? clip->Name() : std::string();
  e.volume = volume;
  e.target = end;
  e.duration = duration;
  e.pitch = pitch;
  e.group = outputGroup ? outputGroup->Path() : std::string();
  AudioSystem::Of(GetWorld()).Journal().Add(std::move(e));
}

// This frame's share of every voice, at the levels of this frame.
void SoundEmitter::Render() const {
  AudioRender* render = AudioSystem::Of(GetWorld()).Render();
  if (!render) return;
  const Engine::Time& time = GetWorld().time;
  // The share begins where the frame began: time 2.0 with a delta of 0.5 is mixed in at 1.5.
  const double at = time.unscaledTime - time.unscaledDeltaTime;
  const double seconds = time.unscaledDeltaTime;
  const float gain = volume * (outputGroup ? outputGroup->Gain() : 1.0f);
  if (playing && clip) render->Mix(*clip, position, seconds, pitch, gain, loop, at);
  // The offset into a one-shot is its length less what remains: a 2 s clip with 0.5 s left is
  // mixed from 1.5 s.
  for (const Voice& v : oneShots)
    render->Mix(*v.clip, v.clip->Length() - v.remaining, seconds, pitch, gain * v.scale, false, at);
}

float SoundEmitter::AudibleVolume() const {
  if (!playing || AudioSystem::Of(GetWorld()).IsPaused()) return 0.0f;
  return volume * (outputGroup ? outputGroup->Gain() : 1.0f);
}

// Clears the copied playback directly, since Stop would journal voices that the clone never
// started.
void SoundEmitter::RemapReferences(const ReferenceMap&) {
  playing = false;
  position = 0;
  oneShots.clear();
}

void SoundEmitter::OnEnable() {
  if (playOnStart) Play();
}

void SoundEmitter::OnDisable() {
  Stop();
}

void SoundEmitter::OnUpdate() {
  if (AudioSystem::Of(GetWorld()).IsPaused()) return;
  // Clip seconds to advance: a delta of 0.02 at pitch -2 gives 0.04, and at pitch 0 the voices
  // stand still and are not rendered.
  const double step = static_cast<double>(GetWorld().time.unscaledDeltaTime) * std::fabs(pitch);
  if (step > 0) Render();
  // main voice
  if (playing && clip) {
    position += step;
    const double length = clip->Length();
    // Wrapping keeps the overshoot: 2.25 s into a 2 s loop becomes 0.25. A looping clip of length
    // 0 takes the other branch and ends, as fmod by 0 would give NaN.
    if (loop && length > 0) {
      position = std::fmod(position, length);
    } else if (position >= length) {
      playing = false;
      position = 0;
      Record(AudioEventKind::End, clip.get(), volume);
    }
  }
  // one-shots, in the order they started
  for (Voice& v : oneShots)
    v.remaining -= step;
  // Ended voices are journaled before the erase drops their clips. Zero remaining counts as ended,
  // so a one-shot of length 0 ends at the next unpaused update.
  for (const Voice& v : oneShots)
    if (v.remaining <= 0) Record(AudioEventKind::End, v.clip.get(), volume);
  std::erase_if(oneShots, [](const Voice& v) { return v.remaining <= 0; });
}

}  // namespace Engine::Audio
