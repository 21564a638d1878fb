/*
 * Binds one configured event to whatever can set it off on this object. OnStart looks up both
 * kinds of button and adds LogEvent to those it finds, OnDestroy takes it off again, and LogEvent
 * picks the AnalyticsMan overload by analyticsType.
 */
#include "analytics/fire_base_event_trigger.h"

#include "platform/physics/collider.h"
#include "platform/ui/button.h"
#include "platform/ui/touch_controls.h"

#include <vector>

namespace {
using Listener = Engine::Event<>::Listener;
}

void FireBaseEventTrigger::OnStart() {
  if ((button = GetComponent<Engine::UI::Button>()))
    button->onClick.AddListener(Listener::Bind(this, &FireBaseEventTrigger::LogEvent));
  if ((touchButton = GetComponent<Engine::UI::TouchButton>()))
    touchButton->onPressedDown.AddListener(Listener::Bind(this, &FireBaseEventTrigger::LogEvent));
}

void FireBaseEventTrigger::OnDestroy() {
  // The buttons may outlive this component: take the bound listeners off them.
  if (button) button->onClick.RemoveListener(Listener::Bind(this, &FireBaseEventTrigger::LogEvent));
  if (touchButton)
    touchButton->onPressedDown.RemoveListener(Listener::Bind(this, &FireBaseEventTrigger::LogEvent));
}

void FireBaseEventTrigger::OnTriggerEnter(Engine::Physics::Collider& other) {
  const Engine::SceneObject* body = other.GetSceneObject();
  // Every entry of a matching body logs again; nothing here limits the event to once.
  if (body->CompareTag("Player") || body->CompareTag("Car")) LogEvent();
}

void FireBaseEventTrigger::LogEvent() {
  switch (analyticsType) {
    case AnalyticsType::EventWithParameter: {
      // A single-element array, so the call takes the span overload; the vector stays alive until
      // that call returns.
      const std::vector<AnalyticsMan::Parameter> parameters{{ParameterTitle, ParameterValue}};
      AnalyticsMan::LogEvent(Title, parameters);
      return;
    }
    case AnalyticsType::LogEvent:
      AnalyticsMan::LogEvent(Title);
      return;
  }
  // Any other stored value logs nothing.
}
