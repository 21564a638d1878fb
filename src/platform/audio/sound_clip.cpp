/*
 * Gives a clip a usable tone and length whatever the arguments, deriving the tone from the name
 * when none is given.
 */
#include "platform/audio/sound_clip.h"

#include "platform/log/log.h"

#include <cmath>
#include <cstdint>

namespace Engine::Audio {

namespace {
// Derived tones lie on the semitones of two octaves from 220 Hz.
float ToneOfName(const std::string& name) {
  uint32_t hash = 2166136261u;  // FNV-1a
  for (unsigned char c : name)
    hash = (hash ^ c) * 16777619u;
  // A remainder of 12 gives 440 Hz and 23 about 830.6 Hz; equal names share a tone.
  return 220.0f * std::pow(2.0f, static_cast<float>(hash % 24) / 12.0f);
}
}  // namespace

SoundClip::SoundClip(std::string clipName, float lengthSeconds, float toneHz) : name(std::move(clipName)) {
  tone = toneHz > 0 && std::isfinite(toneHz) ? toneHz : ToneOfName(name);
  // Written as a negated >= so that NaN, which fails every such comparison, is caught too.
  if (!(lengthSeconds >= 0.0f) || !std::isfinite(lengthSeconds)) {
    Log::Error("[SoundClip] '" + name + "' has no valid length (" + std::to_string(lengthSeconds) +
               " s); it is taken as 0 s.");
    lengthSeconds = 0.0f;
  }
  length = lengthSeconds;
}

}  // namespace Engine::Audio
