#pragma once
// ToggleBackEntry: the back-stack entry of a panel that its own button both opens
// and closes. Opened() pushes an entry that runs the close action; Closed() is for
// a close that did not come through the stack (the button pressed again), and
// turns the pushed entry into a pass-through: when a back press reaches it later,
// the press goes on to the entry below, as if the closed panel had never been on
// the stack. The same holds for an entry whose owner is gone. Main thread only.
#include "core/callbacks.h"

#include <cstdint>
#include <memory>

namespace Qor {

class ToggleBackEntry {
 public:
  void Opened(VoidCallback close);
  void Closed();
  bool Pending() const { return *live != 0; }  // an entry that still closes the panel is on the stack

 private:
  std::shared_ptr<uint64_t> live = std::make_shared<uint64_t>(0);  // serial of the live entry, 0: none
  uint64_t serial = 0;
};

}  // namespace Qor
