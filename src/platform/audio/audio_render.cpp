/*
 * Adds each voice's share as a sine tone to one growing sample buffer. Mix places it relative to
 * the current run's origin and sums it with what is already there, while ExtendTo only appends
 * zeros.
 */
#include "platform/audio/audio_render.h"

#include "platform/audio/sound_clip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine::Audio {

void AudioRender::Mix(const SoundClip& clip, double clipPosition, double seconds, float pitch, float gain,
                      bool loop, double at) {
  const double length = clip.Length();
  if (gain <= 0 || seconds <= 0 || length <= 0 || at < 0) return;
  // whole periods per clip length, at least one
  const double periods = std::max(1.0, std::round(static_cast<double>(clip.Tone()) * length));
  // A 440 Hz tone on a 0.101 s clip makes 44.44 periods, rounded to 44, so it sounds at about
  // 435.6 Hz.
  const double tone = periods / length;
  const double speed = std::fabs(static_cast<double>(pitch));
  const size_t first = origin + static_cast<size_t>(std::llround(at * rate));
  const size_t count = static_cast<size_t>(std::llround(seconds * rate));
  if (samples.size() < first + count) samples.resize(first + count, 0.0f);
  for (size_t i = 0; i < count; ++i) {
    double p = clipPosition + speed * static_cast<double>(i) / rate;
    if (loop)
      p = std::fmod(p, length);
    else if (p >= length)
      break;  // the voice has ended
    // Rises from 0 at either end of the clip to 1 within kEdgeSeconds: 0.001 s in, it is 0.2. A
    // loop has no ramp, as its ends join.
    const double edge = loop ? 1.0 : std::min({1.0, p / kEdgeSeconds, (length - p) / kEdgeSeconds});
    samples[first + i] +=
        static_cast<float>(kToneAmplitude * gain * edge * std::sin(2.0 * std::numbers::pi * tone * p));
  }
}

void AudioRender::ExtendTo(double seconds) {
  const size_t end = origin + static_cast<size_t>(std::llround(std::max(0.0, seconds) * rate));
  if (samples.size() < end) samples.resize(end, 0.0f);
}

}  // namespace Engine::Audio
