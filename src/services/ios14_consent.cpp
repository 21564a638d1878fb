/*
 * On an iPhone player, asks at start for tracking permission and logs the answer as the status's
 * number; other platforms return before any request is made.
 */
#include "services/ios14_consent.h"

#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/sdk/platform_services.h"

#include <fmt/core.h>

void iOS14Consent::OnStart() {
  Engine::Sdk::PlatformServices& platform = Engine::Sdk::PlatformServices::Of(GetWorld());
  if (platform.Platform() != Engine::Sdk::RuntimePlatform::IPhonePlayer) return;
  platform.RequestTrackingAuthorization([](Engine::Sdk::TrackingAuthorizationStatus status) {
    Engine::Log::Info(fmt::format("[iOS14Consent] Tracking authorization: {}", static_cast<int>(status)));
  });
}
