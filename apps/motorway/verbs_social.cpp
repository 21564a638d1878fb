// Script verbs of the social login, the push notifications and what the player
// answers them: the login dialog's answer, the profile the graph answers with,
// logging out, the notification prompt's answer and opening a notification.
//
// An answer given before its dialog or prompt is open is kept for the next one.
#include "session.h"
#include "verb.h"

#include "platform/engine/event_kinds.h"
#include "platform/sdk/push_sdk.h"
#include "platform/sdk/social_login_sdk.h"
#include "services/facebook_manager.h"

#include <nlohmann/json.hpp>

namespace Motorway {
namespace {

using Engine::Sdk::GraphAnswer;
using Engine::Sdk::LoginAnswer;

// The first word of the line and the rest after it (the error text).
bool WordAndRest(const ScriptLine& line, std::string& word, std::string& rest) {
  // A quoted first word is refused, so the keyword has to be written bare. Both outputs are then
  // left as they were.
  if (line.tokens.empty() || line.tokens[0].quoted) return false;
  word = line.tokens[0].text;
  // `rest` is not touched here: callers pass it in empty and take an empty `rest` to mean that the
  // word stood alone.
  if (line.tokens.size() == 1) return true;
  const ScriptToken& second = line.tokens[1];
  // A single quoted token gives its text without the quotes; otherwise the line is taken as
  // written from the second token on, spacing included. Both `error "no network"` and `error no
  // network` give: no network.
  rest = line.tokens.size() == 2 && second.quoted ? second.text : line.argument.substr(second.begin);
  return true;
}

// The checks come first, so a refused line neither records an event nor reaches the SDK. `ok` and
// `cancel` must stand alone and `error` must bring a text: `ok now` and a bare `error` both fail.
int SocialLogin(Session& s, const ScriptLine& line) {
  std::string word, text;
  if (!WordAndRest(line, word, text) ||
      !((word == "ok" || word == "cancel") ? text.empty() : word == "error") ||
      (word == "error" && text.empty()))
    return s.Fail("social login takes ok, cancel or error TEXT, got " + Quote(line.argument));
  LoginAnswer answer;
  // The check above let three words through, so the last branch can only be `error`.
  answer.kind = word == "ok"       ? LoginAnswer::Kind::Granted
                : word == "cancel" ? LoginAnswer::Kind::Cancelled
                                   : LoginAnswer::Kind::Failed;
  answer.errorText = text;
  // Recorded before the answer is handed over, so the input stands ahead of any event that the
  // answer sets off.
  s.Record(Engine::EventKind::Input, {{"text", "social login answered " + line.argument}});
  Engine::Sdk::SocialLoginSdk::Of(s.World()).AnswerLogin(answer);
  return 0;
}

int SocialGraph(Session& s, const ScriptLine& line) {
  std::string word, text;
  // An unknown word falls to the right-hand side of the choice and fails there, as does `error`
  // without a text.
  if (!WordAndRest(line, word, text) ||
      !((word == "ok" || word == "no-picture" || word == "no-email") ? text.empty()
                                                                     : word == "error" && !text.empty()))
    return s.Fail("social graph takes ok, no-picture, no-email or error TEXT, got " + Quote(line.argument));
  GraphAnswer answer;
  answer.kind = word == "ok"           ? GraphAnswer::Kind::Profile
                : word == "no-picture" ? GraphAnswer::Kind::NoPicture
                : word == "no-email"   ? GraphAnswer::Kind::NoEmail
                                       : GraphAnswer::Kind::Failed;
  answer.errorText = text;
  s.Record(Engine::EventKind::Input, {{"text", "social graph will answer " + line.argument}});
  Engine::Sdk::SocialLoginSdk::Of(s.World()).ScriptGraph(answer);
  return 0;
}

int SocialLogout(Session& s, const ScriptLine& line) {
  if (!line.argument.empty()) return s.Fail("social logout takes nothing, got " + Quote(line.argument));
  s.Record(Engine::EventKind::Input, {{"text", "social logout"}});
  // Takes no session, unlike the SDK calls in the other verbs, which find their instance through
  // the session's world.
  Qor::Facebook::FacebookManager::LogOut();  // as the profile panel's button does
  return 0;
}

int Push(Session& s, const ScriptLine& line) {
  const std::string& word = line.argument;
  // The whole argument is compared, so `allow now` fails. The message also names `open PAYLOAD`,
  // which is a verb of its own, handled by PushOpen.
  if (word != "allow" && word != "deny")
    return s.Fail("push takes allow, deny or open PAYLOAD, got " + Quote(word));
  s.Record(Engine::EventKind::Input, {{"text", "push prompt answered " + word}});
  Engine::Sdk::PushSdk::Of(s.World()).AnswerPrompt(word == "allow");
  return 0;
}

int PushOpen(Session& s, const ScriptLine& line) {
  if (line.argument.empty()) return s.Fail("push open takes the notification's PAYLOAD");
  // Quotes are dropped only when they enclose the entire payload: `"gift 3"` becomes gift 3, while
  // `{"id": 3}` keeps its inner quotes and spaces.
  const std::string payload =
      line.tokens.size() == 1 && line.tokens[0].quoted ? line.tokens[0].text : line.argument;
  s.Record(Engine::EventKind::Input, {{"text", "push notification tapped"}});
  Engine::Sdk::PushSdk::Of(s.World()).OpenNotification({payload, {}});
  return 0;
}

const VerbRegistration kSocial{{
    {"social login", "ok | cancel | error TEXT", "the player's answer to the (next) social login dialog",
     &SocialLogin},
    {"social graph", "ok | no-picture | no-email | error TEXT", "the answer of the next profile request",
     &SocialGraph},
    {"social logout", "", "log out of the social login, as the profile panel's button does", &SocialLogout},
    {"push", "allow | deny", "the player's answer to the (next) notification permission prompt", &Push},
    {"push open", "PAYLOAD", "the player taps a push notification carrying PAYLOAD", &PushOpen},
}};

}  // namespace
}  // namespace Motorway
