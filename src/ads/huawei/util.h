#pragma once
// The second network's diagnostics toast, off unless switched on. The switch is
// the run's; the listeners, which call on the SDK thread, take a reference to it
// when they are made (on the main thread) and read it through that.
#include "platform/engine/world_local.h"

#include <atomic>
#include <string_view>

namespace Tolven::Ads::Huawei {

class Util {
 public:
  static inline Engine::WorldLocal<std::atomic<bool>> ToastEnabled{false};  // no code of the game sets it
  // Main thread.
  static void ShowToast(std::string_view message) { ShowToast(message, *ToastEnabled); }
  // Any thread, with the switch taken on the main thread.
  static void ShowToast(std::string_view message, const std::atomic<bool>& enabled);
  Util() = delete;
};

}  // namespace Tolven::Ads::Huawei
