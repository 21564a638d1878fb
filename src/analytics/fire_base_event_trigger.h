#pragma once
// Attaches one named analytics event to scene data without code: a click of the
// UI button on the same object, a press of the touch-control button on it, or a
// body tagged "Player" or "Car" entering its trigger volume logs the event. An
// object with both kinds of button logs on each.
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/physics/trigger_volume.h"
#include "analytics/analytics_man.h"

#include <string>

namespace Engine::UI {
class Button;
class TouchButton;
}  // namespace Engine::UI

class FireBaseEventTrigger : public Engine::Component, public Engine::Physics::TriggerListener {
 public:
  std::string Title;  // the event name, one of the enabled names
  AnalyticsType analyticsType = AnalyticsType::LogEvent;
  std::string ParameterTitle;  // EventWithParameter only
  std::string ParameterValue;

  // Logs the configured event; may be bound to any UI event.
  void LogEvent();

  void OnTriggerEnter(Engine::Physics::Collider& other) override;

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  Engine::Handle<Engine::UI::Button> button;            // listened to since the start
  Engine::Handle<Engine::UI::TouchButton> touchButton;  // listened to since the start
};
