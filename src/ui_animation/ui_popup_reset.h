#pragma once
// UIPopupReset: puts a popup's node back to zero scale (bound to a panel event),
// so that the next show has to scale it up from nothing.
#include "platform/engine/component.h"

namespace UIAnimation {

class UIPopupReset : public Engine::Component {
 public:
  void ResetPopup();
};

}  // namespace UIAnimation
