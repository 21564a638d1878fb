#include "platform/sdk/sdk_thread.h"

#include "platform/engine/failure.h"
#include "platform/engine/main_thread.h"
#include "platform/log/log.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <limits>
#include <utility>

namespace Engine::Sdk {
namespace {

thread_local SdkThread* tCurrent = nullptr;

DeliveryId NextId() {
  static std::atomic<DeliveryId> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

constexpr double kNoTime = -std::numeric_limits<double>::infinity();
constexpr double kDueSlack = 1e-9;       // frame times summed in double drift by far less
constexpr size_t kThreadNameBytes = 15;  // the kernel's limit, without the terminator

}  // namespace

// Counts a join's deliveries back in; the main thread waits for zero.
struct SdkThread::Completion {
  explicit Completion(size_t count) : remaining(count) {}
  void CountDown() {
    // Notified under the lock: the waiter may destroy this as soon as it wakes.
    std::lock_guard<std::mutex> guard(lock);
    if (--remaining == 0) done.notify_all();
  }
  void Wait() {
    std::unique_lock<std::mutex> guard(lock);
    done.wait(guard, [this] { return remaining == 0; });
  }

  std::mutex lock;
  std::condition_variable done;
  size_t remaining;  // guarded by lock
};

// --- one SDK's thread ----------------------------------------------------------

SdkThread::SdkThread(SdkThreads& threads, std::string threadName)
    : name(std::move(threadName)), owner(&threads), worker([this] { Run(); }) {}

SdkThread::~SdkThread() {
  Stop();
}

SdkThread* SdkThread::Current() {
  return tCurrent;
}

DeliveryId SdkThread::Post(Work work) {
  return Schedule({When::NextJoin, 0, 0}, std::move(work));
}

DeliveryId SdkThread::PostAfter(double seconds, Work work) {
  // NaN or a negative delay would never (or always) be due: both read as "now".
  return Schedule({When::AfterSeconds, seconds > 0 ? seconds : 0, 0}, std::move(work));
}

DeliveryId SdkThread::PostAtFrame(int64_t frame, Work work) {
  return Schedule({When::AtFrame, 0, frame}, std::move(work));
}

DeliveryId SdkThread::Schedule(When when, Work work) {
  if (!work) return 0;
  const DeliveryId id = NextId();
  if (MainThread::IsCurrent() && !MainThread::Capturing()) {
    if (!owner) return 0;
    owner->Enqueue(*this, id, when, std::move(work));
    return id;
  }
  // Off the main thread the pending list is out of reach: the post is handed over
  // like a log line (with its delivery, in order), and made on the main thread.
  MainThread::Post([self = weak_from_this(), id, when, work = std::move(work)]() mutable {
    if (auto thread = self.lock(); thread && thread->owner)
      thread->owner->Enqueue(*thread, id, when, std::move(work));
  });
  return id;
}

bool SdkThread::Cancel(DeliveryId id) {
  if (!owner || id == 0) return false;
  auto& list = owner->pending;
  const auto it = std::find_if(list.begin(), list.end(),
                               [&](const SdkThreads::Pending& p) { return p.id == id && p.thread == this; });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

size_t SdkThread::PendingCount() const {
  if (!owner) return 0;
  return static_cast<size_t>(
      std::count_if(owner->pending.begin(), owner->pending.end(),
                    [this](const SdkThreads::Pending& p) { return p.thread == this; }));
}

bool SdkThread::RunNow(Work work) {
  if (!work) return true;
  if (tCurrent) {
    work();
    return true;
  }
  std::vector<Work> outbox;
  Completion done(1);
  {
    std::lock_guard<std::mutex> guard(lock);
    if (stopping) return false;
    jobs.push_back({std::move(work), &outbox, &done});
  }
  wake.notify_one();
  done.Wait();
  for (Work& handOver : outbox)
    MainThread::Post(std::move(handOver));
  return true;
}

void SdkThread::Hand(Job job) {
  Completion* done = job.done;
  bool accepted = false;
  {
    std::lock_guard<std::mutex> guard(lock);
    accepted = !stopping;
    if (accepted) jobs.push_back(std::move(job));
  }
  if (!accepted) {
    done->CountDown();  // a stopped thread runs nothing; the join must not wait for it
    return;
  }
  wake.notify_one();
}

void SdkThread::Stop() {
  {
    std::lock_guard<std::mutex> guard(lock);
    stopping = true;
  }
  wake.notify_all();
  if (worker.joinable()) worker.join();
  owner = nullptr;
}

void SdkThread::Run() {
  pthread_setname_np(pthread_self(), name.substr(0, kThreadNameBytes).c_str());
  tCurrent = this;
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> guard(lock);
      wake.wait(guard, [this] { return stopping || !jobs.empty(); });
      if (jobs.empty()) return;  // stopping, and nothing handed over is left undone
      job = std::move(jobs.front());
      jobs.pop_front();
    }
    {
      // What the delivery writes for the main thread, and what its captures write
      // when they go, stays with the delivery.
      MainThread::Capture capture(*job.outbox);
      try {
        job.work();
      } catch (const std::exception& e) {
        Log::Error("[SdkThread] A delivery on '" + name + "' ended with an error: " + e.what());
      } catch (...) {
        Log::Error("[SdkThread] A delivery on '" + name + "' ended with an unknown error.");
      }
      job.work = nullptr;
    }
    job.done->CountDown();
  }
}

// --- every SDK's threads, joined by the frame ------------------------------------

SdkThreads::SdkThreads(World& w) : world(w) {
  world.SetJoinPoint(this);
}

SdkThreads::~SdkThreads() {
  world.SetJoinPoint(nullptr);
  pending.clear();  // never run: the World they were posted for is going
  for (auto& thread : threads)
    thread->Stop();
  threads.clear();
}

SdkThread& SdkThreads::Thread(std::string_view name) {
  for (auto& thread : threads)
    if (thread->name == name) return *thread;
  // Not make_shared: the constructor is private to the facility.
  threads.push_back(std::shared_ptr<SdkThread>(new SdkThread(*this, std::string(name))));
  return *threads.back();
}

void SdkThreads::Enqueue(SdkThread& thread, DeliveryId id, SdkThread::When when, SdkThread::Work work) {
  Pending entry{id, &thread, kNoTime, 0, std::move(work)};
  if (when.kind == SdkThread::When::AfterSeconds)
    entry.dueTime = world.time.realtimeSinceStartup + when.seconds;
  if (when.kind == SdkThread::When::AtFrame) entry.dueFrame = when.frame;
  pending.push_back(std::move(entry));
}

bool SdkThreads::IsDue(const Pending& entry) const {
  return world.time.frameCount >= entry.dueFrame &&
         world.time.realtimeSinceStartup + kDueSlack >= entry.dueTime;
}

void SdkThreads::Tick(World&) {
  if (std::none_of(pending.begin(), pending.end(), [this](const Pending& p) { return IsDue(p); })) return;

  // take what is due, in the order posted; the rest keeps its order
  std::vector<Pending> due;
  std::vector<Pending> later;
  for (Pending& entry : pending)
    (IsDue(entry) ? due : later).push_back(std::move(entry));
  pending = std::move(later);

  // run them: each SDK's in order on its thread, the threads side by side
  std::vector<std::vector<SdkThread::Work>> outboxes(due.size());
  SdkThread::Completion done(due.size());
  for (size_t i = 0; i < due.size(); ++i)
    due[i].thread->Hand({std::move(due[i].work), &outboxes[i], &done});
  done.Wait();

  // hand over what they wrote for the main thread, delivery by delivery; what a
  // hand-over posts joins the pending list for the next join
  for (auto& outbox : outboxes)
    for (SdkThread::Work& handOver : outbox)
      Guarded("an SDK delivery's hand-over", nullptr, handOver);  // one that throws leaves the rest to run
}

}  // namespace Engine::Sdk
