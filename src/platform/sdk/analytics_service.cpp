/*
 * Records analytics events and answers a simulated dependency check. The log operations reduce
 * their arguments to a vector of parameters and go through Accept, which drops the event while
 * collection is off and otherwise writes it to the events file, reports it on the event stream and
 * keeps it in memory. A check creates a state shared by the returned task and a delayed answer on
 * the task thread. The answer marks that state completed under its lock, then runs the waiting
 * continuations without the lock. Continuations registered later skip the list and run with the
 * stored status.
 */
#include "platform/sdk/analytics_service.h"

#include "platform/engine/event_stream.h"
#include "platform/log/log.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <mutex>

namespace Engine::Sdk {

// Owned jointly by the copies of the task and by the posted answer, so the answer has somewhere to
// go even when the caller has dropped its task. Once completed is set it stays set, and the list
// takes no more entries.
struct DependencyTask::State {
  std::weak_ptr<SdkThread> taskThread;  // gone with the World
  std::mutex lock;
  std::vector<Continuation> continuations;  // waiting for the answer; guarded by lock
  bool completed = false;                   // guarded by lock
  DependencyStatus status = DependencyStatus::Available;
};

namespace {

std::string UtcStamp(TimePoint t) {
  using namespace std::chrono;
  // Rounding down, for times before 1970 too, keeps t - day from going negative, which the clock
  // fields below rely on.
  const auto day = floor<days>(t);
  const year_month_day date{day};
  const hh_mm_ss<microseconds> clock{t - day};
  // The fraction counts microseconds and so is padded to six digits: 678 microseconds after
  // 03:04:05 prints as 03:04:05.000678Z, where an unpadded 678 would read as 0.678 s.
  return fmt::format("{:04d}-{:02d}-{:02d}T{:02d}:{:02d}:{:02d}.{:06d}Z", static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                     clock.hours().count(), clock.minutes().count(), clock.seconds().count(),
                     clock.subseconds().count());
}

// An array of name and value objects, not one object keyed by name, so that order and repeated
// names survive.
nlohmann::json ParametersJson(const std::vector<AnalyticsParameter>& parameters) {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& p : parameters) {
    nlohmann::json value;
    // Assigns the held alternative itself, so text, floating-point and integer values stay
    // distinct JSON types.
    std::visit([&value](const auto& v) { value = v; }, p.value);
    out.push_back({{"name", p.name}, {"value", value}});
  }
  return out;
}

// For level = 3 and mode = "hard" the result is " {level: 3, mode: hard}"; the leading space lets
// Accept put it straight after the event's name. Text values are not quoted or escaped, so this
// form is for reading, not parsing.
std::string ParametersText(const std::vector<AnalyticsParameter>& parameters) {
  if (parameters.empty()) return {};
  std::string text = " {";
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (i) text += ", ";
    text += parameters[i].name + ": ";
    std::visit(
        [&text](const auto& v) {
          if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
            text += v;
          else
            text += fmt::format("{}", v);
        },
        parameters[i].value);
  }
  return text + "}";
}

}  // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  // Reached only by a value that is none of the enumerators. The switch has no default, so a
  // compiler can warn when a new status lacks a case.
  return "UnavailableOther";
}

// --- the task ----------------------------------------------------------------------

void DependencyTask::ContinueWith(Continuation then) {
  if (!state || !then) return;
  DependencyStatus status;
  {
    // The test of completed and the queueing share one lock. Otherwise the answer could take the
    // list between the two, and the continuation would never run.
    std::lock_guard<std::mutex> guard(state->lock);
    if (!state->completed) {
      state->continuations.push_back(std::move(then));
      return;
    }
    // Copied so that the mutex is free before `then` runs: a continuation may use this same task,
    // and would deadlock if the lock were still held.
    status = state->status;
  }
  // From a continuation this runs right there, on the task thread.
  if (auto taskThread = state->taskThread.lock())
    taskThread->RunNow([then = std::move(then), status] { then(status); });
}

bool DependencyTask::IsCompleted() const {
  if (!state) return false;
  std::lock_guard<std::mutex> guard(state->lock);
  return state->completed;
}

DependencyStatus DependencyTask::Result() const {
  // UnavailableOther stands for a task without a state. With a state but no answer yet, the value
  // is still the initial Available, so ask IsCompleted first.
  if (!state) return DependencyStatus::UnavailableOther;
  std::lock_guard<std::mutex> guard(state->lock);
  return state->status;
}

// --- the service -------------------------------------------------------------------

AnalyticsService::AnalyticsService(World& w) : world(w), taskThread(SdkThreads::Of(w).Thread("analytics")) {}

std::filesystem::path AnalyticsService::EventsFile() const {
  // Joining an empty directory would give a bare file name in the working directory; the empty
  // path tells Append to write nothing.
  return profileDirectory.empty() ? std::filesystem::path() : profileDirectory / "analytics.jsonl";
}

// The delay and status are taken from the options now, so a Configure during the wait affects only
// later checks. Each call gets its own state and answer, even while another check is pending.
DependencyTask AnalyticsService::CheckAndFixDependenciesAsync() {
  DependencyTask task;
  task.state = std::make_shared<DependencyTask::State>();
  // Weak, so that a task the game keeps does not hold the thread beyond its World.
  task.state->taskThread = taskThread.weak_from_this();
  ++checksStarted;
  if (EventStream::HasListeners())
    EventStream::Emit(EventKind::Analytics,
                      nlohmann::json{{"text", fmt::format("dependency check started (answers in {} s)",
                                                          options.checkDelaySeconds)},
                                     {"check", "started"}});
  // The answer and its continuations belong to the task thread; the frame that
  // delivers them waits, so what they set is in place before the next hook runs.
  taskThread.PostAfter(options.checkDelaySeconds, [state = task.state, status = options.checkStatus] {
    std::vector<DependencyTask::Continuation> list;
    {
      std::lock_guard<std::mutex> guard(state->lock);
      state->completed = true;
      state->status = status;
      // Taken out under the lock and run outside it: a continuation that calls ContinueWith on
      // this task finds completed set and runs the new one directly, instead of growing the list
      // being walked.
      list.swap(state->continuations);
    }
    for (auto& then : list)
      if (then) then(status);
    if (EventStream::HasListeners())
      EventStream::Emit(
          EventKind::Analytics,
          nlohmann::json{{"text", fmt::format("dependency check answered: {}", DependencyStatusName(status))},
                         {"check", DependencyStatusName(status)}});
  });
  return task;
}

void AnalyticsService::SetAnalyticsCollectionEnabled(bool enabled) {
  collectionEnabled.store(enabled);
  if (EventStream::HasListeners())
    EventStream::Emit(EventKind::Analytics, std::string_view(enabled ? "collection on" : "collection off"));
}

void AnalyticsService::LogEvent(std::string_view name) {
  Accept(name, LogShape::NameOnly, {});
}

void AnalyticsService::LogEvent(std::string_view name, std::string_view parameterName,
                                std::string_view parameterValue) {
  Accept(name, LogShape::StringParameter,
         {AnalyticsParameter(std::string(parameterName), std::string(parameterValue))});
}

void AnalyticsService::LogEvent(std::string_view name, std::string_view parameterName,
                                double parameterValue) {
  Accept(name, LogShape::DoubleParameter, {AnalyticsParameter(std::string(parameterName), parameterValue)});
}

void AnalyticsService::LogEvent(std::string_view name, std::string_view parameterName,
                                int64_t parameterValue) {
  Accept(name, LogShape::Int64Parameter, {AnalyticsParameter(std::string(parameterName), parameterValue)});
}

void AnalyticsService::LogEvent(std::string_view name, std::string_view parameterName,
                                int32_t parameterValue) {
  // Stored widened to 64 bits; only the shape still tells that the 32-bit overload was used.
  Accept(name, LogShape::Int32Parameter,
         {AnalyticsParameter(std::string(parameterName), static_cast<int64_t>(parameterValue))});
}

void AnalyticsService::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
  // Copied, so the caller's array needs to live only for the duration of the call.
  Accept(name, LogShape::ParameterArray,
         std::vector<AnalyticsParameter>(parameters.begin(), parameters.end()));
}

void AnalyticsService::Accept(std::string_view name, LogShape shape,
                              std::vector<AnalyticsParameter> parameters) {
  if (!collectionEnabled.load()) {
    if (EventStream::HasListeners())
      EventStream::Emit(EventKind::Analytics,
                        nlohmann::json{{"text", fmt::format("not collected (collection off): {}", name)},
                                       {"name", name},
                                       {"outcome", "not collected"}});
    // The event is not held back for later: turning collection on does not bring it back.
    return;
  }
  ReceivedEvent event{world.time.realtimeSinceStartup, std::string(name), shape, std::move(parameters)};
  Append(event);
  if (EventStream::HasListeners())
    EventStream::Emit(
        EventKind::Analytics,
        nlohmann::json{{"text", fmt::format("sent {}{}", event.name, ParametersText(event.parameters))},
                       {"name", event.name},
                       {"parameters", ParametersJson(event.parameters)},
                       {"outcome", "sent"}});
  // Moved last, because the file line and the stream event above still read the name and
  // parameters.
  received.push_back(std::move(event));
}

void AnalyticsService::Append(const ReceivedEvent& event) {
  const std::filesystem::path file = EventsFile();
  if (file.empty()) return;
  // "time" is the wall clock, "t" the engine time rounded to milliseconds: 12.34567 becomes
  // 12345.67, rounds to 12346 and is written as 12.346.
  nlohmann::json line = {{"time", UtcStamp(world.clock.UtcNow())},
                         {"t", std::round(event.time * 1000.0) / 1000.0},
                         {"name", event.name},
                         {"parameters", ParametersJson(event.parameters)}};
  std::ofstream out(file, std::ios::app);
  // Indent -1 keeps the object on one line, as the file format needs. The replace handler puts a
  // substitute character for invalid UTF-8, where the default one would throw out of LogEvent.
  if (out) out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  // Only the warning is limited to one; later events still try the file.
  if (!out && !fileWarningGiven) {
    fileWarningGiven = true;
    Log::Warning("[Analytics] Cannot append to " + file.string() + "; events are kept in memory only.");
  }
}

}  // namespace Engine::Sdk
