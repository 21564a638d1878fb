#pragma once
// UIStoreMainBtn: the shop button's attention loop. 3 s after the button is
// enabled the shine sweeps across it; from then on the shine and the cash
// animation take turns, the shine 5-7 s after the last slot and the cash
// animation 5-6 s after it. Re-enabling restarts the 3 s lead-in and keeps the
// turn. Without a cash animation its slots pass silently.
#include "platform/engine/component.h"

namespace Engine::UI {
class AnimationController;
class ShineEffect;
}  // namespace Engine::UI

namespace UIAnimation {

class UIStoreMainBtn : public Engine::Component {
 public:
  Engine::Handle<Engine::UI::AnimationController> cashAnimation;
  Engine::Handle<Engine::UI::ShineEffect> goldShiny;
  static const int PlayEffect;  // the id of the trigger "PlayEffect"
  float lastTimePlay = 0;       // game time of the next slot, seconds
  bool playGold = true;         // the next slot is the shine's

 protected:
  void OnEnable() override;
  void OnUpdate() override;
  void RemapReferences(const ReferenceMap& map) override;
};

}  // namespace UIAnimation
