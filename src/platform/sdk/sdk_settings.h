#pragma once
// The application id an outside SDK is configured with, read from its settings
// asset (data/<Asset>.json, replaceable with --assets) and checked for its form when
// it is loaded: an id in the wrong form would only fail later, far from its cause.
//
// The asset is a JSON object {"AppId": "...", "DevelopmentValues": true|false}
// ("DevelopmentValues" optional; true only in the repository's own assets). A
// problem names the asset and the setting, never the value.
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Sdk {

struct AppIdSettings {
  std::string AppId;
  bool DevelopmentValues = false;
};

// `valid` checks the id's form; `form` describes it for the problem text.
std::optional<AppIdSettings> LoadAppIdSettings(std::string_view assetName, bool (*valid)(std::string_view),
                                               std::string_view form, std::string& problem);
// The same over a text (tests, tools); `source` names it in problems.
std::optional<AppIdSettings> ParseAppIdSettings(std::string_view text, std::string_view source,
                                                bool (*valid)(std::string_view), std::string_view form,
                                                std::string& problem);

// 36 characters: hexadecimal groups of 8-4-4-4-12 digits joined by hyphens.
bool IsHyphenatedHexId(std::string_view id);
// 5 to 20 decimal digits.
bool IsDecimalId(std::string_view id);

}  // namespace Engine::Sdk
