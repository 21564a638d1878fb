#pragma once
// An on-screen back button: a click is one back request (BackManager::PerformBack).
#include "platform/engine/component.h"

namespace Qor {

class BackButton : public Engine::Component {
 protected:
  void OnCreate() override;
};

}  // namespace Qor
