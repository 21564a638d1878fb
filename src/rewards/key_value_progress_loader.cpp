/*
 * Keeps the daily-reward progress in memory and mirrors it to one JSON record in the current
 * World's key-value store. Load fills Progress from the record, the setters change it and may
 * save, and Save writes the whole record again. CreateProgressLoader builds the loader from a
 * class name.
 */
#include "rewards/key_value_progress_loader.h"

#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/resources/json_text.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <map>

namespace Qor::RewardingSystem {

namespace {

Engine::KeyValueStore& Store() {
  return Engine::World::Current().Store();
}

// Reads the stored record; false with `why` when it is not one.
bool ReadRecord(const std::string& text, PlayerRewardsProgress& out, std::string& why) {
  const std::optional<nlohmann::json> j = Engine::ParseJsonText(text, why);
  if (!j) return false;
  if (!j->is_object()) return (why = "it is not a JSON object"), false;
  // Filled apart from `out`, so a record refused halfway leaves `out` untouched; a missing member
  // keeps its default.
  PlayerRewardsProgress p;
  if (const auto it = j->find("LastRewardClaimed"); it != j->end()) {
    // Read as 64 bits before narrowing, so 2147483648 is refused here instead of wrapping to a
    // negative int32_t.
    if (!it->is_number_integer() || it->get<int64_t>() < INT32_MIN || it->get<int64_t>() > INT32_MAX)
      return (why = "LastRewardClaimed is not a 32-bit whole number"), false;
    p.LastRewardClaimed = static_cast<int32_t>(it->get<int64_t>());
  }
  if (const auto it = j->find("LastRewardTime"); it != j->end()) {
    if (!it->is_string()) return (why = "LastRewardTime is not a text"), false;
    p.LastRewardTime = it->get<std::string>();
  }
  out = std::move(p);
  return true;
}

}  // namespace

void KeyValueProgressLoader::Load() {
  // Set whether or not a record is found or readable: the flag says only that loading was tried.
  IsLoaded = true;
  Progress = PlayerRewardsProgress{};
  if (!Store().HasKey(ProgressKey)) return;
  const std::string text = Store().GetString(ProgressKey);
  std::string why;
  if (!ReadRecord(text, Progress, why)) {
    Progress = PlayerRewardsProgress{};
    Engine::Log::Error(fmt::format(
        "[Qor][KeyValueProgressLoader]::Load: the record under \"{}\" cannot be read ({}); read as no "
        "progress until it is saved again",
        ProgressKey, why));
  }
}

std::string KeyValueProgressLoader::ToJson(const PlayerRewardsProgress& progress) {
  // nlohmann's object keeps its members sorted, which is the record's order too;
  // written by hand so the order never depends on that.
  return fmt::format("{{\"LastRewardClaimed\":{},\"LastRewardTime\":{}}}", progress.LastRewardClaimed,
                     nlohmann::json(progress.LastRewardTime).dump());
}

void KeyValueProgressLoader::Save() {
  Store().SetString(ProgressKey, ToJson(Progress));
}

void KeyValueProgressLoader::ResetProgress() {
  // Only the stored record goes; Progress in memory keeps its values, and a later Save writes them
  // back.
  if (Store().HasKey(ProgressKey)) Store().DeleteKey(ProgressKey);
}

void KeyValueProgressLoader::SetLastRewardClaimed(int32_t value, bool autoSave) {
  Progress.LastRewardClaimed = value;
  // With autoSave false the change stays in memory, so SetLastRewardClaimed(4, false) followed by
  // SetLastRewardTime(t, true) writes both in one save.
  if (autoSave) Save();
}

void KeyValueProgressLoader::SetLastRewardTime(std::string value, bool autoSave) {
  Progress.LastRewardTime = std::move(value);
  if (autoSave) Save();
}

std::unique_ptr<DailyRewardsProgressLoaderBase> CreateProgressLoader(std::string_view className) {
  using Factory = std::function<std::unique_ptr<DailyRewardsProgressLoaderBase>()>;
  // Built on the first call; std::less<> lets find take the string_view without making a
  // std::string.
  static const std::map<std::string, Factory, std::less<>> kClasses{
      {"Qor.RewardingSystem.KeyValueProgressLoader",
       [] { return std::make_unique<KeyValueProgressLoader>(); }},
  };
  const auto it = kClasses.find(className);
  if (it == kClasses.end()) {
    Engine::Log::Error(
        fmt::format("[Qor][DailyRewards]::Init: no progress loader class named {}", className));
    return nullptr;
  }
  return it->second();
}

}  // namespace Qor::RewardingSystem
