/*
 * Keeps the list of opened addresses, plays out the trip to the browser as an application pause,
 * and answers tracking requests. OpenURL only marks the pause as due; Tick starts it and a later
 * Tick ends it. The tracking answer is posted to the SDK thread rather than returned.
 */
#include "platform/sdk/platform_services.h"

#include "platform/engine/event_stream.h"

#include <fmt/core.h>

namespace Engine::Sdk {

PlatformServices::PlatformServices(World& w) : world(w), thread(SdkThreads::Of(w).Thread("platform")) {
  world.AddFrameSystem(this);
}

PlatformServices::~PlatformServices() {
  world.RemoveFrameSystem(this);
}

void PlatformServices::OpenURL(const std::string& url) {
  opened.push_back(url);
  if (EventStream::HasListeners())
    EventStream::Emit(EventKind::Link, EventFields{{"text", "opened " + url}, {"url", url}});
  if (!browserInFront) pauseDue = true;
}

void PlatformServices::Tick(World&) {
  // The pause waits for the tick: an address is opened from a button's handler,
  // in the middle of the frame's hooks.
  if (pauseDue) {
    pauseDue = false;
    browserInFront = true;
    // With the default 3 seconds, a pause begun at 10.0 ends at the first tick at or after 13.0;
    // an address opened meanwhile does not move that time.
    resumeAt = world.time.realtimeSinceStartup + browserSeconds;
    if (EventStream::HasListeners())
      EventStream::Emit(EventKind::App, std::string_view("application paused (the browser is in front)"));
    world.SetApplicationPaused(true);
    // Returning here makes the pause last until another tick, even with zero browser seconds.
    return;
  }
  if (browserInFront && world.time.realtimeSinceStartup >= resumeAt) {
    browserInFront = false;
    if (EventStream::HasListeners())
      EventStream::Emit(EventKind::App, std::string_view("application resumed (back from the browser)"));
    world.SetApplicationPaused(false);
  }
}

void PlatformServices::RequestTrackingAuthorization(TrackingResponse response) {
  ++trackingRequests;
  const TrackingAuthorizationStatus status =
      platform == RuntimePlatform::IPhonePlayer ? trackingAnswer : TrackingAuthorizationStatus::NotDetermined;
  if (EventStream::HasListeners())
    EventStream::Emit(EventKind::App,
                      fmt::format("tracking authorization requested (answer {})", static_cast<int>(status)));
  // The status is captured now, so changing the platform or the answer later does not alter a
  // posted request.
  thread.Post([response = std::move(response), status] {
    if (response) response(status);
  });
}

}  // namespace Engine::Sdk
