#pragma once
// AudioJournal: what would have been heard. Every play, one-shot, stop, natural
// end, pause and resume of game audio and every mixer level change is recorded
// with its values and the frame and real time it happened at, so that tests and
// the runtime timeline can show the sound of a run: each entry also goes out on
// the event stream as an "audio" event.
//
// Emitter volume changes are not journaled one by one (a fade changes it every
// frame): each play records the volume it started at, a fade is journaled once
// when it starts (from, to, how long), and SoundEmitter reports the level at any
// moment.
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
struct Time;
}

namespace Engine::Audio {

enum class AudioEventKind { Play, PlayOneShot, Stop, End, Pause, Resume, SetLevel, Fade };
const char* AudioEventKindName(AudioEventKind kind);  // "play", "one-shot", "stop", ...

struct AudioEvent {
  AudioEventKind kind = AudioEventKind::Play;
  int64_t frame = 0;
  double time = 0;     // real seconds since start
  std::string source;  // the emitter's object path, or the mixer's name
  std::string clip;
  float volume = 0;    // emitter volume (plays, fades: from), volume scale (one-shots), dB (levels)
  float target = 0;    // Fade: the volume it ends at
  float duration = 0;  // Fade: seconds
  float pitch = 1;
  bool loop = false;
  std::string group;      // output mixer group path, empty for none
  std::string parameter;  // SetLevel: the exposed parameter

  // "12.300 s  play  Canvas/Popups  clip=PopupIn volume=1.00 pitch=1.00 group=Master/SFX"
  std::string ToString() const;
  // The same without the time: "play  Canvas/Popups  clip=PopupIn ...".
  std::string Describe() const;
};

class AudioJournal {
 public:
  explicit AudioJournal(const Time* time = nullptr) : time(time) {}

  // Stamps the entry with the current frame and time.
  void Add(AudioEvent event);
  const std::vector<AudioEvent>& Events() const { return events; }
  std::vector<std::string> Lines() const;
  int Count(AudioEventKind kind) const;
  void Clear() { events.clear(); }

  void Detach() { time = nullptr; }  // the World is going; entries are stamped 0 from now

 private:
  const Time* time;
  std::vector<AudioEvent> events;
};

}  // namespace Engine::Audio
