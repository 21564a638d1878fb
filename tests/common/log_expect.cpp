/*
 * Joins the captured log lines, in order, into rows of level name and text.
 */
#include "common/log_expect.h"

namespace Testing {

std::string Dump(const Engine::LogCapture& log) {
  std::string out;
  for (const auto& line : log.Lines()) {
    out += Engine::Log::LevelName(line.level);
    out += ": ";
    out += line.text;
    out += '\n';
  }
  return out;
}

}  // namespace Testing
