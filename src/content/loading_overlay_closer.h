#pragma once
// Placed in the main menu: once the menu is up, the loading overlays that carried
// the player through the load are hidden.
#include "platform/engine/component.h"

namespace Content {

class LoadingOverlayCloser : public Engine::Component {
 protected:
  void OnStart() override;
};

}  // namespace Content
