// The SDK threads facility: deliveries run on their SDK's own named thread, the
// frame waits for every delivery due in it, what they hand to the main thread
// arrives in the order they were posted however the threads interleave, and a
// World that goes with deliveries pending joins its threads and runs none.
#include "platform/sdk/sdk_thread.h"

#include "common/world_fixture.h"
#include "platform/engine/delegate.h"
#include "platform/engine/event_stream.h"
#include "platform/engine/main_thread.h"

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Engine::Log;
using Engine::LogLine;
using Engine::Sdk::DeliveryId;
using Engine::Sdk::SdkThread;
using Engine::Sdk::SdkThreads;

std::string ThreadName() {
  char name[16] = {};
  pthread_getname_np(pthread_self(), name, sizeof(name));
  return name;
}

// Uneven work, different per delivery and per run, so that the threads finish in
// a different order from one run to the next.
void Jitter(int amount) {
  for (int i = 0; i < amount * 40; ++i)
    std::this_thread::yield();
}

// Every log line and event that reaches the main thread, with its frame.
class Timeline {
 public:
  explicit Timeline(const Engine::World& w) : world(w) {
    sink = Log::AddSink([this](const LogLine& line) { Add("log " + line.text); });
    listener = Engine::EventStream::AddListener([this](std::string_view kind, const nlohmann::json& fields) {
      Add("event " + std::string(kind) + " " + fields.value("text", ""));
    });
  }
  ~Timeline() {
    Log::RemoveSink(sink);
    Engine::EventStream::RemoveListener(listener);
  }
  const std::vector<std::string>& Entries() const { return entries; }
  bool AllOnMainThread() const { return offMain == 0; }

 private:
  void Add(std::string text) {
    if (!Engine::MainThread::IsCurrent()) ++offMain;
    entries.push_back(fmt::format("{}: {}", world.time.frameCount, text));
  }
  const Engine::World& world;
  std::vector<std::string> entries;
  int offMain = 0;
  int sink = 0;
  int listener = 0;
};

// One session of eight SDKs, four deliveries each at 0, 0.05 and 0.1 s; each
// delivery logs, emits, and the first of each SDK posts a follow-up.
std::vector<std::string> PlaySession(int run) {
  Engine::Log::SetDefaultSinkEnabled(false);
  Engine::World world;
  world.SetFrameTime(1.0f / 30.0f);
  Timeline timeline(world);
  auto& threads = SdkThreads::Of(world);
  for (int s = 0; s < 8; ++s) {
    SdkThread& sdk = threads.Thread(fmt::format("sdk{}", s));
    for (int k = 0; k < 4; ++k)
      sdk.PostAfter(0.05 * ((s + k) % 3), [&sdk, s, k, run] {
        Jitter((s * 7 + k * 13 + run * 5) % 11);
        Log::Info(fmt::format("sdk{} delivery {} begins", s, k));
        Engine::EventStream::Emit("sdk", std::string_view(fmt::format("sdk{} event {}", s, k)));
        if (k == 0) sdk.Post([s] { Log::Info(fmt::format("sdk{} follow-up", s)); });
        Jitter((s * 3 + k + run) % 7);
        Log::Info(fmt::format("sdk{} delivery {} ends", s, k));
      });
  }
  world.Step(5);
  EXPECT_TRUE(timeline.AllOnMainThread());
  return timeline.Entries();
}

TEST(SdkThreads, WhatDeliveriesHandToTheMainThreadArrivesInTheSameOrderOnEveryRun) {
  const std::vector<std::string> first = PlaySession(0);
  ASSERT_EQ(first.size(), 8u * 4u * 3u + 8u);
  for (int run = 1; run < 12; ++run) {
    SCOPED_TRACE(run);
    EXPECT_EQ(PlaySession(run), first);
  }

  // frame 1 (0.033 s): the deliveries due at once, in the order posted; each
  // delivery's lines stay together, begin, event, end
  std::vector<std::string> frameOne;
  for (int s = 0; s < 8; ++s)
    for (int k = 0; k < 4; ++k)
      if ((s + k) % 3 == 0) {
        frameOne.push_back(fmt::format("1: log sdk{} delivery {} begins", s, k));
        frameOne.push_back(fmt::format("1: event sdk sdk{} event {}", s, k));
        frameOne.push_back(fmt::format("1: log sdk{} delivery {} ends", s, k));
      }
  EXPECT_EQ(
      std::vector<std::string>(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(frameOne.size())),
      frameOne);
  // frame 2 (0.067 s): the 0.05 s deliveries, then the follow-ups posted at frame 1
  EXPECT_EQ(first[frameOne.size()], "2: log sdk0 delivery 1 begins");
  EXPECT_EQ(first[frameOne.size() + 3 * 11], "2: log sdk0 follow-up");
  EXPECT_EQ(first[frameOne.size() + 3 * 11 + 1], "2: log sdk3 follow-up");
  // frame 4: the follow-ups of the deliveries of frame 3 (the 0.1 s ones)
  EXPECT_EQ(first.back(), "4: log sdk5 follow-up");
}

class SdkThreadsTest : public Testing::WorldFixture {
 protected:
  SdkThreads& Threads() { return SdkThreads::Of(W()); }
};

TEST_F(SdkThreadsTest, ADeliveryDueInAFrameHasFinishedWhenThatFrameReturns) {
  struct Case {
    const char* name;
    std::function<DeliveryId(SdkThread&, SdkThread::Work)> post;
    int64_t dueFrame;
  };
  const Case cases[] = {
      {"after this call: the next frame's join", [](SdkThread& t, auto w) { return t.Post(std::move(w)); },
       1},
      {"no delay: the next join", [](SdkThread& t, auto w) { return t.PostAfter(0, std::move(w)); }, 1},
      {"a negative delay reads as none", [](SdkThread& t, auto w) { return t.PostAfter(-2, std::move(w)); },
       1},
      {"0.1 s at 30 fps: frame 3", [](SdkThread& t, auto w) { return t.PostAfter(0.1, std::move(w)); }, 3},
      {"at frame 5", [](SdkThread& t, auto w) { return t.PostAtFrame(5, std::move(w)); }, 5},
      {"a frame already past: the next join",
       [](SdkThread& t, auto w) { return t.PostAtFrame(-3, std::move(w)); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world = std::make_unique<Engine::World>();
    Engine::World::SetCurrent(world.get());
    SdkThread& ads = Threads().Thread("ads");
    std::atomic<bool> finished{false};
    std::string ranOn;
    std::thread::id ranId;
    ASSERT_NE(c.post(ads,
                     [&] {
                       ranOn = ThreadName();
                       ranId = std::this_thread::get_id();
                       // A slow SDK: without the join the frame would be long gone by now.
                       std::this_thread::sleep_for(std::chrono::milliseconds(3));
                       finished = true;
                     }),
              0u);
    EXPECT_EQ(ads.PendingCount(), 1u);
    Step(static_cast<int>(c.dueFrame) - 1);
    EXPECT_FALSE(finished.load());
    Step(1);
    EXPECT_TRUE(finished.load());
    EXPECT_EQ(ranOn, "ads");
    EXPECT_EQ(ranId, ads.Id());
    EXPECT_NE(ranId, std::this_thread::get_id());
    EXPECT_EQ(ads.PendingCount(), 0u);
  }
}

TEST_F(SdkThreadsTest, RunNowWaitsForItsThreadOrRunsInlineFromADelivery) {
  SdkThread& ads = Threads().Thread("ads");
  SdkThread& login = Threads().Thread("login");
  std::thread::id ranOn;
  ASSERT_TRUE(ads.RunNow([&] {
    ranOn = std::this_thread::get_id();
    Log::Info("from the ads thread");
  }));
  EXPECT_EQ(ranOn, ads.Id());
  EXPECT_TRUE(log.Contains("from the ads thread"));  // its hand-overs arrived with the call

  // From another SDK's delivery: at once on that delivery's thread, never a wait
  // on a thread that may itself be delivering.
  std::thread::id nestedOn;
  login.Post([&] { ads.RunNow([&] { nestedOn = std::this_thread::get_id(); }); });
  Step();
  EXPECT_EQ(nestedOn, login.Id());
}

TEST_F(SdkThreadsTest, AFailingDeliveryIsLoggedAndTheOthersStillRun) {
  SdkThread& ads = Threads().Thread("ads");
  int after = 0;
  ads.Post([] { throw std::runtime_error("no fill"); });
  ads.Post([&after] { ++after; });
  const DeliveryId cancelled = ads.Post([&after] { after += 100; });
  EXPECT_TRUE(ads.Cancel(cancelled));
  EXPECT_FALSE(ads.Cancel(cancelled));
  Step();
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(log.Contains("[SdkThread] A delivery on 'ads' ended with an error: no fill"));
}

TEST(SdkThreads, DestroyingAWorldWithPendingDeliveriesJoinsItsThreadsAndRunsNone) {
  auto held = std::make_shared<int>(0);  // what a pending delivery keeps alive
  std::atomic<int> ran{0};
  std::weak_ptr<SdkThread> ads;
  std::shared_ptr<SdkThread> keptLogin;  // a caller that outlives the World
  {
    Engine::World world;
    auto& threads = SdkThreads::Of(world);
    SdkThread& a = threads.Thread("ads");
    SdkThread& b = threads.Thread("login");
    a.Post([&ran] { ++ran; });
    a.PostAfter(10, [held, &ran] { ++ran; });
    b.PostAtFrame(100, [held, &ran] { ++ran; });
    world.Step(3);
    EXPECT_EQ(ran.load(), 1);
    EXPECT_EQ(threads.PendingCount(), 2u);
    ads = a.weak_from_this();
    keptLogin = b.shared_from_this();
  }
  EXPECT_EQ(ran.load(), 1);
  EXPECT_EQ(held.use_count(), 1);  // the dropped deliveries let go of what they held
  EXPECT_TRUE(ads.expired());
  EXPECT_FALSE(keptLogin->RunNow([&ran] { ++ran; }));
  EXPECT_EQ(keptLogin->Post([&ran] { ++ran; }), 0u);
  EXPECT_EQ(ran.load(), 1);
}

TEST_F(SdkThreadsTest, SixteenSdksDeliveringAtOnceShareTheLogStreamAndHandOversSafely) {
  constexpr int kSdks = 16;
  constexpr int kPerFrame = 25;
  constexpr int kFrames = 4;
  int handedOver = 0;              // main thread only: written by hand-overs
  std::vector<int> perSdk(kSdks);  // each SDK's own slot, read after the frame
  std::atomic<int> events{0};
  const int listener =
      Engine::EventStream::AddListener([&](std::string_view, const nlohmann::json&) { ++events; });
  std::vector<SdkThread*> sdks;
  for (int s = 0; s < kSdks; ++s)
    sdks.push_back(&Threads().Thread(fmt::format("sdk{}", s)));
  for (int frame = 1; frame <= kFrames; ++frame)
    for (int s = 0; s < kSdks; ++s)
      for (int k = 0; k < kPerFrame; ++k)
        sdks[s]->PostAtFrame(frame, [&, s, k] {
          ++perSdk[s];
          Log::Info(fmt::format("sdk{} {}", s, k));
          Engine::EventStream::Emit("sdk", std::string_view("delivered"));
          Engine::Delegate<>::Target target([] {});  // identity tokens drawn on many threads
          Engine::MainThread::Post([&handedOver] { ++handedOver; });
          sdks[s]->RunNow([&perSdk, s] { ++perSdk[s]; });
        });
  Step(kFrames);
  Engine::EventStream::RemoveListener(listener);
  constexpr int kTotal = kSdks * kPerFrame * kFrames;
  EXPECT_EQ(handedOver, kTotal);
  EXPECT_EQ(events.load(), kTotal);
  EXPECT_EQ(static_cast<int>(log.Lines().size()), kTotal);
  for (int s = 0; s < kSdks; ++s)
    EXPECT_EQ(perSdk[s], 2 * kPerFrame * kFrames) << s;
}

}  // namespace
