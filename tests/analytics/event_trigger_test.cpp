// Events attached to scene objects: buttons, touch-control buttons and trigger volumes.
#include "analytics/fire_base_event_trigger.h"
#include "analytics/firebase_init.h"

#include "common/world_fixture.h"
#include "platform/physics/collider.h"
#include "platform/sdk/analytics_service.h"
#include "platform/ui/button.h"
#include "platform/ui/touch_controls.h"

#include <gtest/gtest.h>

namespace {

using Engine::Sdk::AnalyticsParameter;

// Checks that an event attached to a scene object reaches the analytics service from each of its
// sources: a button click, a touch-button press, a body entering a trigger volume, or a direct
// call. SetUp first gets the dependency check answered, since events would be dropped before that.
// A trigger connects to the buttons on its own object when it starts, so a Step has to come
// between building the scene and pressing anything.
class EventTriggerTest : public Testing::WorldFixture {
 protected:
  void SetUp() override {
    // The answer has to be configured before FirebaseInit is added, because that starts the check.
    Engine::Sdk::AnalyticsService::Of(W()).Configure({0.0, Engine::Sdk::DependencyStatus::Available});
    Make("Firebase")->AddComponent<FirebaseInit>();
    Step(2);  // answered, and its log line handed over to the main thread
    ASSERT_TRUE(FirebaseInit::IsAvailable());
  }
  // Returns the service's own list, not a copy, so repeated calls see it grow.
  const std::vector<Engine::Sdk::ReceivedEvent>& Received() {
    return Engine::Sdk::AnalyticsService::Of(W()).Received();
  }
  FireBaseEventTrigger* Trigger(Engine::SceneObject* o, const char* title) {
    auto* trigger = o->AddComponent<FireBaseEventTrigger>();
    // The title is set after the component is added but before the first Step.
    trigger->Title = title;
    return trigger;
  }
  // A press is a Down followed by an Up, and the pair must log one event, not two.
  void PressDown(Engine::UI::TouchButton* button) {
    button->OnPointer(Engine::UI::PointerEventType::Down, {});
    button->OnPointer(Engine::UI::PointerEventType::Up, {});
  }
};

TEST_F(EventTriggerTest, AButtonATouchButtonOrBothLogTheEventOnEachPress) {
  Engine::SceneObject* settings = Make("Settings");
  auto* button = settings->AddComponent<Engine::UI::Button>();
  Trigger(settings, "bttn_settings_main");
  Engine::SceneObject* horn = Make("Horn");
  auto* touch = horn->AddComponent<Engine::UI::TouchButton>();
  Trigger(horn, "bttn_horn");
  Engine::SceneObject* nitro = Make("Nitro");
  auto* both = nitro->AddComponent<Engine::UI::Button>();
  auto* bothTouch = nitro->AddComponent<Engine::UI::TouchButton>();
  Trigger(nitro, "bttn_nitros");
  Step(1);  // the triggers start and hook their buttons

  button->Click();
  PressDown(touch);
  both->Click();
  PressDown(bothTouch);
  // One event each from the first two objects and two from the third, whose button and touch
  // button are hooked separately: 1 + 1 + 2 = 4.
  ASSERT_EQ(Received().size(), 4u);
  EXPECT_EQ(Received()[0].name, "bttn_settings_main");
  EXPECT_EQ(Received()[1].name, "bttn_horn");
  EXPECT_EQ(Received()[2].name, "bttn_nitros");
  EXPECT_EQ(Received()[3].name, "bttn_nitros");
}

TEST_F(EventTriggerTest, TheParameterFormSendsOneRecordEvenWhenItsStringsAreEmpty) {
  auto* trigger = Trigger(Make("Stage"), "stage_sunny_city");
  trigger->analyticsType = AnalyticsType::EventWithParameter;
  // Called directly, so neither a button nor a started trigger is needed.
  trigger->LogEvent();
  trigger->ParameterTitle = "mode";
  trigger->ParameterValue = "oneway";
  trigger->LogEvent();
  // An unknown type logs nothing, in neither form: three calls leave two records.
  trigger->analyticsType = static_cast<AnalyticsType>(7);  // a value scene data should never hold
  trigger->LogEvent();

  ASSERT_EQ(Received().size(), 2u);
  EXPECT_EQ(Received()[0].shape, Engine::Sdk::LogShape::ParameterArray);
  // Unset strings are sent as one empty pair rather than leaving the array empty.
  EXPECT_EQ(Received()[0].parameters, std::vector<AnalyticsParameter>{AnalyticsParameter("", "")});
  EXPECT_EQ(Received()[1].parameters, std::vector<AnalyticsParameter>{AnalyticsParameter("mode", "oneway")});
}

TEST_F(EventTriggerTest, OnlyAPlayerOrACarEnteringTheVolumeLogsTheEvent) {
  Engine::SceneObject* gate = Make("Checkpoint");
  auto* volume = gate->AddComponent<Engine::Physics::BoxCollider>();
  volume->SetIsTrigger(true);
  volume->SetSize({10, 10, 10});
  Trigger(gate, "mode_timeattack_play");

  // The tag must match exactly, including case: "Player" logs and "player" does not.
  struct Case {
    const char* tag;
    bool logs;
  } cases[] = {{"Player", true}, {"Car", true}, {"Untagged", false}, {"Traffic", false}, {"player", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    const size_t before = Received().size();
    Engine::SceneObject* body = Make("Body");
    body->SetTag(c.tag);
    // Starts well outside and spends a frame there, so the move to the origin counts as entering
    // the volume.
    body->SetPosition({100, 0, 0});
    body->AddComponent<Engine::Physics::SphereCollider>();
    Step(1);
    body->SetPosition({0, 0, 0});  // drives in
    Step(1);
    EXPECT_EQ(Received().size(), before + (c.logs ? 1 : 0));
    Step(3);  // staying inside logs nothing more
    EXPECT_EQ(Received().size(), before + (c.logs ? 1 : 0));
    // Removed, with a frame for it to take effect, so the next case starts with an empty volume.
    W().Destroy(body);
    Step(1);
  }
}

}  // namespace
