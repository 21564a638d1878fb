/*
 * Plays footsteps and other catalogue clips as one-shots on Source. Every play checks the source
 * and the mute flag first, then reaches its clip either by name through Find or by index through
 * PlayEntry. StrictedPlay puts a time gate, CanPlay, in front of Play. Each component created
 * replaces the one that Instance returns.
 */
#include "audio/character_audio.h"

#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/engine/world_local.h"
#include "platform/log/log.h"

#include <fmt/format.h>

namespace {
Engine::WorldLocal<Engine::Handle<CharacterAudio>> instance;
constexpr int kFootstepClips = 6;  // the catalogue starts with them
constexpr float kStepScaleMin = 0.2f;
constexpr float kStepScaleMax = 0.4f;
}  // namespace

CharacterAudio* CharacterAudio::Instance() {
  return instance->Get();
}

void CharacterAudio::OnCreate() {
  instance.Set(this);
}

bool CharacterAudio::HasSource() const {
  if (Source) return true;
  Engine::Log::Error(
      "Audio Source of the CharacterAudio is missing please attach one to CharacterAudio Component", this);
  return false;
}

// Callers must have run HasSource, as Source is used here unchecked. With four entries, a random
// index of 5 is logged and nothing plays.
void CharacterAudio::PlayEntry(size_t index, float scale) {
  if (index >= AudioClipsCatalog.size()) {
    Engine::Log::Warning(fmt::format("[CharacterAudio] no footstep clip {}: the catalogue holds {}.", index,
                                     AudioClipsCatalog.size()),
                         this);
    return;
  }
  Source->PlayOneShot(AudioClipsCatalog[index].Clip, scale);
}

void CharacterAudio::Play(const std::string& clipName, float) {
  if (!HasSource() || mute) return;
  if (const AudioClips* entry = Find(clipName)) Source->PlayOneShot(entry->Clip, 1.0f);
}

void CharacterAudio::PlayRandomFootStep() {
  if (!HasSource() || mute) return;
  const float scale = Engine::Random::Range(kStepScaleMin, kStepScaleMax);
  PlayEntry(static_cast<size_t>(Engine::Random::Range(0, kFootstepClips)), scale);
}

void CharacterAudio::PlaySequancialFootStep() {
  if (!HasSource() || mute) return;
  const float scale = Engine::Random::Range(kStepScaleMin, kStepScaleMax);
  // Stepping before playing turns the initial -1 into entry 0; with six entries, 5 steps to 6 and
  // wraps to 0. An empty catalogue also gives 0, which PlayEntry refuses.
  ++randomClip;
  if (randomClip >= static_cast<int>(AudioClipsCatalog.size())) randomClip = 0;
  Source->SetVolume(scale);
  PlayEntry(static_cast<size_t>(randomClip), scale);
}

// A true answer also records the time, so ask only when about to play. After a play at 10.0 s,
// 10.3 is refused and 10.5 passes.
bool CharacterAudio::CanPlay() {
  characterFootstepDelay = walkDelay;
  const float now = static_cast<float>(GetWorld().time.time);
  if (now > lastPlayedTime + walkDelay) {
    lastPlayedTime = now;
    return true;
  }
  return false;
}

void CharacterAudio::StrictedPlay(const std::string& clipName) {
  if (!HasSource()) return;
  if (CanPlay()) Play(clipName);
}

void CharacterAudio::Mute(bool val) {
  if (!HasSource()) return;
  mute = val;
  if (mute) Source->Stop();
}

void CharacterAudio::Stop() {
  if (HasSource()) Source->Stop();
}
