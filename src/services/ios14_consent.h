#pragma once
// The tracking consent of the phone platform that asks for it: when started there,
// the platform's tracking-authorization request is made and its answer logged. On
// this build's platform it does nothing.
#include "platform/engine/component.h"

class iOS14Consent : public Engine::Component {
 protected:
  void OnStart() override;
};

// A permission request of the same platform; it carries no behaviour in this build.
class IosPermissionRequest : public Engine::Component {};
