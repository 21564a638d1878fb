/*
 * Sorts the device into High or Low by three hardware figures and cuts the rendering cost on a Low
 * one. OnCreate subscribes to the low-memory notification and runs the check, which stores the
 * tier, reports it, applies the reductions if needed and logs one analytics event. OnDestroy gives
 * the subscription back before the base class finishes.
 */
#include "app/app_manager.h"

#include "platform/engine/event_stream.h"
#include "platform/engine/world.h"
#include "analytics/analytics_man.h"

#include <fmt/core.h>

namespace {

constexpr int kHighTierMinMemoryExclusive = 3072;  // MB of system memory, strictly above
constexpr int kHighTierMinGraphicsMemory = 2048;   // MB, inclusive
constexpr int kHighTierMinShaderExclusive = 30;    // shader level, strictly above
constexpr int kTextureLimitMemory = 2048;          // MB: at or below, textures drop a mip level
constexpr float kLowTierLodBias = 0.3f;
constexpr float kLowTierScreenScale = 0.85f;  // of each screen dimension

using Target = Qor::VoidCallback::Target;

}  // namespace

void AppManager::OnCreate() {
  Singleton<AppManager>::OnCreate();
  if (Instance() != this) return;  // a duplicate, on its way out
  GetWorld().device.lowMemory += Target::Bind(this, &AppManager::OnLowMemoryHandler);
  // Lets OnDestroy skip the removal for a duplicate, which returned above without subscribing.
  subscribed = true;
  CheckDeviceTier();
}

void AppManager::OnDestroy() {
  if (subscribed) GetWorld().device.lowMemory -= Target::Bind(this, &AppManager::OnLowMemoryHandler);
  subscribed = false;
  Singleton<AppManager>::OnDestroy();
}

void AppManager::OnLowMemoryHandler() {
  GetWorld().device.UnloadUnusedAssets();
  if (Qor::VoidCallback& raised = *OnLowMemory) raised();
}

void AppManager::CheckDeviceTier() {
  const Engine::Device& device = GetWorld().device;
  // All three limits must hold: 4096 MB, 2048 MB of graphics memory and shader level 35 give High,
  // while exactly 3072 MB of system memory gives Low whatever the other two are.
  const bool high = device.systemMemorySize > kHighTierMinMemoryExclusive &&
                    device.graphicsMemorySize >= kHighTierMinGraphicsMemory &&
                    device.graphicsShaderLevel > kHighTierMinShaderExclusive;
  activeDeviceTier.Set(high ? DeviceTier::High : DeviceTier::Low);
  Engine::EventStream::Emit(
      Engine::EventKind::Device,
      fmt::format("device tier {} ({} MB, {} MB graphics, shader {})", high ? "High" : "Low",
                  device.systemMemorySize, device.graphicsMemorySize, device.graphicsShaderLevel));
  if (high) {
    // Passes AnalyticsMan's gate like any other event: if the dependency check has not answered
    // Available by now, it is dropped and not sent later.
    AnalyticsMan::LogEvent("app_high_version");
    return;
  }
  ApplyLowTierReductions();
  AnalyticsMan::LogEvent("app_low_version");
}

void AppManager::ApplyLowTierReductions() {
  Engine::Device& device = GetWorld().device;
  device.lodBias = kLowTierLodBias;
  // Single precision, truncated: 1280 x 720 becomes 1088 x 612.
  const int width = static_cast<int>(static_cast<float>(device.screenWidth) * kLowTierScreenScale);
  const int height = static_cast<int>(static_cast<float>(device.screenHeight) * kLowTierScreenScale);
  device.SetResolution(width, height, true);
  // Separate from the tier limit: a 3000 MB device is Low but keeps its full textures, one with
  // 2048 MB loses a mip level.
  const bool textureLimit = device.systemMemorySize <= kTextureLimitMemory;
  if (textureLimit) device.masterTextureLimit = 1;
  Engine::EventStream::Emit(Engine::EventKind::Device,
                            fmt::format("low tier: level-of-detail bias {}, screen {}x{}{}", kLowTierLodBias,
                                        width, height, textureLimit ? ", textures one mip lower" : ""));
}
