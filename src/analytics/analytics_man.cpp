/*
 * Filters analytics events before they reach the SDK service. Each LogEvent overload asks
 * PassesGate first and forwards its arguments only on a yes. The gate reads the two flags raised
 * by FirebaseInit, then the enabled list; the first test that fails gives the reason ShowDropped
 * puts on the event stream.
 */
#include "analytics/analytics_man.h"

#include "platform/engine/event_stream.h"
#include "analytics/enabled_events.h"
#include "analytics/firebase_init.h"

#include <algorithm>

namespace {

void ShowDropped(std::string_view name, std::string_view reason) {
  // Leaves before the strings are built, so a drop costs no formatting when nobody listens.
  if (!Engine::EventStream::HasListeners()) return;
  Engine::EventStream::Emit(
      Engine::EventKind::Analytics,
      Engine::EventFields{{"text", "dropped " + std::string(name) + " (" + std::string(reason) + ")"},
                          {"name", name},
                          {"outcome", "dropped"},
                          {"reason", reason}});
}

Engine::Sdk::AnalyticsService& Service() {
  return Engine::Sdk::AnalyticsService::Current();
}

}  // namespace

const std::vector<std::string>& AnalyticsMan::EnabledEvents() {
  // Per process: a constant list, the same for every run.
  static const std::vector<std::string> names(Services::kEnabledEventNames.begin(),
                                              Services::kEnabledEventNames.end());
  return names;
}

bool AnalyticsMan::PassesGate(std::string_view name) {
  // Comes first, so an event logged during the run's first check is shown as "analytics not
  // available", although the checking flag is up as well.
  if (!FirebaseInit::IsAvailable()) {
    ShowDropped(name, "analytics not available");
    return false;
  }
  // Reached only when a check of this run has already answered Available; it then holds events
  // back while a further FirebaseInit runs its own.
  if (FirebaseInit::IsChecking()) {
    ShowDropped(name, "dependency check running");
    return false;
  }
  const auto& enabled = EnabledEvents();
  if (std::find(enabled.begin(), enabled.end(), name) == enabled.end()) {
    ShowDropped(name, "not on the enabled list");
    return false;
  }
  return true;
}

void AnalyticsMan::LogEvent(std::string_view name) {
  if (PassesGate(name)) Service().LogEvent(name);
}

void AnalyticsMan::LogEvent(std::string_view name, std::string_view parameterName,
                            std::string_view parameterValue) {
  if (PassesGate(name)) Service().LogEvent(name, parameterName, parameterValue);
}

void AnalyticsMan::LogEvent(std::string_view name, std::string_view parameterName, double parameterValue) {
  if (PassesGate(name)) Service().LogEvent(name, parameterName, parameterValue);
}

void AnalyticsMan::LogEvent(std::string_view name, std::string_view parameterName, int64_t parameterValue) {
  if (PassesGate(name)) Service().LogEvent(name, parameterName, parameterValue);
}

// Without this overload an int32_t value would be ambiguous between the double and int64_t ones.
void AnalyticsMan::LogEvent(std::string_view name, std::string_view parameterName, int32_t parameterValue) {
  if (PassesGate(name)) Service().LogEvent(name, parameterName, parameterValue);
}

void AnalyticsMan::LogEvent(std::string_view name, std::span<const Parameter> parameters) {
  if (PassesGate(name)) Service().LogEvent(name, parameters);
}
