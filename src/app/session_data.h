#pragma once
// Resets the per-session collectables state when it starts.
#include "platform/engine/component.h"

class SessionData : public Engine::Component {
 protected:
  void OnStart() override;
};
