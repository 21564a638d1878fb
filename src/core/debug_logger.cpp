/*
 * Filters messages by level, puts the prefix in front and passes them to the engine log.
 * Information and warnings share one threshold, while errors pass at every level and carry a call
 * stack each time.
 */
#include "core/debug_logger.h"

#include "platform/log/log.h"

#include <execinfo.h>

#include <cstdlib>

namespace Qor::Common {

// Nothing is put between prefix and message: "Ads" and "ready" give "[Qor]Adsready", so a prefix
// must bring its own separator.
DebugLogger::DebugLogger(std::string_view prefix, LoggingLevel logLevel, bool printCallStack)
    : LogLevel(logLevel), Prefix("[Qor]" + std::string(prefix)), printCallStack(printCallStack) {}

std::string DebugLogger::CallStack() {
  void* frames[48];
  // At most 48 frames are taken, so the text has up to 47 lines after the skip below.
  const int count = backtrace(frames, 48);
  char** symbols = backtrace_symbols(frames, count);
  std::string out;
  // Frame 0 is this function: start at the caller.
  for (int i = 1; i < count; ++i) {
    out += symbols ? symbols[i] : "?";
    out += '\n';
  }
  // The symbols are one allocated block, freed once; a null from a failed lookup is fine here too.
  std::free(symbols);
  return out;
}

void DebugLogger::Log(std::string_view message, const Engine::Object* context) const {
  if (!*ForceEnabled && LogLevel < LoggingLevel::Informational) return;
  std::string line = Prefix + std::string(message);
  if (PrintCallStack()) line += "\n\n" + CallStack();
  Engine::Log::Info(line, context);
}

void DebugLogger::LogWarning(std::string_view message, const Engine::Object* context) const {
  if (!*ForceEnabled && LogLevel < LoggingLevel::Informational) return;
  std::string line = Prefix + std::string(message);
  if (PrintCallStack()) line += "\n\n" + CallStack();
  Engine::Log::Warning(line, context);
}

void DebugLogger::LogError(std::string_view message, const Engine::Object* context) const {
  Engine::Log::Error(Prefix + std::string(message) + "\n\n" + CallStack(), context);
}

}  // namespace Qor::Common
