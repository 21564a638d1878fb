#pragma once
// AudioRender: the sound of a run as samples, so a headless session can be heard.
// Clips carry no samples, so each stands for a tone of its own (SoundClip::Tone)
// shaped by a short attack and release; emitters hand the render each frame's
// share of every voice at that frame's level (emitter volume, one-shot scale and
// the gains of its mixer groups), and the shares add up.
//
// The tone of a clip is rounded to a whole number of periods per clip length, so
// a looping clip joins up without a click. Levels change once per frame (a fade
// moves in 1/30 s steps). Mono, floating point, at `sampleRate`; writing it to a
// file is the program's business.
//
// One render may follow several Worlds in turn (the demo's two runs): Attach
// places the next World's time 0 at the end of what is rendered so far.
#include <cstddef>
#include <vector>

namespace Engine::Audio {

class SoundClip;

class AudioRender {
 public:
  static constexpr float kToneAmplitude = 0.3f;  // a clip at gain 1: headroom for a few at once
  static constexpr double kEdgeSeconds = 0.005;  // attack and release of every clip

  explicit AudioRender(int sampleRate = 44100) : rate(sampleRate) {}

  int SampleRate() const { return rate; }
  // From now on time 0 of the World being rendered is the current end.
  void StartRun() { origin = samples.size(); }
  // `seconds` of real time of one voice starting at `at` (World seconds), from
  // `clipPosition` into the clip (clip seconds, advancing |pitch| per second). A
  // voice that does not loop stops at the clip's end.
  void Mix(const SoundClip& clip, double clipPosition, double seconds, float pitch, float gain, bool loop,
           double at);
  // Silence up to `seconds` of the current run, so a quiet end is kept.
  void ExtendTo(double seconds);

  const std::vector<float>& Samples() const { return samples; }
  double Seconds() const { return static_cast<double>(samples.size()) / rate; }

 private:
  int rate;
  size_t origin = 0;  // the sample of the current run's time 0
  std::vector<float> samples;
};

}  // namespace Engine::Audio
