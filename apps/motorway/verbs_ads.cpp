// Script verbs of the ad networks: what a load answers (fill, an error, its
// latency), for every unit or for one, and how the viewer ends the ad on screen.
//
// UNIT is the game's id of a unit ("rewarded", "in-game"; its network unit ids are
// looked up in the ads settings) or a network unit id as it stands.
#include "session.h"
#include "verb.h"

#include "ads/ads_settings.h"
#include "platform/engine/event_kinds.h"
#include "platform/sdk/mobile_ads.h"
#include "platform/sdk/store_ads.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <vector>

namespace Motorway {
namespace {

using Engine::Sdk::AdBehaviour;
using Engine::Sdk::AdScript;

// The scripts of both networks.
std::vector<AdScript*> Scripts(Session& s) {
  // Both networks get every setting, so a script line need not say which of them serves a unit.
  return {&Engine::Sdk::MobileAds::AdNetwork::Of(s.World()).Script(),
          &Engine::Sdk::StoreAds::AdNetwork::Of(s.World()).Script()};
}

// The network unit ids a script word names.
std::vector<std::string> UnitIds(const std::string& word) {
  // A word may match units in several lists, and the ids of all of them are collected. A word that
  // matches nothing is taken as a network unit id itself, so this never returns an empty list.
  std::vector<std::string> ids;
  if (Tolven::Ads::AdsSettings* settings = Tolven::Ads::AdsSettings::Instance()) {
    auto add = [&](const auto& list) {
      for (const auto& unit : list)
        if (unit && unit->Id == word) {
          ids.push_back(unit->AndroidUnitId);
          // The unit types differ between the lists: the test at compile time lets the same lambda
          // serve those with a HuaweiUnitId and those without.
          if constexpr (requires { unit->HuaweiUnitId; })
            if (!unit->HuaweiUnitId.empty()) ids.push_back(unit->HuaweiUnitId);
        }
    };
    add(settings->InterstitialAds);
    add(settings->RewardedAds);
    add(settings->RewardedInterstitialAds);
    // The app-open ad has a single id of its own in the settings rather than a list, so it gets a
    // fixed word.
    if (word == "app-open") ids.push_back(settings->AppOpenUnitId);
  }
  if (ids.empty()) ids.push_back(word);
  return ids;
}

// Applies `all` to every unit, or `one` to the units the word names.
void Apply(Session& s, const std::string* unit, const std::function<void(AdBehaviour&)>& all,
           const std::function<void(AdScript::Override&)>& one) {
  // `one` is called only when a unit is named, so a caller that passes no unit may leave it null,
  // as Latency does. Each id is set in the scripts of both networks.
  for (AdScript* script : Scripts(s)) {
    if (!unit) {
      all(script->All());
      script->ClearUnits();  // a setting for all units holds for each of them again
      continue;
    }
    for (const std::string& id : UnitIds(*unit))
      one(script->Unit(id));
  }
}

// Either setting also takes off an error left by an earlier "ads fail", for all units or for the
// one named, so that loads follow the fill setting again.
int Fill(Session& s, const ScriptLine& line) {
  const auto& t = line.tokens;
  if (t.empty() || t.size() > 2 || (t[0].text != "on" && t[0].text != "off"))
    return s.Fail("ads fill takes on or off and an optional unit, got " + Quote(line.argument));
  const bool fill = t[0].text == "on";
  const std::string* unit = t.size() == 2 ? &t[1].text : nullptr;
  Apply(
      s, unit,
      [fill](AdBehaviour& b) {
        b.fill = fill;
        b.loadError.reset();
      },
      [fill](AdScript::Override& o) {
        o.fill = fill;
        o.loadError = std::optional<Engine::Sdk::AdLoadError>();
      });
  s.Record(Engine::EventKind::Ads,
           {{"text", fmt::format("ads fill {}{}", fill ? "on" : "off", unit ? " for " + *unit : "")}});
  return 0;
}

// Makes the ads fail, not the script: the handler returns 0 once the error is set. Session::Fail
// is for a line that cannot be read.
int Fail(Session& s, const ScriptLine& line) {
  const auto& t = line.tokens;
  std::string why;
  const std::optional<double> code = t.empty() ? std::nullopt : ParseDecimal(t[0].text, true, why);
  // Comparing with the truncated value refuses fractions: 2.5 becomes 2 and differs, while 3 and
  // -1 pass. The tests for a missing word and a failed parse come first, since *code may be read
  // only when there is a number.
  if (t.empty() || t.size() > 2 || !code || *code != static_cast<int>(*code))
    return s.Fail("ads fail takes a whole error code and an optional unit, got " + Quote(line.argument));
  const Engine::Sdk::AdLoadError error{static_cast<int>(*code),
                                       Engine::Sdk::MobileAds::ErrorMessage(static_cast<int>(*code))};
  const std::string* unit = t.size() == 2 ? &t[1].text : nullptr;
  Apply(
      s, unit, [error](AdBehaviour& b) { b.loadError = error; },
      [error](AdScript::Override& o) { o.loadError = std::optional<Engine::Sdk::AdLoadError>(error); });
  s.Record(Engine::EventKind::Ads, {{"text", fmt::format("ads fail with {} ({}){}", error.code, error.message,
                                                         unit ? " for " + *unit : "")}});
  return 0;
}

// Takes no unit, so the latency holds for all of them. "1.5m" gives 90 seconds; 0 and 3600 are
// both accepted.
int Latency(Session& s, const ScriptLine& line) {
  std::string why;
  const std::optional<double> seconds =
      line.tokens.size() == 1 ? ParseDuration(line.argument, false, false, why) : std::nullopt;
  if (!seconds || *seconds < 0 || *seconds > 3600)
    return s.Fail("ads latency takes a duration up to an hour, got " + Quote(line.argument));
  Apply(
      s, nullptr, [&](AdBehaviour& b) { b.latencySeconds = *seconds; }, nullptr);
  s.Record(Engine::EventKind::Ads, {{"text", fmt::format("ads answer after {} s", *seconds)}});
  return 0;
}

// The input is recorded before the ad is ended, so on the timeline it stands ahead of whatever the
// ending sets off.
int End(Session& s, const ScriptLine& line, bool watched) {
  if (!line.argument.empty()) return s.Fail(line.verb + " takes nothing, got " + Quote(line.argument));
  s.Record(Engine::EventKind::Input, {{"text", watched ? "ad watched to the end" : "ad closed early"}});
  // The second network is asked only when the first had no ad to end, so one command ends an ad in
  // one network at most.
  const bool ended = Engine::Sdk::MobileAds::AdNetwork::Of(s.World()).EndShownAd(watched) ||
                     Engine::Sdk::StoreAds::AdNetwork::Of(s.World()).EndShownAd(watched);
  if (!ended) return s.Fail("no ad is on screen");
  return 0;
}

// A handler is a plain function pointer with two parameters, so Watch and Close each supply the
// third one of End.
int Watch(Session& s, const ScriptLine& line) {
  return End(s, line, true);
}
int Close(Session& s, const ScriptLine& line) {
  return End(s, line, false);
}

// Constructing this object is what registers the verbs; nothing else refers to it here. The table
// copies the pointers and not the characters, which is enough for string literals, as they last as
// long as the program.
const VerbRegistration kAds{{
    {"ads fill", "on|off [UNIT]", "loads of every unit, or of UNIT, fill or answer no fill", &Fill},
    {"ads fail", "CODE [UNIT]", "loads of every unit, or of UNIT, fail with the network's error CODE", &Fail},
    {"ads latency", "SECONDS", "loads answer after SECONDS of real time", &Latency},
    {"ad watch", "", "the viewer watches the ad on screen to the end (earning its reward)", &Watch},
    {"ad close", "", "the viewer closes the ad on screen early (no reward)", &Close},
}};

}  // namespace
}  // namespace Motorway
