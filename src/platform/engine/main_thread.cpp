/*
 * A post takes one of three ways: into the calling thread's open capture, straight through on the
 * main thread, or onto a mutex-guarded queue that Flush drains. The capture and the flushing mark
 * are thread-local, so neither is shared between threads. The capture is tested first, so even
 * main-thread posts are held back while one is open.
 */
#include "platform/engine/main_thread.h"

#include "platform/engine/failure.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <utility>

namespace Engine {
namespace {

// Initialised before main runs, so on the thread that started the process.
std::atomic<std::thread::id> gMainThread{std::this_thread::get_id()};

struct SharedQueue {
  std::mutex lock;
  std::vector<MainThread::Work> work;  // guarded by lock
  std::atomic<size_t> size{0};         // mirrors work.size(): lets an empty Flush skip the lock
};
SharedQueue& Queue() {
  static SharedQueue queue;
  return queue;
}

thread_local std::vector<MainThread::Work>* tCapture = nullptr;
thread_local bool tFlushing = false;

}  // namespace

bool MainThread::IsCurrent() {
  return gMainThread.load(std::memory_order_relaxed) == std::this_thread::get_id();
}

void MainThread::SetToCallingThread() {
  gMainThread.store(std::this_thread::get_id());
}

void MainThread::Post(Work work) {
  if (!work) return;
  if (tCapture) {
    tCapture->push_back(std::move(work));
    return;
  }
  if (IsCurrent()) {
    work();
    return;
  }
  SharedQueue& queue = Queue();
  std::lock_guard<std::mutex> guard(queue.lock);
  queue.work.push_back(std::move(work));
  queue.size.store(queue.work.size());
}

void MainThread::Flush() {
  SharedQueue& queue = Queue();
  if (tFlushing || queue.size.load() == 0) return;
  std::vector<Work> batch;
  {
    std::lock_guard<std::mutex> guard(queue.lock);
    // The swap takes the whole queue at once, so the lock is free while the work runs and other
    // threads can go on posting.
    batch.swap(queue.work);
    queue.size.store(0);
  }
  struct Reset {
    // Clears the mark however Flush is left; otherwise this thread's later flushes would return
    // early.
    ~Reset() { tFlushing = false; }
  } reset;
  tFlushing = true;
  for (Work& work : batch)
    Guarded("work handed to the main thread", nullptr, work);  // one that throws leaves the rest to run
}

size_t MainThread::QueuedCount() {
  return Queue().size.load();
}

MainThread::Capture::Capture(std::vector<Work>& outbox) : previous(tCapture) {
  tCapture = &outbox;
}

MainThread::Capture::~Capture() {
  tCapture = previous;
}

bool MainThread::Capturing() {
  return tCapture != nullptr;
}

}  // namespace Engine
