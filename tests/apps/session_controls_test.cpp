// Sessions in-process on a scene of the test's own, for the verbs whose controls
// the game's scenes do not have yet (a text field, an interactable slider) and
// for what components see of fingers and of the phone's sleep.
#include "session.h"

#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

// Every frame with touches: their phases, and for two moving fingers their distance.
class TouchProbe : public Engine::Component {
 public:
  // One entry is one noted frame, with the fingers' phases in index order.
  std::vector<std::string> frames;

 protected:
  void OnUpdate() override {
    const Engine::Input& input = GetWorld().input;
    if (input.TouchCount() == 0) return;
    // The names are indexed by the phase's numeric value, so their order has to follow the Phase
    // enum.
    static const char* kPhases[] = {"began", "moved", "stationary", "ended", "canceled"};
    std::string line;
    for (int i = 0; i < input.TouchCount(); ++i)
      line += std::string(line.empty() ? "" : " ") + kPhases[static_cast<int>(input.GetTouch(i).phase)];
    // Only the first finger's phase is looked at, which is enough for a pinch, where both move
    // together. The distance is rounded to whole pixels.
    if (input.TouchCount() == 2 && input.GetTouch(0).phase == Engine::Touch::Phase::Moved)
      line += fmt::format(" {:.0f}", glm::distance(input.GetTouch(0).position, input.GetTouch(1).position));
    // A line is dropped only if it repeats the last one and contains "moved". Two equal
    // "stationary" frames give two entries, two equal "moved moved 400" frames only one.
    if (frames.empty() || frames.back() != line || line.find("moved") == std::string::npos)
      frames.push_back(line);
  }
};

// Wakes after a minute of real time and notes the frame.
class Alarm : public Engine::Component {
 public:
  // Stays at -1 until the routine wakes, so a test can tell "not yet" from a frame number.
  int64_t rangAt = -1;

 protected:
  void OnCreate() override { StartRoutine(Ring()); }

 private:
  // The wait is on real time, which goes on during a sleep although no frame runs. The routine can
  // resume only in a frame, and it notes that frame's count.
  Engine::Routine Ring() {
    co_await Engine::Wait::RealSeconds(60);
    rangAt = GetWorld().time.frameCount;
  }
};

// Builds the form when the session loads the scene "Form". The probe and the alarm stand outside
// the canvas, as they need no place on the screen.
void BuildForm(Engine::World& world, Engine::Scene&) {
  Engine::SceneObject* canvas = world.CreateObject("Form Canvas");
  canvas->AddComponent<Engine::UI::Canvas>();
  canvas->AddComponent<Engine::UI::RaycastReceiver>();
  // Gives each control an image and a place measured from the canvas centre, and returns the
  // object so that the caller can add the control itself.
  auto place = [&](const char* name, Engine::Vec2 at, Engine::Vec2 size) {
    Engine::SceneObject* o = world.CreateObject(name, canvas);
    o->Rect().anchoredPosition = at;
    o->Rect().sizeDelta = size;
    o->AddComponent<Engine::UI::Image>();
    return o;
  };
  Engine::SceneObject* name = place("Name", {0, 200}, {600, 80});
  Engine::SceneObject* text = world.CreateObject("Text", name);
  auto* field = name->AddComponent<Engine::UI::InputField>();
  field->SetTextComponent(text->AddComponent<Engine::UI::Label>());
  place("Volume", {0, -300}, {1000, 40})->AddComponent<Engine::UI::Slider>();  // x 460..1460 on 1920
  world.CreateObject("Probe")->AddComponent<TouchProbe>();
  world.CreateObject("Alarm")->AddComponent<Alarm>();
}

// The session runs inside the test process, so a test can reach live components between two
// scripts, which `motorway play` does not allow.
class SessionControls : public ::testing::Test {
 protected:
  SessionControls() {
    Motorway::SessionOptions options;
    options.timeline = &timeline;
    options.registerScenes = [](Engine::World& world) { world.RegisterScene("Form", &BuildForm); };
    options.firstScene = "Form";
    session = std::make_unique<Motorway::Session>(options);
  }
  // Each call carries on in the same session, with its scene and frame count, but counts script
  // lines from 1 again. "form" is the script's name in error messages.
  int Run(const std::string& script) {
    std::istringstream in(script);
    return session->Run(in, "form");
  }
  template <typename T>
  T* Find(const char* path) {
    Engine::SceneObject* o = session->World().FindObject(path);
    return o ? o->GetComponent<T>() : nullptr;
  }
  // Declared before the session, which holds a pointer to it: members are destroyed in reverse
  // order, so the stream outlives its writer.
  std::ostringstream timeline;
  std::unique_ptr<Motorway::Session> session;
};

TEST_F(SessionControls, TypeFillsTheFieldAndSlideAndDragMoveTheSlider) {
  std::vector<float> values;
  // One frame first, so that the scene exists when the slider is looked up.
  ASSERT_EQ(Run("frames 1\n"), 0);
  Find<Engine::UI::Slider>("Form Canvas/Volume")->onValueChanged.AddListener([&](float v) {
    values.push_back(v);
  });
  // The slider is 1000 pixels wide, so 250 pixels are 0.25 of its range. Pressing at the centre
  // sets (960 - 460) / 1000 = 0.5, and 0.1 s is three frames of 83.3 pixels: 0.5833, 0.6667, 0.75.
  ASSERT_EQ(Run("type Form Canvas/Name \"Road King\"\nslide Form Canvas/Volume 0.25\n"
                "drag Form Canvas/Volume 250 0 0.1\n"),
            0)
      << session->Error() << timeline.str();
  EXPECT_EQ(Find<Engine::UI::InputField>("Form Canvas/Name")->Text(), "Road King");
  // slide; the finger down at the centre; three steps of the drag (the first
  // passes the threshold at once)
  EXPECT_THAT(values, ElementsAre(0.25f, 0.5f, ::testing::FloatNear(0.5833f, 1e-3f),
                                  ::testing::FloatNear(0.6667f, 1e-3f), 0.75f));
  EXPECT_NE(timeline.str().find("slide Form Canvas/Volume to 0.25: value 0.25"), std::string::npos);

  // The object exists and is a control, but of another kind, so the error names the missing slider
  // and not a missing object.
  EXPECT_EQ(Run("slide Form Canvas/Name 0.5\n"), Motorway::Session::kScriptError);
  EXPECT_EQ(session->Error(), "form:1: slide Form Canvas/Name: 'Form Canvas/Name' has no slider");
}

TEST_F(SessionControls, ComponentsSeeFingersBeginStayMoveAndEnd) {
  // The pinch by 2 over 0.1 s takes three moves. The distance grows by about 66.7 pixels in each,
  // through 267 and 333 to 400, twice the 200 it began with.
  ASSERT_EQ(Run("press Form Canvas/Name\nframes 1\nrelease Form Canvas/Name\npinch 2 0.1\n"), 0)
      << session->Error();
  auto* probe = session->World().FindObject("Probe")->GetComponent<TouchProbe>();
  EXPECT_THAT(probe->frames, ElementsAre("began", "stationary", "ended",  // press, frames 1, release
                                         "began began", "moved moved 267", "moved moved 333",
                                         "moved moved 400", "ended ended"));
}

// 30 frames are one second and the sleep adds sixty, so the minute is over before frame 31. That
// frame is the first in which the routine can resume.
TEST_F(SessionControls, ARoutineWaitingOnRealTimeWakesOnTheFirstFrameAfterASleep) {
  ASSERT_EQ(Run("frames 30\nsleep 1m\n"), 0);
  auto* alarm = session->World().FindObject("Alarm")->GetComponent<Alarm>();
  EXPECT_EQ(alarm->rangAt, -1);  // asleep: no frame ran
  ASSERT_EQ(Run("frames 1\n"), 0);
  EXPECT_EQ(alarm->rangAt, 31);
}

}  // namespace
