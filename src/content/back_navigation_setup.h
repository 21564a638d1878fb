#pragma once
// Placed in the splash after the back manager: sets up back navigation once, when
// created, so that every single-mode scene load from then on empties the back
// stack.
//
// Init is called from here rather than from the scene builder: reading the back
// manager while the scene is still being built would take it as the instance
// before its own creation, and it would then never be kept across scene loads.
#include "platform/engine/component.h"

namespace Content {

class BackNavigationSetup : public Engine::Component {
 protected:
  void OnCreate() override;
};

}  // namespace Content
