#pragma once
// SoundClip: a named piece of sound of a known length. Headless: no samples, only
// what playback needs to know when a clip ends, and the pitch of the tone that
// stands for it when a run's sound is rendered (AudioRender).
#include <memory>
#include <string>

namespace Engine::Audio {

class SoundClip {
 public:
  // A negative, infinite or NaN length is refused with an error line and becomes 0.
  // A tone of 0 (or one not a positive finite number) is derived from the name,
  // so distinct clips sound distinct without saying so.
  SoundClip(std::string name, float lengthSeconds, float toneHz = 0);
  static std::shared_ptr<SoundClip> Create(std::string name, float lengthSeconds, float toneHz = 0) {
    return std::make_shared<SoundClip>(std::move(name), lengthSeconds, toneHz);
  }

  const std::string& Name() const { return name; }
  float Length() const { return length; }  // seconds at pitch 1
  float Tone() const { return tone; }      // Hz at pitch 1

 private:
  std::string name;
  float length = 0;
  float tone = 440;
};

}  // namespace Engine::Audio
