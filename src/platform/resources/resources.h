#pragma once
// Settings assets by name. An asset "Name" is the file "Name.json": looked up first
// in the override directory (a runtime option), then among the defaults embedded
// from data/ at build time. A malformed asset logs one error line naming the file
// and the kind and place of the JSON error (never quoting the text), and loads as
// missing. So does an override file that exists but cannot be read (a directory, no
// permission): it is reported, not silently replaced by the built-in default. An
// override directory that does not exist is reported once, when it is set, and the
// built-in assets are used.
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Resources {
 public:
  struct Found {
    std::optional<std::string> text;  // nothing: no such asset, or it cannot be read
    std::string source;               // the override file's path, or "built-in Name.json"
    std::string problem;              // why a file that exists cannot be read; empty otherwise
  };
  // The asset's text and where it came from, logging nothing.
  static Found Find(std::string_view name);
  // The raw text of the asset, or nothing when no such asset exists (or, logged,
  // when it cannot be read).
  static std::optional<std::string> LoadText(std::string_view name);
  // The parsed asset, or nothing when it is missing or malformed.
  static std::optional<nlohmann::json> LoadJson(std::string_view name);

  static void SetOverrideDirectory(std::filesystem::path directory);  // empty: none
  static const std::filesystem::path& OverrideDirectory();

  Resources() = delete;
};

}  // namespace Engine
