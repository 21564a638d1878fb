#pragma once
// What a simulated ad network answers, scripted by tests and session scripts: for
// every unit, or for one unit id, whether a load fills, fails with an error code
// and message, how long it takes, whether a show fails, and how the viewer ends a
// shown ad. A per-unit setting overrides only what it names.
//
// Main thread only: the networks read it when a load or show starts (on the main
// thread) and hand what they read to their deliveries.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Sdk {

// How the viewer leaves a full-screen ad that is on screen.
enum class AdEnding {
  Hold,        // stays on screen until told (AdNetwork::EndShownAd, the script's `ad watch` / `ad close`)
  Watch,       // watches to the end (earns a reward where there is one), then closes it
  CloseEarly,  // closes it before the end: no reward
};

struct AdLoadError {
  int code = 0;
  std::string message;
};

struct AdBehaviour {
  bool fill = true;                        // false: the load ends with the network's no-fill error
  std::optional<AdLoadError> loadError;    // a load error other than no fill (wins over fill)
  double latencySeconds = 0.5;             // engine real time from a load's start to its answer
  std::optional<std::string> showFailure;  // a show that fails with this message
  AdEnding ending = AdEnding::Watch;
  double viewSeconds = 5.0;  // Watch / CloseEarly: real time on screen before the ending
};

class AdScript {
 public:
  struct Override {
    std::optional<bool> fill;
    std::optional<std::optional<AdLoadError>> loadError;
    std::optional<double> latencySeconds;
    std::optional<std::optional<std::string>> showFailure;
    std::optional<AdEnding> ending;
    std::optional<double> viewSeconds;
  };

  AdBehaviour& All() { return all; }
  Override& Unit(const std::string& unitId) { return units[unitId]; }
  void ClearUnits() { units.clear(); }

  // What a load or show of `unitId` does now.
  AdBehaviour For(std::string_view unitId) const {
    AdBehaviour b = all;
    const auto it = units.find(std::string(unitId));
    if (it == units.end()) return b;
    const Override& o = it->second;
    if (o.fill) b.fill = *o.fill;
    if (o.loadError) b.loadError = *o.loadError;
    if (o.latencySeconds) b.latencySeconds = *o.latencySeconds;
    if (o.showFailure) b.showFailure = *o.showFailure;
    if (o.ending) b.ending = *o.ending;
    if (o.viewSeconds) b.viewSeconds = *o.viewSeconds;
    return b;
  }

 private:
  AdBehaviour all;
  std::map<std::string, Override> units;
};

}  // namespace Engine::Sdk
