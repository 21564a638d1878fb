#pragma once
// Settings assets by name. An asset "Name" is the file "Name.json": looked up first
// in the override directory (a runtime option), then among the defaults embedded
// from data/ at build time. A malformed asset logs one error line naming the file
// and the JSON error, and loads as missing.
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Resources {
 public:
  // The raw text of the asset, or nothing when no such asset exists.
  static std::optional<std::string> LoadText(std::string_view name);
  // The parsed asset, or nothing when it is missing or malformed.
  static std::optional<nlohmann::json> LoadJson(std::string_view name);

  static void SetOverrideDirectory(std::filesystem::path directory);  // empty: none
  static const std::filesystem::path& OverrideDirectory();

  Resources() = delete;
};

}  // namespace Engine
