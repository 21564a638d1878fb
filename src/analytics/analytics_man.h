#pragma once
// The one way the game reports analytics events. An event goes to the analytics
// service only once the service's dependency check has answered Available (see
// FirebaseInit), and only when its name stands on the fixed list of enabled names
// (exact, case-sensitive); everything else is dropped on the spot, nothing is
// queued. Main thread only; never fails towards the caller.
//
// Dropped events leave no log line. The runtime's event stream still shows them,
// with the reason, so a session makes clear what a player's device would not send.
#include "platform/sdk/analytics_service.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class AnalyticsType : int32_t { LogEvent = 0, EventWithParameter = 1 };

class AnalyticsMan {
 public:
  // The service's parameter record: a name and (as this game always passes) a text value.
  using Parameter = Engine::Sdk::AnalyticsParameter;

  // The enabled names, in the order they are written down; built at first use.
  static const std::vector<std::string>& EnabledEvents();

  static void LogEvent(std::string_view name);
  static void LogEvent(std::string_view name, std::string_view parameterName,
                       std::string_view parameterValue);
  static void LogEvent(std::string_view name, std::string_view parameterName, double parameterValue);
  static void LogEvent(std::string_view name, std::string_view parameterName, int64_t parameterValue);
  static void LogEvent(std::string_view name, std::string_view parameterName, int32_t parameterValue);
  // The array is the caller's; it is passed on unchanged.
  static void LogEvent(std::string_view name, std::span<const Parameter> parameters);

  AnalyticsMan() = delete;

 private:
  static bool PassesGate(std::string_view name);
};
