#pragma once
// The threads on which simulated outside SDKs (ads networks, social login, push,
// analytics) deliver their callbacks, joined by the frame so that a session
// replays exactly.
//
// Each SDK has one named worker thread: SdkThreads::Of(world).Thread("ads"). The
// SDK posts deliveries to it, callbacks to run on that thread: after this call,
// after some seconds of the engine's real time, or at a given frame. Nothing is
// delivered while the main thread works. Once per frame, at the World's join point
// (right after the frame systems tick), the main thread hands every due delivery to
// its thread; the threads of different SDKs run theirs at the same time, each its
// own in the order posted, and the frame waits until all have finished. Then what
// the deliveries handed to the main thread (log lines, events, the game's
// dispatcher queue: whatever goes through MainThread::Post) reaches it delivery by
// delivery in the order the deliveries were posted, so it is the same on every run
// however the threads interleaved. When Step returns, every delivery due in that
// frame has finished and its hand-overs have arrived.
//
// A delivery runs while the main thread waits for it, so what it shares with the
// main thread is not raced; deliveries of different SDKs run side by side, so what
// they share among themselves needs atomics or a lock. A delivery may write to the
// log, the event stream and the dispatcher. It must not touch the scene (that is
// the main thread's, whether or not it waits), nor wait for the main thread (a
// deadlock). The deliveries it posts are due at the next join at the earliest. An
// exception that leaves a delivery is logged and the others go on.
//
// Cost: one worker thread per SDK, made with it and idle between frames. A join
// with nothing due scans the pending list; one with work costs a wake-up and a
// hand-back per delivery, and a std::function per hand-over.
// Thread safety: Post, PostAfter, PostAtFrame and RunNow from any thread; the
// rest on the main thread. A post made inside a delivery is held with it and made
// at the join, in order; one made from an unrelated thread goes through the shared
// queue of MainThread::Post and is made at the next frame's join.
// Lifetime: SdkThreads belongs to its World (a World extension). When the World is
// destroyed, pending deliveries are dropped without running and every thread is
// joined: a delivery never runs on a dead World. A delivery runs at a join only,
// so what it captures must be alive at that frame: an SDK object that dies sooner
// cancels its deliveries or hands them shared state.
#include "platform/engine/world.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Engine::Sdk {

using DeliveryId = uint64_t;  // 0 is never a delivery

class SdkThreads;

// One SDK's worker thread. Made and owned by SdkThreads; hold it by reference
// while the World lives, or through weak_from_this() when a caller may outlive it.
class SdkThread : public std::enable_shared_from_this<SdkThread> {
 public:
  using Work = std::function<void()>;

  ~SdkThread();  // joins the thread
  SdkThread(const SdkThread&) = delete;
  SdkThread& operator=(const SdkThread&) = delete;

  const std::string& Name() const { return name; }  // the thread's name too (its first 15 bytes)
  std::thread::id Id() const { return worker.get_id(); }

  // Due at the next join ("after this call").
  DeliveryId Post(Work work);
  // Due at the first join at which the engine's real time has advanced `seconds`.
  DeliveryId PostAfter(double seconds, Work work);
  // Due at the join of frame `frame` (Time::frameCount), or the next one once it has passed.
  DeliveryId PostAtFrame(int64_t frame, Work work);
  // True when the delivery was pending and now never runs (main thread).
  bool Cancel(DeliveryId id);
  size_t PendingCount() const;

  // Runs `work` on this thread now and waits for it; its hand-overs then reach the
  // main thread through the caller. Called from a delivery (of any SDK) it runs at
  // once on the calling thread instead, so two SDKs never wait for each other.
  // False, and nothing runs, once the World is gone.
  bool RunNow(Work work);

  // The SDK thread the caller runs on, or null off every SDK thread.
  static SdkThread* Current();

 private:
  friend class SdkThreads;
  struct Completion;
  struct Job {
    Work work;
    std::vector<Work>* outbox = nullptr;  // the delivery's hand-overs to the main thread
    Completion* done = nullptr;
  };
  struct When {
    enum Kind { NextJoin, AfterSeconds, AtFrame } kind = NextJoin;
    double seconds = 0;
    int64_t frame = 0;
  };

  SdkThread(SdkThreads& owner, std::string name);
  DeliveryId Schedule(When when, Work work);
  void Hand(Job job);  // to the worker
  void Stop();
  void Run();

  std::string name;
  SdkThreads* owner;  // main thread; null once the World has gone

  std::mutex lock;
  std::condition_variable wake;
  std::deque<Job> jobs;   // guarded by lock
  bool stopping = false;  // guarded by lock
  std::thread worker;     // last: starts once the rest is in place
};

class SdkThreads final : public WorldExtension, public FrameSystem {
 public:
  explicit SdkThreads(World& world);
  ~SdkThreads() override;  // drops pending deliveries, joins every thread

  static SdkThreads& Of(World& world) { return world.Extension<SdkThreads>(); }

  // The thread of the SDK called `name`, made on first use.
  SdkThread& Thread(std::string_view name);
  size_t ThreadCount() const { return threads.size(); }
  size_t PendingCount() const { return pending.size(); }

  // The join point: the World calls it once per frame.
  void Tick(World& world) override;

 private:
  friend class SdkThread;
  struct Pending {
    DeliveryId id = 0;
    SdkThread* thread = nullptr;
    double dueTime = 0;    // engine real time
    int64_t dueFrame = 0;  // Time::frameCount
    SdkThread::Work work;
  };
  void Enqueue(SdkThread& thread, DeliveryId id, SdkThread::When when, SdkThread::Work work);  // main thread
  bool IsDue(const Pending& entry) const;

  World& world;
  std::vector<std::shared_ptr<SdkThread>> threads;
  std::vector<Pending> pending;  // in the order posted; main thread only
};

}  // namespace Engine::Sdk
