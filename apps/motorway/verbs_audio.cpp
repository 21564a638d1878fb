// Script verbs of audio. The settings' levels are reached through their sliders
// (`slide`); the game's mute around full-screen ads has no control of its own,
// so `mute on` / `mute off` does what an ad's show and close do: the mixer's
// "Master" to -80 dB, and back to the stored main volume.
#include "session.h"
#include "verb.h"

#include "app/global_refs.h"
#include "platform/engine/event_kinds.h"

#include <nlohmann/json.hpp>

namespace Motorway {
namespace {

int Mute(Session& s, const ScriptLine& line) {
  if (line.tokens.size() != 1 || (line.argument != "on" && line.argument != "off"))
    return s.Fail("mute takes on or off");
  s.Record(Engine::EventKind::Input, {{"text", "mute " + line.argument}});
  GlobalRefs::MuteGameSounds(line.argument == "on");
  return Session::kDone;
}

const VerbRegistration kAudioVerbs{{
    {"mute", "on|off",
     "mute the game's sound as a full-screen ad does (mixer Master at -80 dB), or unmute it", &Mute},
}};

}  // namespace
}  // namespace Motorway
