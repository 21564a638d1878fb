// Script verbs of the daily rewards' outside world: how the session's world-clock
// service behaves, whether there is a network, and the frame times measured while
// web requests were out.
#include "session.h"
#include "verb.h"

#include "platform/engine/event_kinds.h"
#include "platform/net/http_client.h"
#include "platform/net/world_clock_server.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace Motorway {
namespace {

// The argument is parsed before the session is asked for its service, so a misspelt behaviour is
// reported as such even where there is no service to set.
int WorldClock(Session& s, const ScriptLine& line) {
  std::string why;
  const std::optional<Engine::Net::WorldClockBehaviour> behaviour =
      Engine::Net::ParseBehaviour(line.argument, why);
  if (!behaviour) return s.Fail("worldclock " + why + ", got " + Quote(line.argument));
  if (!s.WorldClock())
    return s.Fail("worldclock: the session uses the service given with --world-clock, not one of its own");
  s.WorldClock()->SetBehaviour(*behaviour);
  // The text comes from the parsed behaviour, not from the words of the line.
  s.Record(Engine::EventKind::Http, {{"text", "world-clock service: " + Engine::Net::Describe(*behaviour)}});
  return 0;
}

int Net(Session& s, const ScriptLine& line) {
  if (line.argument != "on" && line.argument != "off")
    return s.Fail("net takes on or off, got " + Quote(line.argument));
  // Only the two exact words get this far, so whatever is not "on" is "off"; an empty argument has
  // already failed.
  const bool on = line.argument == "on";
  Engine::Net::HttpClient::Of(s.World()).SetReachability(on ? Engine::Net::Reachability::Reachable
                                                            : Engine::Net::Reachability::NotReachable);
  s.Record(Engine::EventKind::Http, {{"text", on ? "network on" : "network off"}});
  return 0;
}

int FrameTimes(Session& s, const ScriptLine& line) {
  if (line.argument == "reset") {
    // A reset returns without recording an event; only the printing form leaves one.
    s.ResetTimes();
    return 0;
  }
  if (!line.argument.empty())
    return s.Fail("frame-times takes nothing or reset, got " + Quote(line.argument));
  // The times are held in seconds and multiplied by 1e3 for display: 0.0167 prints as 16.700 ms.
  // The numeric fields beside the text carry the same products without rounding to three decimals.
  const Session::FrameTimes& t = s.Times();
  s.Record(Engine::EventKind::Session,
           {{"text",
             fmt::format("frame times: longest {:.3f} ms over {} frames with a request out, longest {:.3f} "
                         "ms over {} frames without",
                         t.longestBusy * 1e3, t.busyFrames, t.longestIdle * 1e3, t.idleFrames)},
            {"busyFrames", t.busyFrames},
            {"idleFrames", t.idleFrames},
            {"longestBusyMs", t.longestBusy * 1e3},
            {"longestIdleMs", t.longestIdle * 1e3}});
  return 0;
}

// The usage strings are plain text, not checked against the handlers: a word added to Net or
// FrameTimes has to be added here and in that handler's failure message too.
const VerbRegistration kRewards{{
    {"worldclock", "ok | slow SECONDS | status CODE | garbage | badtime | huge | down",
     "how the session's world-clock service answers from now on", &WorldClock},
    {"net", "on | off", "whether the phone has a network (off: every web request fails at once)", &Net},
    {"frame-times", "[reset]",
     "print the longest frame with a web request out and without; reset: count afresh", &FrameTimes},
}};

}  // namespace
}  // namespace Motorway
