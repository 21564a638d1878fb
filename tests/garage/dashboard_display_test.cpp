// The race dashboard: label texts per mode and culture, the mode panels, the bomb
// bar's glide, and the streak panels' slides with their drop rule.
#include "garage/dashboard_display.h"

#include "common/world_fixture.h"
#include "platform/racing/player_handler.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using Engine::Vec2;
using Engine::Racing::GameMode;
using Engine::Racing::PlayerHandler;

// A dashboard of plain panels: each label sits on an image of its own, at a
// distinct resting place, so a slide shows which panel moved and where to.
class Dashboard : public Testing::WorldFixture {
 protected:
  static constexpr Vec2 kComboAt{-700, 20}, kHighSpeedAt{700, 120}, kOppositeAt{-700, 120};
  static constexpr Vec2 kBombAt{600, -300};

  Engine::UI::Label* Panel(const char* name, Vec2 at) {
    Engine::SceneObject* image = Make(name, root);
    image->AddComponent<Engine::UI::Image>();
    image->Rect().anchoredPosition = at;
    return Make("Label", image)->AddComponent<Engine::UI::Label>();
  }

  DashboardDisplay* Build(bool timeAttackPanelShown = true, bool bombBarShown = true) {
    Engine::World::LifecycleBatch batch(W());
    root = Make("Dashboard");
    Engine::UI::Label* timeLeft = Panel("Time Attack", {0, 400});
    timeLeft->GetSceneObject()->Parent()->SetActive(timeAttackPanelShown);
    Engine::SceneObject* bar = Make("Bomb Bar", root);
    bar->Rect().anchoredPosition = kBombAt;
    bar->SetActive(bombBarShown);
    display = root->AddComponent<DashboardDisplay>();
    display->score = Panel("Score", {0, 480});
    display->speed = Panel("Speed", {800, -440});
    display->distance = Panel("Distance", {-800, 480});
    display->combo = Panel("Combo", kComboAt);
    display->highSpeed = Panel("High Speed", kHighSpeedAt);
    display->oppositeDirection = Panel("Opposite", kOppositeAt);
    display->timeLeft = timeLeft;
    display->bombSlider = bar->AddComponent<Engine::UI::Slider>();
    return display;
  }

  // A race in `mode` whose player is announced on the next frame; after that
  // frame the handler is switched off, so the statistics stay as a test sets them.
  PlayerHandler* Race(GameMode mode) {
    PlayerHandler::SetSelectedMode(mode);
    player = Make("Player")->AddComponent<PlayerHandler>();
    player->trafficCount = 0;
    Step();
    player->SetEnabled(false);
    return player;
  }

  Vec2 At(Engine::UI::Image* panel) const { return panel->GetSceneObject()->Rect().anchoredPosition; }
  Vec2 BarAt() const { return display->bombRect->Rect().anchoredPosition; }
  bool TimeAttackShown() const { return display->timeLeft->GetSceneObject()->ActiveInHierarchy(); }
  bool BombBarShown() const { return display->bombRect->ActiveSelf(); }

  Engine::SceneObject* root = nullptr;
  DashboardDisplay* display = nullptr;
  PlayerHandler* player = nullptr;
};

TEST_F(Dashboard, LabelsWriteEachValueInItsFormatAndTheDevicesCulture) {
  struct Case {
    const char* name;
    GameMode mode;
    char separator;
    float score, speed, distance, highSpeed, opposite, timeLeft;
    int combo;
    const char *scoreText, *speedText, *distanceText, *highSpeedText, *oppositeText, *timeLeftText,
        *comboText;
  };
  const Case cases[] = {
      {"one way: halves go away from zero", GameMode::OneWay, '.', 1234.5f, 99.5f, 7.5f, 2.25f, 0.75f, 0, 3,
       "1235", "100", "7.50", "2.3", "0.8", "0.0", "3"},
      {"two way: small values keep their decimals", GameMode::TwoWay, '.', 0, 60.4f, 0.004f, 0, 12.04f, 0, 0,
       "0", "60", "0.00", "0.0", "12.0", "0.0", "0"},
      {"time attack: the clock with one decimal", GameMode::TimeAttack, '.', 88, 131, 1.255f, 4.96f, 0,
       59.96f, 12, "88", "131", "1.25", "5.0", "0.0", "60.0", "12"},  // 1.255f is really 1.25499...
      {"a comma culture: only the separator changes", GameMode::Bomb, ',', 1500.4f, 84.6f, 7.5f, 3.45f, 1.5f,
       12.25f, 7, "1500", "85", "7,50", "3,5", "1,5", "12,3", "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    W().device.decimalSeparator = c.separator;
    Build();
    Race(c.mode);
    player->score = c.score;
    player->speed = c.speed;
    player->distance = c.distance;
    player->highSpeed = c.highSpeed;
    player->oppositeDirection = c.opposite;
    player->timeLeft = c.timeLeft;
    player->combo = c.combo;
    Step();
    EXPECT_EQ(display->score->Text(), c.scoreText);
    EXPECT_EQ(display->speed->Text(), c.speedText);
    EXPECT_EQ(display->distance->Text(), c.distanceText);
    EXPECT_EQ(display->highSpeed->Text(), c.highSpeedText);
    EXPECT_EQ(display->oppositeDirection->Text(), c.oppositeText);
    EXPECT_EQ(display->timeLeft->Text(), c.timeLeftText);
    EXPECT_EQ(display->combo->Text(), c.comboText);
    W().DestroyImmediate(root);
    W().DestroyImmediate(player->GetSceneObject());
  }
}

TEST_F(Dashboard, NothingIsWrittenUntilAPlayerIsAnnounced) {
  Build();
  display->score->SetText("scene text");
  Step(3);
  EXPECT_EQ(display->score->Text(), "scene text");
  EXPECT_FALSE(display->player);
  Race(GameMode::OneWay);
  EXPECT_EQ(display->player.Get(), player);
  player->score = 42;
  Step();
  EXPECT_EQ(display->score->Text(), "42");

  // a player gone with its race leaves the display idle
  display->score->SetText("after the race");
  W().DestroyImmediate(player->GetSceneObject());
  Step(2);
  EXPECT_EQ(display->score->Text(), "after the race");
}

TEST_F(Dashboard, ADisabledDisplayMissesTheAnnouncement) {
  Build();
  display->SetEnabled(false);
  Race(GameMode::OneWay);
  EXPECT_FALSE(display->player);
  display->SetEnabled(true);
  Race(GameMode::TwoWay);  // the next race's player
  EXPECT_EQ(display->player.Get(), player);
}

TEST_F(Dashboard, ACloneWritesItsOwnLabels) {
  Build();
  Engine::SceneObject* copy = W().Clone(*root);
  auto* twin = copy->GetComponent<DashboardDisplay>();
  ASSERT_NE(twin, nullptr);
  ASSERT_TRUE(twin->score->GetSceneObject()->IsChildOf(copy));
  Race(GameMode::OneWay);
  player->score = 7;
  W().DestroyImmediate(root);  // the original goes; the clone still writes
  Step();
  EXPECT_EQ(twin->score->Text(), "7");
  EXPECT_TRUE(twin->comboMImage->GetSceneObject()->IsChildOf(copy));
}

TEST_F(Dashboard, TheModePanelsShowOnlyInTheirModes) {
  struct Case {
    const char* name;
    GameMode mode;
    bool timeAttackAtStart, bombAtStart;
    bool timeAttackShown, bombShown;
  };
  const Case cases[] = {
      {"one way hides both", GameMode::OneWay, true, true, false, false},
      {"two way hides both", GameMode::TwoWay, true, true, false, false},
      {"time attack keeps its clock", GameMode::TimeAttack, true, true, true, false},
      {"time attack shows a clock the scene left hidden", GameMode::TimeAttack, false, false, true, false},
      {"bomb shows a bar the scene left hidden", GameMode::Bomb, false, false, false, true},
      {"bomb hides the clock", GameMode::Bomb, true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(c.timeAttackAtStart, c.bombAtStart);
    Race(c.mode);
    Step(2);
    EXPECT_EQ(TimeAttackShown(), c.timeAttackShown);
    EXPECT_EQ(BombBarShown(), c.bombShown);
    W().DestroyImmediate(root);
    W().DestroyImmediate(player->GetSceneObject());
  }
}

TEST_F(Dashboard, TheBombBarFollowsTheBombAndItsHealth) {
  Build();
  Race(GameMode::Bomb);
  // unarmed, the bar waits 1500 to the left of where the scene put it
  Step(240);
  EXPECT_NEAR(BarAt().x, kBombAt.x - 1500, 1e-3);
  EXPECT_EQ(BarAt().y, kBombAt.y);

  // armed, it glides back in: each frame takes min(1, 5 x frame time) of the way left
  player->bombTriggered = true;
  player->bombHealth = 42;
  struct Frame {
    float seconds;
    float remaining;  // fraction of the way still to go after the frame
  };
  for (const Frame f : {Frame{1.0f / 30, 5.0f / 6}, Frame{0.1f, 0.5f}, Frame{0.5f, 0}}) {
    SCOPED_TRACE(f.seconds);
    W().SetFrameTime(f.seconds);
    const float before = BarAt().x - kBombAt.x;
    Step();
    EXPECT_NEAR(BarAt().x - kBombAt.x, before * f.remaining, 1e-3);
    EXPECT_EQ(BarAt().y, kBombAt.y);
  }
  EXPECT_FLOAT_EQ(display->bombSlider->Value(), 0.42f);

  // a frozen race (time scale 0) holds the bar where it is
  player->bombTriggered = false;
  W().SetFrameTime(1.0f / 30);
  W().time.timeScale = 0;
  Step(10);
  EXPECT_NEAR(BarAt().x, kBombAt.x, 1e-3);
}

class StreakPanels : public Dashboard {
 protected:
  void SetUp() override {
    Build();
    Race(GameMode::OneWay);
  }
  void Slide(DisplayAnimationType type, bool in) {
    display->DisplayAnimation(
        type, [this] { ++done; }, in);
  }
  int done = 0;
};

TEST_F(StreakPanels, StartOutOfViewAndDropAnInRequestDuringTheFirstSlide) {
  // frame 1 (the race's announcement): the slides out have begun
  EXPECT_TRUE(display->comboInAnimation);
  EXPECT_TRUE(display->highSpeedInAnimation);
  EXPECT_TRUE(display->oppositeDirectionInAnimation);
  Step(14);  // half a second in: the combo panel is asked in, and that request is dropped
  Slide(DisplayAnimationType::Combo, true);
  Step(16);  // one second: the slides have ended, the callback of the dropped request never runs
  EXPECT_EQ(At(display->comboMImage), kComboAt + Vec2(-500, 0));
  EXPECT_EQ(At(display->oppositeDirectionImage), kOppositeAt + Vec2(-500, 0));
  EXPECT_EQ(At(display->highSpeedImage), kHighSpeedAt + Vec2(500, 0));
  EXPECT_FALSE(display->comboInAnimation);
  Step(40);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(At(display->comboMImage), kComboAt + Vec2(-500, 0));
}

TEST_F(StreakPanels, SlideInAndOutTakeOneSecondAndThenCallBack) {
  Step(40);
  Slide(DisplayAnimationType::HighSpeed, true);
  Step(15);
  const Vec2 halfway = At(display->highSpeedImage);
  EXPECT_GT(halfway.x, kHighSpeedAt.x);
  EXPECT_LT(halfway.x, kHighSpeedAt.x + 500);
  EXPECT_EQ(done, 0);
  Step(16);
  EXPECT_EQ(At(display->highSpeedImage), kHighSpeedAt);
  EXPECT_EQ(done, 1);

  Slide(DisplayAnimationType::HighSpeed, false);
  Slide(DisplayAnimationType::HighSpeed, true);  // during the slide: dropped
  Step(31);
  EXPECT_EQ(At(display->highSpeedImage), kHighSpeedAt + Vec2(500, 0));
  EXPECT_EQ(done, 1 + 1);
  // the other panels were not touched
  EXPECT_EQ(At(display->comboMImage), kComboAt + Vec2(-500, 0));
}

TEST_F(StreakPanels, OutWhileOutSlidesToTheSamePlace) {
  Step(40);
  for (int i = 0; i < 2; ++i) {
    Slide(DisplayAnimationType::OppositeDirection, false);
    Step(31);
    EXPECT_EQ(At(display->oppositeDirectionImage), kOppositeAt + Vec2(-500, 0));
  }
  EXPECT_EQ(done, 2);
}

TEST_F(StreakPanels, RunWhileTheGamesTimeScaleIsZero) {
  Step(40);
  W().time.timeScale = 0;  // the race is paused or waits on the continue offer
  Slide(DisplayAnimationType::Combo, true);
  Step(31);
  EXPECT_EQ(At(display->comboMImage), kComboAt);
  EXPECT_EQ(done, 1);
}

TEST_F(StreakPanels, ASlideThatOutlivesItsDisplayReachesNothing) {
  Step(40);
  Slide(DisplayAnimationType::Combo, true);
  Step(10);
  W().Destroy(display);  // the panels stay on the canvas
  Step(31);
  EXPECT_EQ(done, 0);
}

TEST_F(StreakPanels, AnUnknownTypeDoesNothing) {
  Step(40);
  display->DisplayAnimation(
      static_cast<DisplayAnimationType>(7), [this] { ++done; }, true);
  Step(31);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(At(display->comboMImage), kComboAt + Vec2(-500, 0));
}

}  // namespace
