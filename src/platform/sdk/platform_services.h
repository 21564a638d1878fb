#pragma once
// Services of the phone's operating system that the game asks for: opening an
// outside address (the browser or the page's own app comes to the front) and, on
// the phone platform that has it, the request for permission to track.
//
// Opening an address sends the game to the background as on a phone: at the next
// frame the application pauses, and after BrowserSeconds of engine real time it
// resumes (the player comes back). Both show on the event stream ("link" for the
// address, "app" for the pause and the resume). A second address opened while the
// browser is in front keeps it there.
//
// One per World (World::Extension; a frame system). Main thread only, except the
// tracking answer, which runs on the "platform" SDK thread at a frame's join.
#include "platform/engine/world.h"
#include "platform/sdk/sdk_thread.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine::Sdk {

enum class RuntimePlatform { Android, IPhonePlayer };

enum class TrackingAuthorizationStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

class PlatformServices final : public WorldExtension, public FrameSystem {
 public:
  explicit PlatformServices(World& world);
  ~PlatformServices() override;

  static PlatformServices& Of(World& world) { return world.Extension<PlatformServices>(); }

  RuntimePlatform Platform() const { return platform; }
  void SetPlatform(RuntimePlatform value) { platform = value; }

  // --- outside addresses
  void OpenURL(const std::string& url);
  const std::vector<std::string>& OpenedUrls() const { return opened; }
  bool BrowserInFront() const { return browserInFront || pauseDue; }
  double BrowserSeconds() const { return browserSeconds; }
  void SetBrowserSeconds(double seconds) { browserSeconds = seconds < 0 ? 0 : seconds; }

  // --- tracking (answered only where the platform has it; elsewhere NotDetermined)
  using TrackingResponse = std::function<void(TrackingAuthorizationStatus status)>;
  void RequestTrackingAuthorization(TrackingResponse response);
  void SetTrackingAnswer(TrackingAuthorizationStatus status) { trackingAnswer = status; }
  int TrackingRequests() const { return trackingRequests; }

  void Tick(World& world) override;

 private:
  World& world;
  SdkThread& thread;
  RuntimePlatform platform = RuntimePlatform::Android;
  std::vector<std::string> opened;
  double browserSeconds = 3.0;
  bool pauseDue = false;        // an address was opened; the pause comes at the next tick
  bool browserInFront = false;  // paused, waiting for resumeAt
  double resumeAt = 0;          // engine real time
  TrackingAuthorizationStatus trackingAnswer = TrackingAuthorizationStatus::Authorized;
  int trackingRequests = 0;
};

}  // namespace Engine::Sdk
