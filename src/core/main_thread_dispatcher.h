#pragma once
// Runs work handed over from other threads (ad-network callbacks) on the main
// thread: Invoke/Enqueue from any thread, drained once per frame in the
// dispatcher's update. The queue is the only locked structure of the game.
//
// The queue belongs to the run (one per World): what one run queued never runs in
// the next. A simulated SDK's delivery hands its pushes over at its World's frame
// join, so they reach that run, in delivery order. Any other thread does not know
// which World it works for, so the main thread tells it: its work goes to the queue
// of the World the main thread last used the dispatcher in (a read of Instance(),
// Invoke, SetMainThread, a drain). Work handed over after that World is gone is
// dropped.
//
// Threading: Invoke and Enqueue may be called from any thread. Everything else,
// and the actions themselves, run on the main thread. The lock is recursive, so
// an action may enqueue more work; that work runs in the same drain. An action
// that throws is logged and the drain goes on.
#include "core/singleton.h"
#include "platform/engine/routine.h"
#include "platform/engine/world_local.h"

#include <deque>
#include <functional>
#include <memory>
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
  // at boot; by default the thread that started the process), and makes the
  // current World's queue the one other threads hand work to.
  static void SetMainThread();
  static bool IsMainThread();
  static size_t PendingCount();

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  struct ExecutionQueue {
    std::recursive_mutex lock;  // guards actions: every push and the whole drain hold it
    std::deque<Action> actions;
  };
  using QueuePtr = std::shared_ptr<ExecutionQueue>;

  static void Push(Action action);  // to the caller's queue (see CallersQueue)
  static Engine::Routine RunThenWaitAFrame(Action action, const Engine::Object* owner);
  // Main thread: the current World's queue, made on first use and published to
  // other threads.
  static ExecutionQueue& MainQueue();
  // Any thread: the queue the main thread published, or none.
  static QueuePtr PublishedQueue();
  // The current World's queue on the main thread, the published one elsewhere.
  static QueuePtr CallersQueue();

  static inline Engine::WorldLocal<QueuePtr> _executionQueue;
};

}  // namespace Qor::Common
