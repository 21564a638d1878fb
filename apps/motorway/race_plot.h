#pragma once
// A picture of one race for a designer: speed and score over time, and the
// race's events as ticks on rows below (near misses, streaks, the bomb, the
// crash), so the rhythm of a run shows at a glance.
#include <string>
#include <vector>

namespace Motorway {

struct RaceSample {
  double time;  // s
  float speed;  // km/h
  float score;
  float bombHealth;
};

struct RacePlotEvent {
  double time;
  int kind;  // Engine::Racing::RaceEventKind
};

struct RacePlot {
  std::string title;
  std::vector<RaceSample> samples;
  std::vector<RacePlotEvent> events;
  bool showBomb = false;
};

// Writes a PNG (replacing the file only once it is complete); CommandFailed when it cannot.
void WriteRacePlot(const std::string& path, const RacePlot& plot);

}  // namespace Motorway
