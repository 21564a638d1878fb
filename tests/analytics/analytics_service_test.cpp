// The simulated analytics service: when and on which thread its dependency check
// answers, the collection switch, and what it writes for a person to read.
#include "platform/sdk/analytics_service.h"

#include "common/world_fixture.h"
#include "platform/engine/event_stream.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using Engine::Sdk::AnalyticsParameter;
using Engine::Sdk::AnalyticsService;
using Engine::Sdk::DependencyStatus;

// Checks the simulated analytics service directly, without the game's own gate in front of it. A
// dependency check is configured with a delay and a status, started, and answered while the world
// steps; its continuations run on the service's task thread. Events take a separate path: while
// collection is on they are added to the received list, appended to a file in the profile
// directory and announced on the event stream. Frame counts turn into times at 30 frames per
// second.
class AnalyticsServiceTest : public Testing::WorldFixture {
 protected:
  AnalyticsService& Service() { return AnalyticsService::Of(W()); }
};

TEST_F(AnalyticsServiceTest, TheCheckAnswersOnATaskThreadAtTheFirstFrameAfterItsDelay) {
  Service().Configure({0.2, DependencyStatus::UnavailableUpdating});
  auto task = Service().CheckAndFixDependenciesAsync();
  // A default-constructed id matches no running thread, so it also stands for a continuation that
  // has not run.
  std::thread::id ranOn;
  // Starts at a value other than the configured one, so the later comparison passes only if the
  // continuation wrote it.
  DependencyStatus seen = DependencyStatus::Available;
  task.ContinueWith([&](DependencyStatus status) {
    ranOn = std::this_thread::get_id();
    seen = status;
  });

  Step(5);  // frame 5: 0.167 s
  EXPECT_FALSE(task.IsCompleted());
  EXPECT_EQ(ranOn, std::thread::id());
  Step(1);  // frame 6: 0.2 s
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(task.Result(), DependencyStatus::UnavailableUpdating);
  EXPECT_EQ(seen, DependencyStatus::UnavailableUpdating);
  EXPECT_EQ(ranOn, Engine::Sdk::SdkThreads::Of(W()).Thread("analytics").Id());
  EXPECT_NE(ranOn, std::this_thread::get_id());
}

TEST_F(AnalyticsServiceTest, AContinuationAttachedAfterTheAnswerStillRunsOffTheMainThread) {
  Service().Configure({0.0, DependencyStatus::Available});
  auto task = Service().CheckAndFixDependenciesAsync();
  Step(1);
  ASSERT_TRUE(task.IsCompleted());
  std::thread::id ranOn;
  int nested = 0;
  // The results are read right after this call with no Step between, so attaching to a finished
  // task must not return until the continuation has run on the task thread.
  task.ContinueWith([&](DependencyStatus) {
    ranOn = std::this_thread::get_id();
    // Already on the task thread, the inner continuation has to run inline; waiting for its own
    // thread to become free would never end.
    task.ContinueWith([&](DependencyStatus) { ++nested; });  // from the task thread: runs there at once
  });
  EXPECT_NE(ranOn, std::thread::id());
  EXPECT_NE(ranOn, std::this_thread::get_id());
  EXPECT_EQ(nested, 1);
}

TEST_F(AnalyticsServiceTest, ChecksStillPendingWhenTheWorldGoesNeverAnswer) {
  bool ran = false;
  {
    Engine::World other;
    // The second world is current only inside this block; the fixture's world is put back before
    // the second one is destroyed at the closing brace.
    Engine::World::SetCurrent(&other);
    auto& service = AnalyticsService::Of(other);
    service.Configure({1.0, DependencyStatus::Available});
    service.CheckAndFixDependenciesAsync().ContinueWith([&ran](DependencyStatus) { ran = true; });
    // Three frames are 0.1 s of the 1.0 s delay, so the check is still pending when its world
    // goes.
    other.Step(3);
    Engine::World::SetCurrent(world.get());
  }
  EXPECT_FALSE(ran);
}

TEST_F(AnalyticsServiceTest, EventsAreCollectedOnlyWhileCollectionIsOn) {
  // Of the three identical events only the middle one counts: the first is dropped, not held until
  // collection starts, and switching off keeps what was already received.
  Service().LogEvent("app_open");
  EXPECT_TRUE(Service().Received().empty());
  Service().SetAnalyticsCollectionEnabled(true);
  Service().LogEvent("app_open");
  Service().SetAnalyticsCollectionEnabled(false);
  Service().LogEvent("app_open");
  EXPECT_EQ(Service().Received().size(), 1u);
}

TEST_F(AnalyticsServiceTest, EveryAcceptedEventIsAppendedToTheProfilesEventsFileAndShown) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("motorway-analytics-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
  std::filesystem::create_directories(dir);
  std::vector<std::string> shown;
  // The listener holds a reference to the local list, so it is removed below before any ASSERT can
  // leave the test early.
  const int listener =
      Engine::EventStream::AddListener([&shown](std::string_view kind, const nlohmann::json& f) {
        if (kind == "analytics") shown.push_back(f.value("text", ""));
      });

  Service().SetProfileDirectory(dir);
  Service().SetAnalyticsCollectionEnabled(true);
  // Three frames make 0.1 s, which is where both the t field and the fraction in the time field
  // come from.
  Step(3);
  Service().LogEvent("app_open");
  // The pair of empty strings must survive as a parameter of its own: it is written to the file as
  // empty name and value, and shown as a bare colon.
  const std::vector<AnalyticsParameter> parameters{{"number", "3"}, {"", ""}};
  Service().LogEvent("ad_reward_complete", parameters);
  Service().LogEvent("rewarded_ad_earned", "amount", int32_t{20});
  Engine::EventStream::RemoveListener(listener);

  // The service is still alive here, so each line must have reached the file when its event was
  // logged, not at shutdown.
  std::ifstream in(Service().EventsFile());
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);)
    lines.push_back(nlohmann::json::parse(line));
  // Removed before the first ASSERT, which would return from the test and leave the directory
  // behind.
  std::filesystem::remove_all(dir);

  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["name"], "app_open");
  EXPECT_EQ(lines[0]["parameters"], nlohmann::json::array());
  EXPECT_EQ(lines[0]["t"], 0.1);
  EXPECT_EQ(lines[0]["time"], "2027-01-01T00:00:00.100000Z");  // the device clock
  EXPECT_EQ(lines[1]["parameters"],
            nlohmann::json::parse(R"([{"name":"number","value":"3"},{"name":"","value":""}])"));
  // An integer parameter stays a JSON number, while the string "3" above stays a string.
  EXPECT_EQ(lines[2]["parameters"][0]["value"], 20);
  // Switching collection on is announced too, so the list has four entries for three events.
  EXPECT_EQ(shown, (std::vector<std::string>{"collection on", "sent app_open",
                                             "sent ad_reward_complete {number: 3, : }",
                                             "sent rewarded_ad_earned {amount: 20}"}));
}

TEST_F(AnalyticsServiceTest, AnUnwritableEventsFileIsOneWarningAndTheEventsStillCount) {
  // Directories can't be created under /proc, so opening the file fails whatever rights the test
  // runs with.
  Service().SetProfileDirectory("/proc/motorway-no-such-directory");
  Service().SetAnalyticsCollectionEnabled(true);
  Service().LogEvent("app_open");
  Service().LogEvent("app_open");
  // Two events fail to be written but the warning appears once; the received list does not depend
  // on the file.
  EXPECT_EQ(log.Count("[Analytics] Cannot append to"), 1);
  EXPECT_EQ(Service().Received().size(), 2u);
}

}  // namespace
