#pragma once
// The analytics service the game reports to, simulated: a dependency check that
// answers asynchronously on a task thread, a collection switch, and the log
// operations of every shape the game uses. Nothing leaves the machine; every event
// the service accepts is appended to analytics.jsonl in the profile directory (one
// JSON object per line: time, name, parameters) and emitted on the event stream, so
// a person can see what would have been sent.
//
// One service per World (World::Extension), made on first use.
//
// Threads: the check answers on the service's SDK thread ("analytics", see
// sdk_thread.h), never on the main thread: at the join of the first frame after its
// delay (of the engine's real time) has passed, and that frame waits until every
// continuation has run, so a session replays the same way each time. The collection
// switch may be flipped from any thread. Everything else is main thread only.
#include "platform/engine/world.h"
#include "platform/sdk/sdk_thread.h"

#include <nlohmann/json_fwd.hpp>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine::Sdk {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableOther,
};
std::string_view DependencyStatusName(DependencyStatus status);  // "Available", "UnavailableMissing", ...

// One parameter of an event: a name and a text, floating-point or integer value.
struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, double, int64_t> value;

  AnalyticsParameter(std::string parameterName, std::string text)
      : name(std::move(parameterName)), value(std::move(text)) {}
  AnalyticsParameter(std::string parameterName, const char* text)
      : name(std::move(parameterName)), value(std::string(text ? text : "")) {}
  AnalyticsParameter(std::string parameterName, double number)
      : name(std::move(parameterName)), value(number) {}
  AnalyticsParameter(std::string parameterName, int64_t number)
      : name(std::move(parameterName)), value(number) {}
  AnalyticsParameter(std::string parameterName, int32_t number)
      : name(std::move(parameterName)), value(static_cast<int64_t>(number)) {}
  friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
};

// Which log operation an event came through.
enum class LogShape {
  NameOnly,
  StringParameter,
  DoubleParameter,
  Int64Parameter,
  Int32Parameter,
  ParameterArray
};

struct ReceivedEvent {
  double time = 0;  // the engine's real time since start, seconds
  std::string name;
  LogShape shape = LogShape::NameOnly;
  std::vector<AnalyticsParameter> parameters;
};

// The pending result of a dependency check. Copies share one state.
class DependencyTask {
 public:
  using Continuation = std::function<void(DependencyStatus)>;

  // Runs `then` on the task thread once the check has finished; when it already
  // has, at once on the task thread (the caller waits for it). Once the World is
  // gone a finished task runs nothing more.
  void ContinueWith(Continuation then);
  bool IsCompleted() const;
  DependencyStatus Result() const;  // meaningful once completed

 private:
  friend class AnalyticsService;
  struct State;
  std::shared_ptr<State> state;
};

struct AnalyticsOptions {
  double checkDelaySeconds = 0.5;  // engine real time from the start of a check to its answer
  DependencyStatus checkStatus = DependencyStatus::Available;
};

class AnalyticsService final : public WorldExtension {
 public:
  explicit AnalyticsService(World& world);
  ~AnalyticsService() override = default;  // checks still pending never answer (their World is gone)

  static AnalyticsService& Of(World& world) { return world.Extension<AnalyticsService>(); }
  static AnalyticsService& Current() { return Of(World::Current()); }

  // For checks started afterwards.
  void Configure(const AnalyticsOptions& value) { options = value; }
  const AnalyticsOptions& Options() const { return options; }
  // Where analytics.jsonl is written; empty (the default) writes no file.
  void SetProfileDirectory(std::filesystem::path directory) { profileDirectory = std::move(directory); }
  std::filesystem::path EventsFile() const;

  DependencyTask CheckAndFixDependenciesAsync();
  int ChecksStarted() const { return checksStarted; }

  // Events reach the service only while collection is on (off until the game turns it on).
  void SetAnalyticsCollectionEnabled(bool enabled);  // any thread
  bool AnalyticsCollectionEnabled() const { return collectionEnabled.load(); }

  void LogEvent(std::string_view name);
  void LogEvent(std::string_view name, std::string_view parameterName, std::string_view parameterValue);
  void LogEvent(std::string_view name, std::string_view parameterName, double parameterValue);
  void LogEvent(std::string_view name, std::string_view parameterName, int64_t parameterValue);
  void LogEvent(std::string_view name, std::string_view parameterName, int32_t parameterValue);
  void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters);

  // Every event accepted so far, in order.
  const std::vector<ReceivedEvent>& Received() const { return received; }

 private:
  void Accept(std::string_view name, LogShape shape, std::vector<AnalyticsParameter> parameters);
  void Append(const ReceivedEvent& event);

  World& world;
  SdkThread& taskThread;
  AnalyticsOptions options;
  std::filesystem::path profileDirectory;
  std::vector<ReceivedEvent> received;
  int checksStarted = 0;
  std::atomic<bool> collectionEnabled{false};
  bool fileWarningGiven = false;  // one warning per service for an unwritable events file
};

}  // namespace Engine::Sdk
