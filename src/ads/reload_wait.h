#pragma once
// The wait before a full-screen unit loads its next ad, run on the dispatcher so
// that a unit (a plain record) can have a routine.
#include "core/main_thread_dispatcher.h"
#include "platform/engine/routine.h"

#include <functional>
#include <memory>

namespace Tolven::Ads::detail {

// Waits `seconds` of game time (standing still at time scale 0), then until
// `ready` holds, then runs `then`: all on the main thread.
inline void AfterGameSeconds(double seconds, std::function<bool()> ready, std::function<void()> then) {
  Qor::Common::MainThreadDispatcher::Instance()->Enqueue(std::function<Engine::Routine()>(
      [seconds, ready = std::move(ready), then = std::move(then)]() -> Engine::Routine {
        return [](double s, std::function<bool()> r, std::function<void()> t) -> Engine::Routine {
          co_await Engine::Wait::Seconds(s);
          if (r) co_await Engine::Wait::Until(r);
          t();
        }(seconds, ready, then);
      }));
}

}  // namespace Tolven::Ads::detail
