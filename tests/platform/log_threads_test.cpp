// The log and the event stream written from many threads: every line arrives, on
// the main thread, and each thread's lines and events keep their order.
#include "common/world_fixture.h"
#include "platform/engine/event_stream.h"
#include "platform/engine/main_thread.h"
#include "platform/log/log.h"

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

class LogThreads : public Testing::WorldFixture {};

TEST_F(LogThreads, LinesAndEventsFromSixteenThreadsAllArriveEachThreadInItsOrder) {
  constexpr int kThreads = 16;
  constexpr int kPerThread = 300;
  // One record for both, so that a thread's line and event keep their order too.
  std::vector<std::string> arrived;
  int offMain = 0;
  const int sink = Engine::Log::AddSink([&](const Engine::LogLine& line) {
    if (!Engine::MainThread::IsCurrent()) ++offMain;
    arrived.push_back(line.text);
  });
  const int listener = Engine::EventStream::AddListener([&](std::string_view, const nlohmann::json& fields) {
    if (!Engine::MainThread::IsCurrent()) ++offMain;
    arrived.push_back(fields.value("text", ""));
  });

  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < kPerThread; ++i) {
        if (i % 2 == 0)
          Engine::Log::Info(fmt::format("{} {}", t, i));
        else
          Engine::EventStream::Emit("probe", std::string_view(fmt::format("{} {}", t, i)));
      }
    });
  // Frames go on while the threads write: what has arrived joins at each frame.
  for (int frame = 0; frame < 200 && static_cast<int>(arrived.size()) < kThreads * kPerThread; ++frame)
    Step();
  for (auto& th : threads)
    th.join();
  Step();  // frame: whatever the threads wrote last arrives at its join

  Engine::Log::RemoveSink(sink);
  Engine::EventStream::RemoveListener(listener);
  ASSERT_EQ(static_cast<int>(arrived.size()), kThreads * kPerThread);
  EXPECT_EQ(offMain, 0);
  std::vector<int> next(kThreads, 0);
  for (const std::string& text : arrived) {
    int t = -1, i = -1;
    ASSERT_EQ(std::sscanf(text.c_str(), "%d %d", &t, &i), 2) << text;
    ASSERT_TRUE(t >= 0 && t < kThreads) << text;
    EXPECT_EQ(i, next[t]) << "thread " << t << " out of order";
    next[t] = i + 1;
  }
  EXPECT_EQ(Engine::MainThread::QueuedCount(), 0u);
}

TEST_F(LogThreads, ALineWrittenOnAnotherThreadArrivesAtTheNextFramesJoin) {
  std::thread([] { Engine::Log::Warning("from a worker"); }).join();
  EXPECT_FALSE(log.Contains("from a worker"));  // the sinks run on the main thread only
  Step();
  ASSERT_EQ(log.Count("from a worker"), 1);
  EXPECT_EQ(log.Lines().back().level, Engine::LogLevel::Warning);
}

}  // namespace
