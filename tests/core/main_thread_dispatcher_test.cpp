#include "core/main_thread_dispatcher.h"
#include "common/log_expect.h"
#include "common/world_fixture.h"

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using Qor::Common::MainThreadDispatcher;

class Dispatcher : public Testing::WorldFixture {
 protected:
  void SetUp() override {
    MainThreadDispatcher::SetMainThread();
    MainThreadDispatcher::Instance();
  }
};

TEST_F(Dispatcher, ActionsFromManyThreadsAllRunOnTheMainThreadInTheNextDrain) {
  constexpr int kThreads = 8;
  constexpr int kPerThread = 200;
  std::atomic<int> ran{0};
  std::atomic<int> offMain{0};
  const std::thread::id mainId = std::this_thread::get_id();
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < kPerThread; ++i)
        MainThreadDispatcher::Invoke([&] {
          if (std::this_thread::get_id() != mainId) ++offMain;
          ++ran;
        });
    });
  // Drain while the threads are still filling the queue (bounded, in case of a lost action).
  for (int frame = 0; frame < 1000000 && ran.load() < kThreads * kPerThread; ++frame)
    Step();
  for (auto& th : threads)
    th.join();
  Step(2);
  EXPECT_EQ(ran.load(), kThreads * kPerThread);
  EXPECT_EQ(offMain.load(), 0);
}

TEST_F(Dispatcher, AnEnqueuedActionRunsInTheNextFrameInOrder) {
  std::vector<int> order;
  MainThreadDispatcher::Invoke([&] { order.push_back(1); });
  MainThreadDispatcher::Invoke([&] { order.push_back(2); });
  MainThreadDispatcher::Invoke(nullptr);
  EXPECT_TRUE(order.empty());
  Step();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(Dispatcher, InvokeFromAnotherThreadBeforeAnyDispatcherExistsWaitsForOne) {
  // Making the dispatcher from a worker thread would touch the scene off the main thread.
  W().DestroyImmediate(MainThreadDispatcher::Instance()->GetSceneObject());
  ASSERT_FALSE(MainThreadDispatcher::HasInstance());
  bool ran = false;
  std::thread([&] { MainThreadDispatcher::Invoke([&] { ran = true; }); }).join();
  EXPECT_FALSE(MainThreadDispatcher::HasInstance());
  MainThreadDispatcher::Instance();  // made on the main thread, it drains what waited
  Step(2);
  EXPECT_TRUE(ran);
}

TEST_F(Dispatcher, AnActionThatThrowsIsLoggedOnceAndTheDrainGoesOn) {
  std::vector<int> order;
  MainThreadDispatcher::Invoke([&] { order.push_back(1); });
  MainThreadDispatcher::Invoke([] { throw std::runtime_error("boom"); });
  MainThreadDispatcher::Invoke([&] { order.push_back(3); });
  EXPECT_NO_THROW(Step(2));
  EXPECT_EQ(order, (std::vector<int>{1, 3}));
  EXPECT_EQ(
      log.Count(
          "[World] a dispatched action of MainThreadDispatcher on '[MainThreadDispatcher]' threw: boom"),
      1)
      << Testing::Dump(log);
}

}  // namespace
