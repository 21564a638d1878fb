// Touches as a touch screen delivers them: phases and movement derived from one
// frame to the next, and the UI's pointer events (down, up, click, drag) from them.
#include "platform/engine/frame_context.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/slider.h"
#include "ui_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

namespace {

using Engine::Touch;
using Engine::Vec2;
using Engine::UI::PointerEventType;
using Phase = Engine::Touch::Phase;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const char* PhaseName(Phase p) {
  switch (p) {
    case Phase::Began:
      return "began";
    case Phase::Moved:
      return "moved";
    case Phase::Stationary:
      return "stationary";
    case Phase::Ended:
      return "ended";
    case Phase::Canceled:
      return "canceled";
  }
  return "?";
}

// "finger phase (x, y) +(dx, dy)" for every touch of the frame.
std::vector<std::string> Touches(const Engine::Input& input) {
  std::vector<std::string> out;
  for (int i = 0; i < input.TouchCount(); ++i) {
    const Touch& t = input.GetTouch(i);
    out.push_back(fmt::format("{} {} ({}, {}) +({}, {})", t.fingerId, PhaseName(t.phase), t.position.x,
                              t.position.y, t.deltaPosition.x, t.deltaPosition.y));
  }
  return out;
}

TEST(InputTouches, PhasesAndMovementComeFromTheFrameBefore) {
  Engine::Input input;
  struct Frame {
    const char* name;
    void (*change)(Engine::Input&);
    std::vector<std::string> touches;
  } frames[] = {
      {"a finger comes down",
       [](Engine::Input& in) {
         in.PutFinger(1, {10, 10});
       },
       {"1 began (10, 10) +(0, 0)"}},
      {"it stays", [](Engine::Input&) {}, {"1 stationary (10, 10) +(0, 0)"}},
      {"it moves",
       [](Engine::Input& in) {
         in.PutFinger(1, {15, 12});
       },
       {"1 moved (15, 12) +(5, 2)"}},
      {"put at the same point again: stationary",
       [](Engine::Input& in) {
         in.PutFinger(1, {15, 12});
       },
       {"1 stationary (15, 12) +(0, 0)"}},
      {"a second finger, lower id, comes down",
       [](Engine::Input& in) {
         in.PutFinger(0, {100, 100});
       },
       {"0 began (100, 100) +(0, 0)", "1 stationary (15, 12) +(0, 0)"}},
      {"the first is lifted: ended for one frame at its last point",
       [](Engine::Input& in) { in.LiftFinger(1); },
       {"0 stationary (100, 100) +(0, 0)", "1 ended (15, 12) +(0, 0)"}},
      {"then gone", [](Engine::Input&) {}, {"0 stationary (100, 100) +(0, 0)"}},
      {"lifted and put down again between frames: held, moved",
       [](Engine::Input& in) {
         in.LiftFinger(0);
         in.PutFinger(0, {90, 100});
       },
       {"0 moved (90, 100) +(-10, 0)"}},
      {"the last one lifted", [](Engine::Input& in) { in.LiftFinger(0); }, {"0 ended (90, 100) +(0, 0)"}},
      {"nothing", [](Engine::Input&) {}, {}},
  };
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.name);
    f.change(input);
    input.BeginFrame();
    EXPECT_EQ(Touches(input), f.touches);
    input.EndFrame();
  }
}

TEST(InputTouches, FixedTouchesHoldUntilFingersAreUsedAgain) {
  Engine::Input input;
  input.PutFinger(0, {1, 1});
  input.BeginFrame();
  Touch fixed;
  fixed.fingerId = 7;
  fixed.phase = Phase::Moved;
  fixed.deltaPosition = {3, 0};
  input.SetTouches({fixed});
  input.BeginFrame();
  input.BeginFrame();
  EXPECT_THAT(Touches(input), ElementsAre("7 moved (0, 0) +(3, 0)"));
  // Back to fingers: the earlier finger is forgotten, the new one begins.
  input.PutFinger(2, {5, 5});
  input.BeginFrame();
  EXPECT_THAT(Touches(input), ElementsAre("2 began (5, 5) +(0, 0)"));
  EXPECT_EQ(input.FreeFingerId(), 0);
}

// Records every pointer event it answers, with the delta for drags.
class PointerProbe : public Engine::Component, public Engine::UI::PointerHandler {
 public:
  std::vector<std::string> calls;
  bool HandlesPointer(PointerEventType) const override { return true; }
  void OnPointer(PointerEventType type, const Engine::UI::PointerEventData& data) override {
    static const char* kNames[] = {"down", "up", "click", "begin-drag", "drag", "end-drag"};
    std::string call = kNames[static_cast<int>(type)];
    if (type == PointerEventType::Drag) call += fmt::format(" {}", data.delta.x);
    calls.push_back(call);
  }
};

class TouchPointer : public Testing::UiFixture {
 protected:
  TouchPointer() {
    Engine::SceneObject* canvas = MakeCanvas("Canvas");
    Engine::SceneObject* o = MakeRect("Picker", canvas, {0, 0}, {200, 200});  // (860..1060, 440..640)
    o->AddComponent<Engine::UI::Image>();
    probe = o->AddComponent<PointerProbe>();
    Ui();
  }
  // One frame with the finger put at each point in turn (nothing: lifted).
  void Finger(std::optional<Vec2> at) {
    if (at)
      W().input.PutFinger(0, *at);
    else
      W().input.LiftFinger(0);
    Step();
  }
  PointerProbe* probe = nullptr;
};

TEST_F(TouchPointer, AFingerThatStaysClicksAndOneThatMovesFarDrags) {
  // a tap: down, a frame held, up over the control
  Finger(Vec2(960, 540));
  Finger(Vec2(962, 541));  // under the drag threshold
  Finger(std::nullopt);
  EXPECT_THAT(probe->calls, ElementsAre("down", "up", "click"));

  // a drag: the threshold passed, the drag follows the finger off the control
  probe->calls.clear();
  Finger(Vec2(960, 540));
  Finger(Vec2(965, 540));   // 5 px: not yet
  Finger(Vec2(980, 540));   // 20 px from the press: begins, with the move since the last frame
  Finger(Vec2(1200, 540));  // off the control: still its drag
  Finger(std::nullopt);
  EXPECT_THAT(probe->calls, ElementsAre("down", "begin-drag", "drag 15", "drag 220", "up", "end-drag"));
}

TEST_F(TouchPointer, AFingerThatCameDownElsewhereNeitherPressesNorDragsWhatItCrosses) {
  Finger(Vec2(100, 100));  // nothing there
  Finger(Vec2(960, 540));  // onto the control
  Finger(Vec2(970, 540));
  Finger(std::nullopt);  // lifted over it
  EXPECT_THAT(probe->calls, IsEmpty());
}

TEST_F(TouchPointer, ASliderFollowsAFingerDraggingOnIt) {
  Engine::SceneObject* canvas = MakeCanvas("Top", 10);
  Engine::SceneObject* o = MakeRect("Volume", canvas, {0, -300}, {1000, 40});  // x 460..1460
  o->AddComponent<Engine::UI::Image>();
  auto* slider = o->AddComponent<Engine::UI::Slider>();
  std::vector<float> values;
  slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
  W().input.PutFinger(0, {560, 240});  // 10% along
  Step();
  W().input.PutFinger(0, {960, 240});  // 50%
  Step();
  W().input.PutFinger(0, {2000, 240});  // past the end
  Step();
  W().input.LiftFinger(0);
  Step();
  EXPECT_THAT(values,
              ElementsAre(::testing::FloatNear(0.1f, 1e-5f), ::testing::FloatNear(0.5f, 1e-5f), 1.0f));
  EXPECT_THAT(probe->calls, IsEmpty());
}

}  // namespace
