#pragma once
// Runs a shell command and collects what it printed (standard output and error)
// and its exit code, for tests that drive the `motorway` program itself.
#include <string>

namespace Testing {

struct CommandResult {
  int exitCode = -1;  // -1: it did not exit normally (or could not start)
  std::string output;
};

CommandResult RunCommand(const std::string& command);

}  // namespace Testing
