/*
 * Lends the journal the World's clock and takes it back on destruction, because a locked journal
 * pointer may outlive this object.
 */
#include "platform/audio/audio_system.h"

namespace Engine::Audio {

AudioSystem::AudioSystem(World& world) : journal(std::make_shared<AudioJournal>(&world.time)) {}

AudioSystem::~AudioSystem() {
  journal->Detach();
}

void AudioSystem::SetPaused(bool value) {
  if (paused == value) return;
  paused = value;
  AudioEvent e;
  e.kind = paused ? AudioEventKind::Pause : AudioEventKind::Resume;
  journal->Add(std::move(e));
}

}  // namespace Engine::Audio
