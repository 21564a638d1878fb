#pragma once
// The second network's diagnostics toast, off unless switched on. Any thread.
#include <atomic>
#include <string_view>

namespace Tolven::Ads::Huawei {

class Util {
 public:
  static inline std::atomic<bool> ToastEnabled{false};  // no code of the game sets it
  static void ShowToast(std::string_view message);
  Util() = delete;
};

}  // namespace Tolven::Ads::Huawei
