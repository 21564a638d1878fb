#pragma once
// ShineEffect: a highlight sweeping once across a UI graphic. Its location runs
// from 0 to 1 over the duration in game time while the component is active and
// enabled; Play() starts the sweep from the beginning.
#include "platform/engine/component.h"

namespace Engine::UI {

class ShineEffect : public Component {
 public:
  float Duration() const { return duration; }
  void SetDuration(float seconds) { duration = seconds > 0.0f ? seconds : 0.0f; }

  void Play();
  void Stop() { playing = false; }
  bool IsPlaying() const { return playing; }
  int PlayCount() const { return playCount; }
  float Location() const { return static_cast<float>(location); }

 protected:
  void OnUpdate() override;
  void RemapReferences(const ReferenceMap&) override { playing = false; }  // a clone starts stopped

 private:
  float duration = 1.0f;
  bool playing = false;
  int playCount = 0;
  double location = 0;
};

}  // namespace Engine::UI
