#include "app/toggle_back_entry.h"

#include "app/back_manager.h"

#include <utility>

namespace Qor {

void ToggleBackEntry::Opened(VoidCallback close) {
  *live = ++serial;
  BackManager::RegisterBack([state = std::weak_ptr<uint64_t>(live), mine = serial, close = std::move(close)] {
    const std::shared_ptr<uint64_t> now = state.lock();
    if (now && *now == mine) {
      *now = 0;
      if (close) close();
      return;
    }
    BackManager::PerformBack();  // left behind by a panel closed otherwise: the press goes on
  });
}

void ToggleBackEntry::Closed() {
  *live = 0;
}

}  // namespace Qor
