/*
 * Turns the JSON settings asset into a DailyRewardsSettings and caches it. Instance finds the
 * text, makes sure that it parses, lets FromJsonText build the object and stores it in the world's
 * slot. FromJsonText starts from the defaults and overwrites them member by member through Reader,
 * so one bad member costs only itself and a log line.
 */
#include "rewards/daily_rewards_settings.h"

#include "platform/log/log.h"
#include "platform/resources/json_text.h"
#include "platform/resources/resources.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace Qor::RewardingSystem {

namespace {

using nlohmann::json;

// Reads one member into `out` when present and of the right kind; logs it by name
// otherwise. The template parameter is the JSON kind wanted.
class Reader {
 public:
  Reader(std::string_view source) : source(source) {}

  template <class T>
  void Read(const json& object, const char* name, T& out, const std::string& where) {
    // An absent member is no error and returns silently. Each accepted value leaves from inside
    // its branch, so reaching Complain means that the member is there but unusable.
    const auto it = object.find(name);
    if (it == object.end()) return;
    if constexpr (std::is_same_v<T, bool>) {
      if (it->is_boolean()) return void(out = it->get<bool>());
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (it->is_string()) return void(out = it->get<std::string>());
    } else if constexpr (std::is_same_v<T, double>) {
      // Whole numbers are accepted too, but zero and negative ones are refused, so a timeout read
      // here is above 0.
      if (it->is_number() && it->get<double>() > 0) return void(out = it->get<double>());
    } else {
      // The range is checked before the cast, so 3000000000 is refused instead of wrapping. A
      // value written as 3.0 is not an integer to the JSON library and is refused as well.
      if (it->is_number_integer() && it->get<int64_t>() >= INT32_MIN && it->get<int64_t>() <= INT32_MAX)
        return void(out = static_cast<T>(it->get<int64_t>()));
    }
    Complain(where + name, "is not of the expected kind; its default is used");
  }

  template <class E>
  void ReadEnum(const json& object, const char* name, E& out, const std::string& where,
                std::initializer_list<std::pair<const char*, E>> names) {
    const auto it = object.find(name);
    if (it == object.end()) return;
    // Takes the name or the number: for a reward type both "Gold" and 1 give RewardType::Gold.
    // Names are case-sensitive, so "gold" matches nothing.
    for (const auto& [text, value] : names)
      if ((it->is_string() && it->get<std::string>() == text) ||
          (it->is_number_integer() && it->get<int64_t>() == static_cast<int64_t>(value)))
        return void(out = value);
    Complain(where + name, "names no known value; its default is used");
  }

  void Complain(const std::string& path, const char* what) {
    Engine::Log::Error(fmt::format("[Qor][DailyRewardsSettings] {}: {} {}", source, path, what));
  }

 private:
  std::string source;
};

}  // namespace

const char* RewardTypeName(RewardType type) {
  switch (type) {
    case RewardType::Cash:
      return "Cash";
    case RewardType::Gold:
      return "Gold";
    case RewardType::XP:
      return "XP";
  }
  return "?";
}

// The name becomes the last part of the class name that InitRoutine passes to
// CreateProgressLoader, so it has to agree with the names known there.
const char* ProgressLoadersName(ProgressLoaders loader) {
  switch (loader) {
    case ProgressLoaders::KeyValueProgressLoader:
      return "KeyValueProgressLoader";
  }
  return "?";
}

DailyRewardsSettings DailyRewardsSettings::FromJsonText(std::string_view text, std::string_view source) {
  DailyRewardsSettings s;
  Reader r(source);
  std::string problem;
  const std::optional<json> parsed = Engine::ParseJsonText(text, problem);
  if (!parsed || !parsed->is_object()) {
    r.Complain("the asset", parsed ? "is not a JSON object" : problem.c_str());
    return s;
  }
  const json& j = *parsed;
  r.ReadEnum(j, "SelectedProgressLoader", s.SelectedProgressLoader, "",
             {{"KeyValueProgressLoader", ProgressLoaders::KeyValueProgressLoader}});
  r.Read(j, "UseWorldClock", s.UseWorldClock, "");
  r.Read(j, "UseOnlineTimeOnly", s.UseOnlineTimeOnly, "");
  r.Read(j, "WorldClockUrl", s.WorldClockUrl, "");
  r.Read(j, "WorldClockFormat", s.WorldClockFormat, "");
  r.Read(j, "MaxConnectRetries", s.MaxConnectRetries, "");
  r.Read(j, "FetchOnline", s.FetchOnline, "");
  r.Read(j, "OnlineRewardsPath", s.OnlineRewardsPath, "");
  r.Read(j, "ConnectTimeoutSeconds", s.ConnectTimeoutSeconds, "");
  r.Read(j, "RequestTimeoutSeconds", s.RequestTimeoutSeconds, "");
  const auto rewards = j.find("Rewards");
  // Without a list there are no entries, and ClaimReward refuses every claim.
  if (rewards == j.end()) return s;
  if (!rewards->is_array()) {
    r.Complain("Rewards", "is not a list; no day rewards");
    return s;
  }
  for (size_t i = 0; i < rewards->size(); ++i) {
    const json& day = (*rewards)[i];
    const std::string where = fmt::format("Rewards[{}].", i);
    if (!day.is_object()) {
      r.Complain(where.substr(0, where.size() - 1), "is not an object; the day is left empty");
      // The empty day holds its place because the claim counter indexes this list: if Rewards[2]
      // is broken, the following day must still be at index 3.
      s.Rewards.emplace_back();
      continue;
    }
    DailyReward d;
    r.Read(day, "Name", d.Name, where);
    r.Read(day, "Description", d.Description, where);
    r.Read(day, "BestValue", d.BestValue, where);
    r.Read(day, "Icon", d.Icon, where);
    if (const auto grants = day.find("Rewards"); grants != day.end() && grants->is_array()) {
      for (size_t k = 0; k < grants->size(); ++k) {
        const json& g = (*grants)[k];
        // Builds the path for the log, such as "Rewards[2].Rewards[0]." with the member name to
        // follow; the final dot is cut off when the grant itself is at fault.
        const std::string at = fmt::format("{}Rewards[{}].", where, k);
        Reward reward;
        if (!g.is_object()) {
          r.Complain(at.substr(0, at.size() - 1), "is not an object; left out");
          continue;
        }
        r.ReadEnum(g, "Type", reward.Type, at,
                   {{"Cash", RewardType::Cash}, {"Gold", RewardType::Gold}, {"XP", RewardType::XP}});
        r.Read(g, "Amount", reward.Amount, at);
        d.Rewards.push_back(reward);
      }
    } else if (grants != day.end()) {
      r.Complain(where + "Rewards", "is not a list; the day grants nothing");
    }
    s.Rewards.push_back(std::move(d));
  }
  return s;
}

DailyRewardsSettings* DailyRewardsSettings::Instance() {
  std::shared_ptr<DailyRewardsSettings>& cached = *_instance;
  if (cached) return cached.get();
  const Engine::Resources::Found found = Engine::Resources::Find(kAssetName);
  // A failure is not cached, so the next call searches and logs again.
  if (!found.text) {
    if (!found.problem.empty())
      Engine::Log::Error(fmt::format("[Qor][DailyRewardsSettings] {}: {}", found.source, found.problem));
    Engine::Log::Error("[Qor] FETAL: DailyRewardsSettings object NOT Found !!!");
    return nullptr;
  }
  std::string problem;
  // Parsed here only as a test: FromJsonText returns plain defaults for unreadable text, and those
  // would be cached as if they had been loaded. Valid JSON that is not an object does pass and
  // ends as defaults with no rewards.
  if (!Engine::ParseJsonText(*found.text, problem)) {
    Engine::Log::Error(fmt::format("[Qor][DailyRewardsSettings] {}: {}", found.source, problem));
    Engine::Log::Error("[Qor] FETAL: DailyRewardsSettings object NOT Found !!!");
    return nullptr;
  }
  cached = std::make_shared<DailyRewardsSettings>(FromJsonText(*found.text, found.source));
  return cached.get();
}

void DailyRewardsSettings::SetInstance(std::shared_ptr<DailyRewardsSettings> value) {
  // Passing null empties the slot, and the next Instance() loads the asset again. Pointers taken
  // from Instance() earlier may dangle after this, since the slot may have been the last owner.
  _instance.Set(std::move(value));
}

}  // namespace Qor::RewardingSystem
