#include "core/main_thread_dispatcher.h"

#include "platform/engine/main_thread.h"

namespace Qor::Common {

std::recursive_mutex& MainThreadDispatcher::QueueLock() {
  static std::recursive_mutex lock;
  return lock;
}

std::deque<MainThreadDispatcher::Action>& MainThreadDispatcher::_executionQueue() {
  static std::deque<Action> queue;
  return queue;
}

void MainThreadDispatcher::SetMainThread() {
  Engine::MainThread::SetToCallingThread();
}
bool MainThreadDispatcher::IsMainThread() {
  return Engine::MainThread::IsCurrent();
}

size_t MainThreadDispatcher::PendingCount() {
  std::lock_guard<std::recursive_mutex> guard(QueueLock());
  return _executionQueue().size();
}

void MainThreadDispatcher::Push(Action action) {
  // Inside a simulated SDK's delivery the push waits with the delivery and is made
  // at the frame's join, in delivery order: the queue's order replays exactly.
  if (Engine::MainThread::Capturing()) {
    Engine::MainThread::Post([action = std::move(action)]() mutable { Push(std::move(action)); });
    return;
  }
  std::lock_guard<std::recursive_mutex> guard(QueueLock());
  _executionQueue().push_back(std::move(action));
}

Engine::Routine MainThreadDispatcher::RunThenWaitAFrame(Action action) {
  action();
  co_await Engine::Wait::NextFrame();
}

void MainThreadDispatcher::Invoke(Action action) {
  if (!action) return;
  if (IsMainThread()) {
    Instance()->Enqueue(std::move(action));
    return;
  }
  // Making the dispatcher would touch the scene from this thread. Queue the
  // routine's start instead: the dispatcher, existing or made later on the main
  // thread, drains the same queue.
  Push([action = std::move(action)]() mutable {
    if (MainThreadDispatcher* self = Instance()) self->Enqueue(std::move(action));
  });
}

void MainThreadDispatcher::Enqueue(Action action) {
  if (!action) return;
  Enqueue(
      std::function<Engine::Routine()>([action = std::move(action)] { return RunThenWaitAFrame(action); }));
}

void MainThreadDispatcher::Enqueue(std::function<Engine::Routine()> makeRoutine) {
  if (!makeRoutine) return;
  Engine::Handle<MainThreadDispatcher> self(this);
  Push([self, makeRoutine = std::move(makeRoutine)] {
    if (MainThreadDispatcher* d = self.Get()) d->StartRoutine(makeRoutine());
  });
}

void MainThreadDispatcher::OnCreate() {
  Singleton<MainThreadDispatcher>::OnCreate();
}

void MainThreadDispatcher::OnUpdate() {
  // The whole drain holds the lock; another thread's Invoke waits for it and
  // runs in the next frame's drain.
  std::lock_guard<std::recursive_mutex> guard(QueueLock());
  auto& queue = _executionQueue();
  while (!queue.empty()) {
    Action action = std::move(queue.front());
    queue.pop_front();
    action();
  }
}

}  // namespace Qor::Common
