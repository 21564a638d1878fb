#pragma once
// Subcommands of the `motorway` program. Each lives in its own source file and
// registers itself at start-up:
//
//   static const Command kDecal{"decal", "Bake decals into a mesh file", &AddDecalOptions};
//
// where AddDecalOptions(CLI::App& sub) declares the options and sets sub.callback.
// A callback reports failure by throwing CommandFailed (message printed, exit 1).
#include <CLI/CLI.hpp>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Motorway {

class CommandFailed : public std::runtime_error {
 public:
  explicit CommandFailed(const std::string& message, int exitCode = 1)
      : std::runtime_error(message), ExitCode(exitCode) {}
  int ExitCode;
};

struct Command {
  using Setup = void (*)(CLI::App& sub);
  Command(const char* name, const char* description, Setup setup);

  struct Entry {
    const char* name;
    const char* description;
    Setup setup;
  };
  static std::vector<Entry>& Registry();
};

}  // namespace Motorway
