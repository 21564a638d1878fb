#include "platform/audio/sound_clip.h"

#include "platform/log/log.h"

#include <cmath>

namespace Engine::Audio {

SoundClip::SoundClip(std::string clipName, float lengthSeconds) : name(std::move(clipName)) {
  if (!(lengthSeconds >= 0.0f) || !std::isfinite(lengthSeconds)) {
    Log::Error("[SoundClip] '" + name + "' has no valid length (" + std::to_string(lengthSeconds) +
               " s); it is taken as 0 s.");
    lengthSeconds = 0.0f;
  }
  length = lengthSeconds;
}

}  // namespace Engine::Audio
