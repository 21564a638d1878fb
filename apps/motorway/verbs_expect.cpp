// Script verbs that check what happened: a failed one stops the script with exit
// code 1 and says what was expected.
#include "session.h"
#include "verb.h"

#include "platform/engine/event_kinds.h"

#include <nlohmann/json.hpp>

namespace Motorway {
namespace {

// Searches the whole argument as written, so quotes around the text are part of what is looked
// for.
int ExpectLog(Session& s, const ScriptLine& line) {
  const std::string& text = line.argument;
  // An empty text is found in any string, so without this test the check would pass no matter what
  // was logged.
  if (text.empty()) return s.Fail("expect-log takes the text to look for");
  // Unmet reports a check that did not hold; Fail above is for a line written wrongly.
  if (s.AllLog().find(text) == std::string::npos)
    return s.Unmet("expected a log line containing '" + text + "'");
  s.Record(Engine::EventKind::Expect, {{"text", "log has '" + text + "'"}});
  return 0;
}

int Expect(Session& s, const ScriptLine& line) {
  // The kind must be a bare word; a quoted first token is refused.
  if (line.tokens.size() < 2 || line.tokens[0].quoted)
    return s.Fail("expect takes KIND TEXT, got " + Quote(line.argument));
  const std::string kind = line.tokens[0].text;
  const ScriptToken& first = line.tokens[1];
  // A single quoted token gives its inner text. Otherwise the rest of the line is taken raw from
  // the second token on, so expect panel Main Menu looks for "Main Menu" with its spacing kept.
  const std::string text =
      line.tokens.size() == 2 && first.quoted ? first.text : line.argument.substr(first.begin);
  if (!s.Happened(kind, text)) return s.Unmet("expected a " + kind + " event containing '" + text + "'");
  s.Record(Engine::EventKind::Expect, {{"text", kind + " event has '" + text + "'"}});
  return 0;
}

// Compares the full name, not a part of it.
int SceneIs(Session& s, const ScriptLine& line) {
  const std::string& name = line.argument;
  if (name.empty()) return s.Fail("scene takes the name of a scene");
  const Engine::Scene* active = s.World().ActiveScene();
  // With no active scene this is empty and cannot equal the non-empty name, so the check fails and
  // reports "none".
  const std::string have = active ? active->Name() : std::string();
  if (have != name)
    return s.Unmet("expected the active scene to be '" + name + "', it is " +
                   (active ? "'" + have + "'" : "none"));
  s.Record(Engine::EventKind::Expect, {{"text", "scene is '" + name + "'"}});
  return 0;
}

const VerbRegistration kExpect{{
    {"expect-log", "TEXT", "fail (exit 1) unless a log line so far contains TEXT", &ExpectLog},
    {"expect", "KIND TEXT",
     "fail (exit 1) unless an event of KIND (scene, panel, audio, ...) so far contains TEXT", &Expect},
    {"scene", "NAME", "fail (exit 1) unless NAME is the active scene", &SceneIs},
}};

}  // namespace
}  // namespace Motorway
