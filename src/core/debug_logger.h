#pragma once
// A prefixed logger with levels of its own over the engine log. Every line
// begins with "[Qor]" and the logger's prefix. Main thread only: ForceEnabled is
// the run's (a WorldLocal), which another thread cannot read; an SDK callback
// logs from the main thread's side of its hand-over.
#include "platform/engine/world_local.h"

#include <string>
#include <string_view>

namespace Engine {
class Object;
}

namespace Qor::Common {

class DebugLogger {
 public:
  enum class LoggingLevel { ErrorsOnly = 0, Informational = 1, Full = 2 };

  static inline Engine::WorldLocal<bool> ForceEnabled{false};  // logging on for every logger of the run

  LoggingLevel LogLevel = LoggingLevel::ErrorsOnly;
  std::string Prefix;
  bool printCallStack = false;

  DebugLogger(std::string_view prefix, LoggingLevel logLevel, bool printCallStack);

  bool IsLoggingOn() const { return *ForceEnabled || LogLevel > LoggingLevel::ErrorsOnly; }
  bool PrintCallStack() const { return *ForceEnabled || printCallStack || LogLevel == LoggingLevel::Full; }

  void Log(std::string_view message, const Engine::Object* context = nullptr) const;
  void LogWarning(std::string_view message, const Engine::Object* context = nullptr) const;
  void LogError(std::string_view message, const Engine::Object* context = nullptr) const;

  // The current call stack, one frame per line (symbol names where the binary has them).
  static std::string CallStack();
};

}  // namespace Qor::Common
