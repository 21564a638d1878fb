#pragma once
// Runs work handed over from other threads (ad-network callbacks) on the main
// thread: Invoke/Enqueue from any thread, drained once per frame in the
// dispatcher's update. The queue is the only locked structure of the game.
//
// Threading: Invoke and Enqueue may be called from any thread. Everything else,
// and the actions themselves, run on the main thread. The lock is recursive, so
// an action may enqueue more work; that work runs in the same drain.
#include "core/singleton.h"
#include "platform/engine/routine.h"

#include <deque>
#include <functional>
#include <mutex>

namespace Qor::Common {

class MainThreadDispatcher : public Singleton<MainThreadDispatcher> {
 public:
  using Action = std::function<void()>;

  // Does nothing for an empty action. Called on the main thread, it makes the
  // dispatcher when none exists; another thread must not touch the scene, so
  // there the work is queued for the dispatcher to come (see the .cpp).
  static void Invoke(Action action);

  void Enqueue(Action action);                                 // runs it, then ends a frame later
  void Enqueue(std::function<Engine::Routine()> makeRoutine);  // starts the routine on the dispatcher

  // Records the calling thread as the engine's main thread (the runtime calls it
  // at boot; by default the thread that started the process).
  static void SetMainThread();
  static bool IsMainThread();
  static size_t PendingCount();

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  static void Push(Action action);
  static Engine::Routine RunThenWaitAFrame(Action action);

  static std::recursive_mutex& QueueLock();
  static std::deque<Action>& _executionQueue();
};

}  // namespace Qor::Common
