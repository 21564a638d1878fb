/*
 * Plays world clips by name on one source; Instance gives the component created last, since each
 * OnCreate overwrites the shared handle.
 */
#include "audio/world_space_audio.h"

#include "platform/engine/world_local.h"

namespace {
Engine::WorldLocal<Engine::Handle<WorldSpaceAudio>> instance;
}

WorldSpaceAudio* WorldSpaceAudio::Instance() {
  return instance->Get();
}

void WorldSpaceAudio::OnCreate() {
  instance.Set(this);
}

void WorldSpaceAudio::Play(const std::string& clipName, float) {
  if (mute || !Source) return;
  if (const AudioClips* entry = Find(clipName)) Source->PlayOneShot(entry->Clip, 1.0f);
}

void WorldSpaceAudio::Mute(bool val) {
  // The flag is kept even when there is no source.
  mute = val;
  if (mute && Source) Source->Stop();
}

void WorldSpaceAudio::Stop() {
  if (Source) Source->Stop();
}
