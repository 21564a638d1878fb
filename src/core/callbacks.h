#pragma once
// The callback and event types every subsystem shares. Plain callbacks are
// multicast delegates (`+=`, `-=`, `= nullptr`, test with `if (cb)`, call with
// `cb(...)`); events are the listener lists that scene builders wire.
#include "platform/engine/delegate.h"

#include <string>

namespace Qor {

using VoidCallback = Engine::Delegate<>;
using IntegerCallback = Engine::Delegate<int>;
using StringCallback = Engine::Delegate<const std::string&>;
using BooleanCallback = Engine::Delegate<bool>;

using VoidEvent = Engine::Event<>;
using BoolEvent = Engine::Event<bool>;
using IntEvent = Engine::Event<int>;

}  // namespace Qor
