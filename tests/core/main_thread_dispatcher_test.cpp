#include "core/main_thread_dispatcher.h"
#include "common/log_expect.h"
#include "common/world_fixture.h"
#include "platform/sdk/sdk_thread.h"

#include <fmt/core.h>

#include <atomic>
#include <stdexcept>
#include <string>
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

TEST_F(Dispatcher, InvokesFromSdkDeliveriesRunInTheOrderTheDeliveriesWerePosted) {
  // Eight SDKs deliver in the same frame, side by side, each invoking twice with
  // uneven work between: the queue sees them delivery by delivery, every round.
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    std::vector<std::string> order;
    auto& threads = Engine::Sdk::SdkThreads::Of(W());
    for (int s = 0; s < 8; ++s)
      threads.Thread(fmt::format("sdk{}", s)).Post([s, round, &order] {
        for (int i = 0; i < ((s * 5 + round * 3) % 7) * 40; ++i)
          std::this_thread::yield();
        MainThreadDispatcher::Invoke([s, &order] { order.push_back(fmt::format("{}a", s)); });
        for (int i = 0; i < ((s + round) % 4) * 40; ++i)
          std::this_thread::yield();
        MainThreadDispatcher::Invoke([s, &order] { order.push_back(fmt::format("{}b", s)); });
      });
    Step();  // frame 1: delivered, queued at the join
    EXPECT_TRUE(order.empty());
    Step();  // frame 2: the dispatcher's drain runs them
    EXPECT_EQ(order, (std::vector<std::string>{"0a", "0b", "1a", "1b", "2a", "2b", "3a", "3b", "4a", "4b",
                                               "5a", "5b", "6a", "6b", "7a", "7b"}));
  }
}

}  // namespace
