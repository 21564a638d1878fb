#include "core/main_thread_dispatcher.h"

#include "platform/engine/failure.h"
#include "platform/engine/main_thread.h"

namespace Qor::Common {
namespace {

// Per process: the one place another thread can look for the run it works for.
// Only the main thread writes it. A weak reference, so a run's queue goes with its
// World; comparing owners, never addresses, keeps a later queue at a reused
// address from passing for the old one.
struct Publication {
  std::mutex lock;  // guards queue
  std::weak_ptr<void> queue;
};
Publication& Published() {
  static Publication publication;
  return publication;
}

}  // namespace

MainThreadDispatcher::ExecutionQueue& MainThreadDispatcher::MainQueue() {
  QueuePtr& queue = *_executionQueue;
  if (!queue) queue = std::make_shared<ExecutionQueue>();
  Publication& p = Published();
  std::lock_guard<std::mutex> guard(p.lock);
  if (p.queue.owner_before(queue) || queue.owner_before(p.queue)) p.queue = queue;
  return *queue;
}

MainThreadDispatcher::QueuePtr MainThreadDispatcher::PublishedQueue() {
  Publication& p = Published();
  std::lock_guard<std::mutex> guard(p.lock);
  return std::static_pointer_cast<ExecutionQueue>(p.queue.lock());
}

MainThreadDispatcher::QueuePtr MainThreadDispatcher::CallersQueue() {
  if (!IsMainThread()) return PublishedQueue();
  MainQueue();
  return *_executionQueue;
}

void MainThreadDispatcher::SetMainThread() {
  Engine::MainThread::SetToCallingThread();
  if (Engine::World::HasCurrent()) MainQueue();
}
bool MainThreadDispatcher::IsMainThread() {
  return Engine::MainThread::IsCurrent();
}

size_t MainThreadDispatcher::PendingCount() {
  ExecutionQueue& queue = MainQueue();
  std::lock_guard<std::recursive_mutex> guard(queue.lock);
  return queue.actions.size();
}

void MainThreadDispatcher::Push(Action action) {
  // Inside a simulated SDK's delivery the push waits with the delivery and is made
  // at the frame's join, in delivery order: the queue's order replays exactly.
  if (Engine::MainThread::Capturing()) {
    Engine::MainThread::Post([action = std::move(action)]() mutable { Push(std::move(action)); });
    return;
  }
  QueuePtr queue = CallersQueue();
  if (!queue) return;  // no run to hand it to (see the header)
  std::lock_guard<std::recursive_mutex> guard(queue->lock);
  queue->actions.push_back(std::move(action));
}

Engine::Routine MainThreadDispatcher::RunThenWaitAFrame(Action action, const Engine::Object* owner) {
  // The routine belongs to the dispatcher and ends with it, so owner is alive here.
  try {
    action();
  } catch (...) {
    Engine::ReportFailure("a dispatched action", owner);
  }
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
  const Engine::Object* owner = this;
  Enqueue(std::function<Engine::Routine()>(
      [action = std::move(action), owner] { return RunThenWaitAFrame(action, owner); }));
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
  MainQueue();  // from now on other threads hand their work to this run
}

void MainThreadDispatcher::OnUpdate() {
  // The whole drain holds the lock; another thread's Invoke waits for it and
  // runs in the next frame's drain.
  ExecutionQueue& queue = MainQueue();
  std::lock_guard<std::recursive_mutex> guard(queue.lock);
  while (!queue.actions.empty()) {
    Action action = std::move(queue.actions.front());
    queue.actions.pop_front();
    Engine::Guarded("a dispatched action", this, action);
  }
}

}  // namespace Qor::Common
