// The race dashboard in a session of its own scene: a bomb race at full throttle
// on an empty road, told on the timeline as "hud" lines in the session's culture.
#include "session.h"

#include "content/race_scene.h"
#include "platform/racing/car_controller.h"
#include "platform/racing/player_handler.h"
#include "platform/ui/canvas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Engine::Racing;

void BuildBombRace(Engine::World& world, Engine::Scene&) {
  Engine::SceneObject* canvas = world.CreateObject("Race Canvas");
  canvas->AddComponent<Engine::UI::Canvas>();
  Content::BuildDashboard(world, canvas);
  PlayerHandler::SetSelectedMode(GameMode::Bomb);
  Engine::SceneObject* car = world.CreateObject("Car");
  auto* controller = car->AddComponent<CarController>();
  controller->throttleInput = 1;
  auto* player = car->AddComponent<PlayerHandler>();
  player->car = controller;
  player->trafficCount = 0;
}

std::vector<std::string> HudLines(const std::string& timeline) {
  std::vector<std::string> out;
  std::istringstream in(timeline);
  for (std::string line; std::getline(in, line);)
    if (line.find(" hud ") != std::string::npos) out.push_back(line);
  return out;
}

TEST(RaceHudSession, ABombRaceShowsItsNumbersInTheDevicesCultureAndTheBarGlidingIn) {
  std::ostringstream timeline;
  Motorway::SessionOptions options;
  options.timeline = &timeline;
  options.decimalSeparator = ',';
  options.registerScenes = [](Engine::World& world) { world.RegisterScene("Bomb Race", &BuildBombRace); };
  options.firstScene = "Bomb Race";
  Motorway::Session session(options);
  std::istringstream script("wait 8\n");
  ASSERT_EQ(session.Run(script, "bomb"), Motorway::Session::kDone) << session.Error();

  const std::vector<std::string> hud = HudLines(timeline.str());
  // twice a second of race time, not every frame
  ASSERT_GE(hud.size(), 15u) << timeline.str();
  ASSERT_LE(hud.size(), 18u) << timeline.str();
  // the labels in the session's culture; the bar's own figures (not labels) invariant
  const std::regex shape(
      R"(score \d+ \| speed \d+ \| distance \d+,\d\d \| high speed \d+,\d \| opposite \d+,\d )"
      R"(\| combo \d+ \| bomb \d\.\d\d bar at -?\d+$)");
  for (const std::string& line : hud)
    EXPECT_TRUE(std::regex_search(line, shape)) << line;
  // the bar waits out of view until the bomb arms at speed, then comes back
  const std::regex bar(R"(bar at (-?\d+)$)");
  std::vector<int> offsets;
  for (const std::string& line : hud) {
    std::smatch m;
    if (std::regex_search(line, m, bar)) offsets.push_back(std::stoi(m[1]));
  }
  ASSERT_EQ(offsets.size(), hud.size());
  EXPECT_THAT(offsets, ::testing::Contains(::testing::Lt(-1400)));
  EXPECT_EQ(offsets.back(), 0) << timeline.str();
}

}  // namespace
