// The race canvas's dashboard: its player's slide requests reach the display, and
// the timeline hears what it shows twice a second of race time and on slides.
#include "content/race_scene.h"

#include "common/world_fixture.h"
#include "garage/dashboard_display.h"
#include "platform/engine/event_stream.h"
#include "platform/racing/player_handler.h"
#include "platform/racing/race_model.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using namespace Engine::Racing;

class DashboardPanel : public Testing::WorldFixture {
 protected:
  DashboardPanel() {
    listener = Engine::EventStream::AddListener([this](std::string_view kind, const nlohmann::json& fields) {
      if (kind == Engine::EventKind::Hud) hud.push_back(fields);
    });
  }
  ~DashboardPanel() override { Engine::EventStream::RemoveListener(listener); }

  // The canvas with the dashboard, and a race in `mode` that starts on the next frame.
  void Build(GameMode mode, int traffic = 0) {
    Engine::SceneObject* canvas = Make("Race Canvas");
    canvas->AddComponent<Engine::UI::Canvas>();
    display = Content::BuildDashboard(W(), canvas);
    PlayerHandler::SetSelectedMode(mode);
    player = Make("Player")->AddComponent<PlayerHandler>();
    player->trafficCount = traffic;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const nlohmann::json& e : hud)
      out.push_back(e["text"].get<std::string>());
    return out;
  }

  int listener = 0;
  std::vector<nlohmann::json> hud;
  DashboardDisplay* display = nullptr;
  PlayerHandler* player = nullptr;
};

TEST_F(DashboardPanel, EveryLabelHasItsPanelAndTheDisplayFoundThem) {
  Build(GameMode::OneWay);
  ASSERT_NE(display, nullptr);
  for (Engine::UI::Label* label : {display->score, display->speed, display->distance, display->highSpeed,
                                   display->oppositeDirection, display->timeLeft, display->combo}) {
    ASSERT_NE(label, nullptr);
    EXPECT_NE(label->GetSceneObject()->Parent()->GetComponent<Engine::UI::Image>(), nullptr)
        << label->GetSceneObject()->Path();
  }
  EXPECT_NE(display->comboMImage, nullptr);
  EXPECT_NE(display->highSpeedImage, nullptr);
  EXPECT_NE(display->oppositeDirectionImage, nullptr);
  EXPECT_NE(display->timeAttackImage, nullptr);
  EXPECT_EQ(display->bombRect, display->bombSlider->GetSceneObject());
  EXPECT_FALSE(log.Contains("[DashboardDisplay]"));
}

TEST_F(DashboardPanel, ANearMissSlidesTheComboPanelInAndTheTimelineTellsIt) {
  Build(GameMode::OneWay, 1);
  Step();
  RaceModel& m = player->MutableModel();
  m.MutableTraffic()[0] =
      TrafficCar{m.LaneCentre(0), m.PlayerZ() + 1000, 0, 0, false, false};  // out of the way
  Step(40);                                                                 // the first slides out are over
  m.SetPlayer(m.LaneCentre(2), 0, 110);
  m.MutableTraffic()[0] = TrafficCar{m.LaneCentre(1), 10, 0, 1, false, false};
  Step(15);
  EXPECT_EQ(player->nearMisses, 1);
  EXPECT_TRUE(display->comboInAnimation);
  Step(31);
  EXPECT_EQ(display->comboMImage->GetSceneObject()->Rect().anchoredPosition, display->comboDefPos);

  const nlohmann::json* slide = nullptr;
  for (const nlohmann::json& e : hud)
    if (e.contains("slide")) slide = slide ? slide : &e;
  ASSERT_NE(slide, nullptr);
  EXPECT_EQ((*slide)["slide"], "combo panel in");
  EXPECT_EQ((*slide)["combo"], "1");  // the texts of the frame of the near miss
  EXPECT_EQ((*slide)["text"].get<std::string>().rfind("combo panel in: score ", 0), 0u) << (*slide)["text"];
}

TEST_F(DashboardPanel, TheTimelineHearsTheLabelsTwiceASecondOfRaceTime) {
  Build(GameMode::Bomb);
  Step(63);  // two seconds of race and a little: lines at 0, 0.5, 1, 1.5 and 2 s
  const std::vector<std::string> texts = Texts();
  ASSERT_EQ(texts.size(), 5u) << ::testing::PrintToString(texts);
  EXPECT_THAT(texts[0],
              ::testing::MatchesRegex("score [0-9]+ \\| speed 60 \\| distance 0\\.00 \\| high speed 0\\.0 "
                                      "\\| opposite 0\\.0 \\| combo 0 \\| bomb 1\\.00 bar at -250"));
  EXPECT_NE(texts.back().find(" | bomb 1.00 bar at "), std::string::npos) << texts.back();
  EXPECT_EQ(texts.back().find("time left"), std::string::npos) << texts.back();  // not this mode's panel

  // a frozen race writes nothing more
  W().time.timeScale = 0;
  Step(60);
  EXPECT_EQ(hud.size(), 5u);
}

}  // namespace
