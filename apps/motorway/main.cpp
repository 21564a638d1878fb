/*
 * Holds the command registry and the program's entry point. Commands add themselves to the
 * registry as they are constructed, before main runs. Main turns the entries into subcommands in
 * name order, parses, and maps failures to exit codes.
 */
#include "command.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Motorway {

Command::Command(const char* name, const char* description, Setup setup) {
  Registry().push_back({name, description, setup});
}

std::vector<Command::Entry>& Command::Registry() {
  // Built on first use, so registration works whatever the order of static initialisation between
  // source files.
  static std::vector<Entry> entries;
  return entries;
}

}  // namespace Motorway

int main(int argc, char** argv) {
  using Motorway::Command;
  CLI::App app{"Motorway: the game shell and its tools, run headless"};
  app.require_subcommand(1);

  auto& entries = Command::Registry();
  std::sort(entries.begin(), entries.end(),
            [](const Command::Entry& a, const Command::Entry& b) { return std::strcmp(a.name, b.name) < 0; });
  for (const auto& entry : entries)
    entry.setup(*app.add_subcommand(entry.name, entry.description));

  try {
    // The chosen subcommand's callback runs inside parse, so its failures are caught below too.
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  } catch (const Motorway::CommandFailed& e) {
    std::fprintf(stderr, "motorway: %s\n", e.what());
    return e.ExitCode;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "motorway: %s\n", e.what());
    return 1;
  }
  return 0;
}
