#pragma once
// Where a player's data lives when no profile directory is given: the per-user data
// directory of the desktop conventions, $XDG_DATA_HOME/motorway, or
// ~/.local/share/motorway when XDG_DATA_HOME is unset, empty or relative.
#include <filesystem>

namespace Engine {

class ProfileDirectory {
 public:
  // From the environment; falls back to the account's home directory when HOME is
  // unset, and to "motorway-profile" in the working directory when even that is
  // unknown (a warning line says so).
  static std::filesystem::path Default();
  // The rule itself over given values (null when unset); empty when neither names
  // a usable directory.
  static std::filesystem::path Resolve(const char* xdgDataHome, const char* home);

  ProfileDirectory() = delete;
};

}  // namespace Engine
