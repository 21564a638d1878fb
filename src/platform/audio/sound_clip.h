#pragma once
// SoundClip: a named piece of sound of a known length. Headless: no samples, only
// what playback needs to know when a clip ends.
#include <memory>
#include <string>

namespace Engine::Audio {

class SoundClip {
 public:
  // A negative, infinite or NaN length is refused with an error line and becomes 0.
  SoundClip(std::string name, float lengthSeconds);
  static std::shared_ptr<SoundClip> Create(std::string name, float lengthSeconds) {
    return std::make_shared<SoundClip>(std::move(name), lengthSeconds);
  }

  const std::string& Name() const { return name; }
  float Length() const { return length; }  // seconds at pitch 1

 private:
  std::string name;
  float length = 0;
};

}  // namespace Engine::Audio
