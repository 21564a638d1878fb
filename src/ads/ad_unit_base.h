#pragma once
// The base of the ad-unit records: load, show, and the default request every unit
// loads with. Units are plain records owned by the ads settings (full-screen units)
// or by a banner display, never components.
#include "platform/sdk/mobile_ads.h"

#include <memory>

namespace Tolven::Ads {

class AdUnitBase {
 public:
  AdUnitBase() = default;
  virtual ~AdUnitBase() = default;
  // A unit is found and called by address while SDK events are under way: never copied or moved.
  AdUnitBase(const AdUnitBase&) = delete;
  AdUnitBase& operator=(const AdUnitBase&) = delete;

  virtual void LoadAd() = 0;
  virtual bool ShowAd() = 0;

  // No keywords, no extras.
  Engine::Sdk::MobileAds::AdRequest GetAdRequest() const {
    return Engine::Sdk::MobileAds::AdRequest::Builder().Build();
  }
};

namespace detail {

// What an SDK event's handler holds of its unit. The handler runs on the SDK
// thread and touches only this; the main-thread action it queues reads `unit`,
// which the unit clears when it dies, so an event that outlives its unit (settings
// replaced, a banner's scene unloaded) finds nothing and does nothing.
template <class Unit>
struct UnitLink {
  Unit* unit = nullptr;  // main thread only
};

// True when `source` is still the SDK object the unit holds: events of an object
// the unit has replaced are dropped.
template <class T>
bool SameObject(const std::weak_ptr<T>& source, const std::shared_ptr<T>& held) {
  return held && !source.owner_before(held) && !held.owner_before(source);
}

}  // namespace detail

}  // namespace Tolven::Ads
