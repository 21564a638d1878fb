/*
 * Chooses the player's data directory by path arithmetic alone: Default gathers the environment's
 * values and Resolve applies the rule to them, and neither creates the directory.
 */
#include "platform/store/profile_directory.h"

#include "platform/log/log.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace Engine {
namespace fs = std::filesystem;
namespace {

constexpr const char* kApplicationFolder = "motorway";
constexpr const char* kLastResort = "motorway-profile";

// The home directory of the account, for a process started without HOME.
std::string AccountHome() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf answers -1 when it has no limit to give, hence the fallback size. The strings of entry
  // point into this buffer, so pw_dir must be copied out before it goes.
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // An account without an entry is no error: the call returns 0 and leaves found null.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
    return {};
  return found->pw_dir;
}

}  // namespace

fs::path ProfileDirectory::Resolve(const char* xdgDataHome, const char* home) {
  // A relative XDG_DATA_HOME is invalid by the convention and must be ignored.
  if (xdgDataHome && fs::path(xdgDataHome).is_absolute()) return fs::path(xdgDataHome) / kApplicationFolder;
  if (home && *home) return fs::path(home) / ".local" / "share" / kApplicationFolder;
  return {};
}

fs::path ProfileDirectory::Default() {
  const char* home = std::getenv("HOME");
  // Stays empty when HOME is usable; Resolve treats an empty home like a null one.
  const std::string accountHome = home && *home ? std::string() : AccountHome();
  fs::path directory = Resolve(std::getenv("XDG_DATA_HOME"), home && *home ? home : accountHome.c_str());
  if (!directory.empty()) return directory;
  Log::Warning(
      "[ProfileDirectory] Neither XDG_DATA_HOME nor a home directory is known; using ./motorway-profile.");
  return kLastResort;
}

}  // namespace Engine
