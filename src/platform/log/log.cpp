#include "platform/log/log.h"

#include "platform/engine/main_thread.h"
#include "platform/engine/object.h"

#include <cstdio>
#include <utility>

namespace Engine {
namespace {

struct SinkEntry {
  int id;
  Log::Sink sink;
};

struct LogState {
  std::vector<SinkEntry> sinks;
  int nextId = 1;
  bool defaultSink = true;
};

// Per process, not per run: the log is the process's output, and each sink
// belongs to whoever added it (a test's capture, a session's timeline) and leaves with it.
LogState& State() {
  static LogState state;
  return state;
}

void Deliver(const LogLine& line) {
  LogState& state = State();
  if (state.defaultSink) std::fprintf(stderr, "[%s] %s\n", Log::LevelName(line.level), line.text.c_str());
  // A sink may add or remove sinks: index the list and stop at its size on entry.
  const size_t count = state.sinks.size();
  for (size_t i = 0; i < count && i < state.sinks.size(); ++i)
    state.sinks[i].sink(line);
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

void Log::Write(LogLevel level, std::string_view text, const Object* context) {
  LogLine line{level, std::string(text), context ? context->Name() : std::string()};
  if (MainThread::IsCurrent() && !MainThread::Capturing()) {
    Deliver(line);
    return;
  }
  MainThread::Post([line = std::move(line)] { Deliver(line); });
}

void Log::Info(std::string_view text, const Object* context) {
  Write(LogLevel::Info, text, context);
}
void Log::Warning(std::string_view text, const Object* context) {
  Write(LogLevel::Warning, text, context);
}
void Log::Error(std::string_view text, const Object* context) {
  Write(LogLevel::Error, text, context);
}

int Log::AddSink(Sink sink) {
  LogState& state = State();
  state.sinks.push_back({state.nextId, std::move(sink)});
  return state.nextId++;
}

void Log::RemoveSink(int id) {
  auto& sinks = State().sinks;
  std::erase_if(sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void Log::SetDefaultSinkEnabled(bool enabled) {
  State().defaultSink = enabled;
}

LogCapture::LogCapture() : sinkId(Log::AddSink([this](const LogLine& line) { lines.push_back(line); })) {}
LogCapture::~LogCapture() {
  Log::RemoveSink(sinkId);
}

bool LogCapture::Contains(std::string_view text) const {
  return Count(text) > 0;
}

int LogCapture::Count(std::string_view text) const {
  int n = 0;
  for (const auto& line : lines)
    if (line.text.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace Engine
