#pragma once
// AudioSystem: the audio state of one World: the journal, and the pause of all
// game audio (while paused no emitter advances, so nothing ends and nothing new
// is heard; plays requested meanwhile start when audio resumes).
#include "platform/audio/audio_journal.h"
#include "platform/engine/world.h"

#include <memory>

namespace Engine::Audio {

class AudioRender;

class AudioSystem final : public WorldExtension {
 public:
  explicit AudioSystem(World& world);
  ~AudioSystem() override;
  static AudioSystem& Of(World& world) { return world.Extension<AudioSystem>(); }

  AudioJournal& Journal() { return *journal; }
  // For assets that outlive no World but are not components (mixers).
  std::weak_ptr<AudioJournal> WeakJournal() const { return journal; }

  // While set, every emitter hands the render its voices each frame; the render
  // must outlive the setting (clear it with nullptr).
  void SetRender(AudioRender* value) { render = value; }
  AudioRender* Render() const { return render; }

  bool IsPaused() const { return paused; }
  void SetPaused(bool value);  // journaled when it changes

 private:
  std::shared_ptr<AudioJournal> journal;
  bool paused = false;
  AudioRender* render = nullptr;
};

}  // namespace Engine::Audio
