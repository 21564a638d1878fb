#include "platform/resources/resources.h"

#include "platform/log/log.h"
#include "platform/resources/embedded_assets.h"
#include "platform/resources/json_text.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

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

// The override file's text, or the reason it cannot be had (`problem`).
std::optional<std::string> ReadOverride(const std::filesystem::path& file, std::string& problem) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  // A directory opens as a stream on some systems and then reads as empty text:
  // say what it is rather than let the parser report an empty document.
  if (std::filesystem::is_directory(status)) {
    problem = "it is a directory";
    return std::nullopt;
  }
  if (!std::filesystem::is_regular_file(status)) {
    problem = "it is not a regular file";
    return std::nullopt;
  }
  errno = 0;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    problem = fmt::format("it cannot be opened ({})", errno != 0 ? std::strerror(errno) : "no reason given");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    problem = "reading it failed";
    return std::nullopt;
  }
  return text.str();
}

}  // namespace

void Resources::SetOverrideDirectory(std::filesystem::path directory) {
  OverrideDir() = std::move(directory);
  if (OverrideDir().empty()) return;
  std::error_code error;
  if (!std::filesystem::is_directory(OverrideDir(), error))
    Log::Error(fmt::format(
        "[Resources] The assets directory {} {}; the built-in assets are used", OverrideDir().string(),
        std::filesystem::exists(OverrideDir(), error) ? "is not a directory" : "does not exist"));
}
const std::filesystem::path& Resources::OverrideDirectory() {
  return OverrideDir();
}

Resources::Found Resources::Find(std::string_view name) {
  Found found;
  if (!IsPlainName(name)) {
    found.source = std::string(name);
    found.problem = "it is not a plain asset name";
    return found;
  }
  const std::string fileName = std::string(name) + ".json";
  std::error_code error;
  if (!OverrideDir().empty() && std::filesystem::is_directory(OverrideDir(), error)) {
    const std::filesystem::path file = OverrideDir() / fileName;
    // Present but unreadable counts as broken, not as absent: falling back to the
    // built-in asset would hide the fault (and, for the encryption settings, put the
    // development keys in place of the product's).
    if (std::filesystem::symlink_status(file, error).type() != std::filesystem::file_type::not_found &&
        !error) {
      found.source = file.string();
      found.text = ReadOverride(file, found.problem);
      return found;
    }
  }
  found.source = "built-in " + fileName;
  for (const EmbeddedAsset& asset : EmbeddedAssets::All())
    if (asset.fileName == fileName) found.text = std::string(asset.bytes);
  return found;
}

namespace {

void ReportUnreadable(const Resources::Found& found) {
  if (!found.problem.empty())
    Log::Error(fmt::format("[Resources] {} cannot be read: {}; the asset loads as missing", found.source,
                           found.problem));
}

}  // namespace

std::optional<std::string> Resources::LoadText(std::string_view name) {
  Found found = Find(name);
  ReportUnreadable(found);
  return std::move(found.text);
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view name) {
  Found found = Find(name);
  ReportUnreadable(found);
  if (!found.text) return std::nullopt;
  std::string problem;
  std::optional<nlohmann::json> json = ParseJsonText(*found.text, problem);
  if (!json) Log::Error(fmt::format("[Resources] {}: {}", found.source, problem));
  return json;
}

}  // namespace Engine
