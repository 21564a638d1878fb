/*
 * Shows a short platform toast with the given text, but only while the switch passed in reads
 * true.
 */
#include "ads/huawei/util.h"

#include "platform/sdk/store_ads.h"

#include <string>

namespace Tolven::Ads::Huawei {

void Util::ShowToast(std::string_view message, const std::atomic<bool>& enabled) {
  if (!enabled.load()) return;
  using namespace Engine::Sdk::StoreAds;
  Toast::MakeText(Context::Current(), std::string(message), Toast::LengthShort).Show();
}

}  // namespace Tolven::Ads::Huawei
