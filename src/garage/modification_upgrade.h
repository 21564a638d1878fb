#pragma once
// One performance or accessory button of the shop: a step of speed, handling or
// brake (levels 0 to 5), or the siren, the nitro or the turbo. A step is paid in
// cash, or by a rewarded ad when BuyWithRewardedAd; the car's levels and items are
// the racing package's modification state of the shown car, read every frame.
// Main thread only.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

#include <cstdint>

namespace Engine::UI {
class Image;
class Label;
}  // namespace Engine::UI
namespace Engine::Racing {
class ModificationHandler;
}

enum class UpgradeClass : int32_t { Speed = 0, Handling = 1, Brake = 2, Siren = 3, NOS = 4, Turbo = 5 };

const char* UpgradeClassName(UpgradeClass c);  // "Speed", ..., "NOS", "Turbo"

class ModificationUpgrade : public Engine::Component {
 public:
  // --- set in the scene
  UpgradeClass upgradeClass = UpgradeClass::Speed;
  // The shown car's state, found when the button is enabled. Followed to the car
  // the showroom shows at every use, so a car switched while the shop is open is
  // never upgraded through the previous car's state.
  Engine::Handle<Engine::Racing::ModificationHandler> applier;
  int32_t upgradePrice = 0;
  bool fullyUpgraded = false;                      // recomputed every frame
  Engine::Handle<Engine::UI::Label> priceLabel;    // the price or "UPGRADED"
  Engine::Handle<Engine::UI::Label> upgradeLevel;  // only its parent is shown or hidden here
  bool BuyWithRewardedAd = false;
  Engine::Handle<Engine::UI::Image> priceImage;      // the lock icon
  Engine::Handle<Engine::SceneObject> limitReached;  // the child "Limit-reached", taken when created

  void OnClick();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;
  void RemapReferences(const ReferenceMap& map) override;

 private:
  Engine::Racing::ModificationHandler* Applier();
  void UnlockStep();
};
