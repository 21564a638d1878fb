#pragma once
// The engine log: information, warning and error lines, each with an optional
// context object. Lines go to every sink; the default sink prints to stderr.
//
// Threads: Write (and Info, Warning, Error) from any thread. Sinks always run on
// the main thread: a line written elsewhere is handed over through MainThread::Post
// (main_thread.h), so it keeps its place among its own thread's lines and reaches
// the sinks at the frame's join point; a line written inside a simulated SDK's
// delivery arrives in delivery order, the same on every run. The context object's
// name is read by the writing thread. Sinks are added and removed on the main
// thread only.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Object;

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
  std::string context;  // name of the context object, empty when none
};

class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;

  static void Info(std::string_view text, const Object* context = nullptr);
  static void Warning(std::string_view text, const Object* context = nullptr);
  static void Error(std::string_view text, const Object* context = nullptr);
  static void Write(LogLevel level, std::string_view text, const Object* context = nullptr);

  // Returns an id for RemoveSink. Sinks added during a write see the next line.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  // The stderr sink is on by default; tests and the runtime turn it off.
  static void SetDefaultSinkEnabled(bool enabled);

  static const char* LevelName(LogLevel level);  // "info", "warning", "error"

  Log() = delete;
};

// Collects every line written while it lives (tests).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines; }
  bool Contains(std::string_view text) const;  // any line containing text
  int Count(std::string_view text) const;
  void Clear() { lines.clear(); }

 private:
  std::vector<LogLine> lines;
  int sinkId;
};

}  // namespace Engine
