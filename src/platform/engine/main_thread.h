#pragma once
// The engine's main thread, and the hand-off of work to it from other threads.
//
// The log, the event stream and the game's dispatcher queue are written from other
// threads; their readers (log sinks, stream listeners, the frame loop) all live on
// the main thread. Post() carries such a write over:
//   - on the main thread it runs at once;
//   - on a thread inside a Capture scope (a simulated SDK's delivery) it is kept in
//     that scope's outbox; the SDK threads facility runs outboxes on the main thread
//     at the frame's join point, in delivery order, so what reaches the main thread
//     is the same on every run however the delivery threads interleave;
//   - on any other thread it joins one shared queue (arrival order, so each thread's
//     posts keep their order) that the main thread runs at the next Flush(): the
//     World flushes at its join point in every frame and when it is destroyed.
//
// Cost: one thread-id compare on the main thread; a std::function and, off a
// capture, one uncontended lock per post. Flush() with nothing queued is one atomic
// load.
// Thread safety: IsCurrent, Post and Capturing from any thread; Flush and
// SetToCallingThread on the main thread.
// Lifetime: held work belongs to the process, not to a World; whatever a dead
// World's threads left queued runs at the next Flush (the next World's frame).
#include <functional>
#include <vector>

namespace Engine {

class MainThread {
 public:
  using Work = std::function<void()>;

  // The thread that started the process unless the runtime says otherwise.
  static bool IsCurrent();
  static void SetToCallingThread();

  static void Post(Work work);
  // Runs the shared queue in order. Work posted meanwhile from other threads waits
  // for the next flush; a flush from inside a flush does nothing.
  static void Flush();
  static size_t QueuedCount();

  // While a Capture lives on a thread, that thread's posts go to `outbox`.
  // Scopes nest; the innermost one takes the posts.
  class Capture {
   public:
    explicit Capture(std::vector<Work>& outbox);
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

   private:
    std::vector<Work>* previous;
  };
  static bool Capturing();  // on the calling thread

  MainThread() = delete;
};

}  // namespace Engine
