/*
 * Turns a settings asset into an AppIdSettings or a single problem text. LoadAppIdSettings finds
 * the text and passes it to ParseAppIdSettings, which stops at the first fault and leaves the id's
 * form to the caller's check function. `problem` is written on failure only, so callers judge by
 * the returned optional.
 */
#include "platform/sdk/sdk_settings.h"

#include "platform/resources/json_text.h"
#include "platform/resources/resources.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <cctype>

namespace Engine::Sdk {

bool IsHyphenatedHexId(std::string_view id) {
  if (id.size() != 36) return false;
  for (size_t i = 0; i < id.size(); ++i) {
    const char c = id[i];
    // Groups of 8, 4, 4 and 4 digits put the hyphens at 8, 13, 18 and 23; the last 12 digits fill
    // 24 to 35.
    const bool hyphenPlace = i == 8 || i == 13 || i == 18 || i == 23;
    // The cast matters: isxdigit is undefined for a negative char.
    if (hyphenPlace ? c != '-' : !std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

bool IsDecimalId(std::string_view id) {
  if (id.size() < 5 || id.size() > 20) return false;
  for (const char c : id)
    if (c < '0' || c > '9') return false;
  return true;
}

std::optional<AppIdSettings> ParseAppIdSettings(std::string_view text, std::string_view source,
                                                bool (*valid)(std::string_view), std::string_view form,
                                                std::string& problem) {
  std::string why;
  const std::optional<nlohmann::json> parsed = ParseJsonText(text, why);
  if (!parsed) {
    problem = fmt::format("{}: {}", source, why);
    return std::nullopt;
  }
  if (!parsed->is_object()) {
    problem = fmt::format("{}: must be a JSON object of settings", source);
    return std::nullopt;
  }
  // An unknown name is refused, so a slip such as "AppID" is reported by its name and not as a
  // missing AppId.
  for (const auto& [name, value] : parsed->items())
    if (name != "AppId" && name != "DevelopmentValues") {
      problem = fmt::format("{}: unknown setting \"{}\"", source, name);
      return std::nullopt;
    }
  AppIdSettings settings;
  const auto id = parsed->find("AppId");
  if (id == parsed->end() || !id->is_string()) {
    problem = fmt::format("{}: AppId must be a string, {}", source, form);
    return std::nullopt;
  }
  settings.AppId = id->get<std::string>();
  if (!valid(settings.AppId)) {
    problem = fmt::format("{}: AppId must be {}; it has {} characters", source, form, settings.AppId.size());
    return std::nullopt;
  }
  // When absent, the flag stays false; the string "true" is refused, as only a JSON boolean
  // counts.
  if (const auto flag = parsed->find("DevelopmentValues"); flag != parsed->end()) {
    if (!flag->is_boolean()) {
      problem = fmt::format("{}: DevelopmentValues must be true or false", source);
      return std::nullopt;
    }
    settings.DevelopmentValues = flag->get<bool>();
  }
  return settings;
}

std::optional<AppIdSettings> LoadAppIdSettings(std::string_view assetName, bool (*valid)(std::string_view),
                                               std::string_view form, std::string& problem) {
  const Resources::Found found = Resources::Find(assetName);
  // Checked before the text, so an asset that was found but has a problem is not reported as
  // missing.
  if (!found.problem.empty()) {
    problem = fmt::format("{}: {}", found.source, found.problem);
    return std::nullopt;
  }
  if (!found.text) {
    problem = fmt::format("the settings asset {} is missing", assetName);
    return std::nullopt;
  }
  return ParseAppIdSettings(*found.text, found.source, valid, form, problem);
}

}  // namespace Engine::Sdk
