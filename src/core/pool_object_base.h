#pragma once
#include "platform/engine/component.h"

namespace Qor::Common {

// The base of every pooled component type.
class PoolObjectBase : public Engine::Component {
 public:
  int ObjectUniqueId = 0;
};

}  // namespace Qor::Common
