#pragma once
// ParticleSystem: a UI particle effect. Headless: it keeps whether it is playing,
// how often it was played, and how long the current play has run. A play that
// does not loop ends by itself after its duration of game time; time only runs
// while the component is active and enabled.
#include "platform/engine/component.h"

namespace Engine::UI {

class ParticleSystem : public Component {
 public:
  float Duration() const { return duration; }
  void SetDuration(float seconds) { duration = seconds > 0.0f ? seconds : 0.0f; }
  bool Loop() const { return loop; }
  void SetLoop(bool value) { loop = value; }

  // Starts from the beginning, also when already playing.
  void Play();
  void Stop() { playing = false; }
  bool IsPlaying() const { return playing; }
  int PlayCount() const { return playCount; }
  float Time() const { return static_cast<float>(time); }  // seconds into the current play

 protected:
  void OnUpdate() override;
  void RemapReferences(const ReferenceMap&) override { playing = false; }  // a clone starts stopped

 private:
  float duration = 1.0f;
  bool loop = false;
  bool playing = false;
  int playCount = 0;
  double time = 0;  // summed in double so a play ends on the frame its duration is reached
};

}  // namespace Engine::UI
