/*
 * Runs a command through the shell, collecting its output until the pipe closes and then its exit
 * code.
 */
#include "common/run_command.h"

#include <cstdio>
#include <sys/wait.h>

namespace Testing {

CommandResult RunCommand(const std::string& command) {
  CommandResult result;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) {
    result.output = "popen failed";
    return result;
  }
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
    result.output.append(buffer, n);
  const int status = pclose(pipe);
  // A command ended by a signal has no exit code and gives -1.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace Testing
