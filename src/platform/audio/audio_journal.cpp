/*
 * Stamps sound events, sends each to the event stream and keeps it in a list that can be printed
 * or counted. Entries come in through Add. Both the stream text and Lines are built by Describe,
 * so a live event and a printed line read alike, except that the line has the time in front.
 */
#include "platform/audio/audio_journal.h"

#include "platform/engine/event_stream.h"
#include "platform/engine/frame_context.h"

#include <fmt/format.h>

#include <algorithm>

namespace Engine::Audio {

const char* AudioEventKindName(AudioEventKind kind) {
  switch (kind) {
    case AudioEventKind::Play:
      return "play";
    case AudioEventKind::PlayOneShot:
      return "one-shot";
    case AudioEventKind::Stop:
      return "stop";
    case AudioEventKind::End:
      return "end";
    case AudioEventKind::Pause:
      return "pause";
    case AudioEventKind::Resume:
      return "resume";
    case AudioEventKind::SetLevel:
      return "level";
    case AudioEventKind::Fade:
      return "fade";
  }
  // Reached only by a value outside the enum; with no default in the switch, a compiler can warn
  // about a new kind that has no name.
  return "?";
}

std::string AudioEvent::ToString() const {
  return fmt::format("{:.3f} s  {}", time, Describe());
}

std::string AudioEvent::Describe() const {
  std::string line = AudioEventKindName(kind);
  if (!source.empty()) line += "  " + source;
  switch (kind) {
    case AudioEventKind::Play:
      line += fmt::format("  clip={} volume={:.2f} pitch={:.2f}{}", clip, volume, pitch, loop ? " loop" : "");
      break;
    case AudioEventKind::PlayOneShot:
      line += fmt::format("  clip={} scale={:.2f} pitch={:.2f}", clip, volume, pitch);
      break;
    case AudioEventKind::Stop:
    case AudioEventKind::End:
      if (!clip.empty()) line += "  clip=" + clip;
      break;
    case AudioEventKind::SetLevel:
      line += fmt::format("  {}={:.2f} dB", parameter, volume);
      break;
    case AudioEventKind::Fade:
      // A fade from 1 to 0 over half a second reads "volume 1.00 -> 0.00 over 0.50 s", with the
      // clip in front when one is set.
      line += fmt::format("  {}volume {:.2f} -> {:.2f} over {:.2f} s",
                          clip.empty() ? "" : "clip=" + clip + " ", volume, target, duration);
      break;
    case AudioEventKind::Pause:
    case AudioEventKind::Resume:
      break;
  }
  if (!group.empty()) line += " group=" + group;
  return line;
}

void AudioJournal::Add(AudioEvent event) {
  // Without a clock, as after Detach, the event keeps the frame and time it came with, 0 by
  // default.
  if (time) {
    event.frame = time->frameCount;
    event.time = time->realtimeSinceStartup;
  }
  // The text is built only when somebody listens. This has to come before the push below, which
  // moves the event's strings away.
  if (EventStream::HasListeners())
    EventStream::Emit(EventKind::Audio, EventFields{{"text", event.Describe()},
                                                    {"action", AudioEventKindName(event.kind)},
                                                    {"source", event.source},
                                                    {"clip", event.clip}});
  events.push_back(std::move(event));
}

std::vector<std::string> AudioJournal::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(events.size());
  for (const AudioEvent& e : events)
    lines.push_back(e.ToString());
  return lines;
}

int AudioJournal::Count(AudioEventKind kind) const {
  return static_cast<int>(
      std::count_if(events.begin(), events.end(), [kind](const AudioEvent& e) { return e.kind == kind; }));
}

}  // namespace Engine::Audio
