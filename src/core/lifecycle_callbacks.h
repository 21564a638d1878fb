#pragma once
// Republishes the component's own lifecycle moments as assignable events; an
// event left unset (empty optional) is skipped.
#include "core/callbacks.h"
#include "platform/engine/component.h"

#include <optional>

namespace Qor::Common {

class LifecycleCallbacks : public Engine::Component {
 public:
  std::optional<VoidEvent> CreatedCallbacks;
  std::optional<VoidEvent> StartedCallbacks;
  std::optional<VoidEvent> EnabledCallbacks;
  std::optional<VoidEvent> DisabledCallbacks;
  std::optional<VoidEvent> DestroyedCallbacks;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace Qor::Common
