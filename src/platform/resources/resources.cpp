#include "platform/resources/resources.h"

#include "platform/log/log.h"
#include "platform/resources/embedded_assets.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace Engine {
namespace {

// Per process, not per run: the command line names it once for every run it plays.
std::filesystem::path& OverrideDir() {
  static std::filesystem::path dir;
  return dir;
}

// Asset names are plain file stems: nothing that could climb out of a directory.
bool IsPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}

}  // namespace

void Resources::SetOverrideDirectory(std::filesystem::path directory) {
  OverrideDir() = std::move(directory);
}
const std::filesystem::path& Resources::OverrideDirectory() {
  return OverrideDir();
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
  if (!IsPlainName(name)) return std::nullopt;
  const std::string fileName = std::string(name) + ".json";
  if (!OverrideDir().empty()) {
    std::ifstream in(OverrideDir() / fileName, std::ios::binary);
    if (in) {
      std::ostringstream text;
      text << in.rdbuf();
      return text.str();
    }
  }
  for (const EmbeddedAsset& asset : EmbeddedAssets::All())
    if (asset.fileName == fileName) return std::string(asset.bytes);
  return std::nullopt;
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view name) {
  std::optional<std::string> text = LoadText(name);
  if (!text) return std::nullopt;
  try {
    return nlohmann::json::parse(*text);
  } catch (const nlohmann::json::parse_error& e) {
    // The parser's message may quote what it last read; an asset can hold secrets,
    // so the line names the place and the kind of error only.
    std::string what = e.what();
    if (const size_t quoted = what.find("; last read:"); quoted != std::string::npos) what.erase(quoted);
    Log::Error(fmt::format("[Resources] {}.json is not valid JSON: {}", name, what));
    return std::nullopt;
  }
}

}  // namespace Engine
