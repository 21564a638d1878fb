// AnalyticsMan's gate and FirebaseInit's dependency check, against the simulated
// analytics service of the headless world.
#include "analytics/analytics_man.h"
#include "analytics/enabled_events.h"
#include "analytics/firebase_init.h"

#include "common/log_expect.h"
#include "common/world_fixture.h"
#include "platform/sdk/analytics_service.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using Engine::Sdk::AnalyticsService;
using Engine::Sdk::DependencyStatus;
using Engine::Sdk::LogShape;

// Tests the gate between the game and the analytics service. FirebaseInit starts the dependency
// check, and its answer sets the availability flag and switches collection on;
// AnalyticsMan::LogEvent then lets an event through only if the check has succeeded and the name
// is on the enabled list. The tests hold one condition fixed while varying the other, and read the
// result from the service's received list. Both flags belong to the current world, so each test
// starts with them clear.
class AnalyticsTest : public Testing::WorldFixture {
 protected:
  AnalyticsService& Service() { return AnalyticsService::Of(W()); }

  // A FirebaseInit as the splash scene holds it; its check answers `status` after `delay` s.
  void StartCheck(double delay, DependencyStatus status = DependencyStatus::Available) {
    // Configured first because adding FirebaseInit starts the check at once: IsChecking is already
    // true before the next Step.
    Service().Configure({delay, status});
    Make("Firebase")->AddComponent<FirebaseInit>();
  }
  // Lets a check that answers at once do so, and its log line reach the main thread.
  void StartAvailable() {
    StartCheck(0.0);
    Step(2);
    // A failed ASSERT in a helper returns from the helper only, so the calling test would still go
    // on.
    ASSERT_TRUE(FirebaseInit::IsAvailable());
  }
  // Reduces the received events to their names, in order of arrival, for tests where shape and
  // parameters don't matter.
  std::vector<std::string> Sent() const {
    std::vector<std::string> names;
    for (const auto& e : Engine::Sdk::AnalyticsService::Of(*world).Received())
      names.push_back(e.name);
    return names;
  }
};

using Names = std::vector<std::string>;

TEST_F(AnalyticsTest, EventsAreDroppedBeforeAndDuringTheCheckAndSentAfterIt) {
  // This name is on the enabled list, so the missing check is the only thing that can stop it.
  AnalyticsMan::LogEvent("app_open");  // no check started yet
  EXPECT_FALSE(FirebaseInit::IsChecking());

  StartCheck(0.5);
  EXPECT_TRUE(FirebaseInit::IsChecking());
  EXPECT_FALSE(FirebaseInit::IsAvailable());
  AnalyticsMan::LogEvent("app_open");  // a very fast start: on the list, still too early

  Step(14);  // frame 14: 0.467 s, the service has not answered
  EXPECT_TRUE(FirebaseInit::IsChecking());
  AnalyticsMan::LogEvent("interstitial_ad", "placement", "menu");

  Step(1);  // frame 15: 0.5 s, answered Available on the task thread
  EXPECT_FALSE(FirebaseInit::IsChecking());
  EXPECT_TRUE(FirebaseInit::IsAvailable());
  EXPECT_TRUE(Service().AnalyticsCollectionEnabled());
  AnalyticsMan::LogEvent("app_open");

  // Four events were logged and one arrived: the three sent before the answer are lost for good.
  EXPECT_EQ(Sent(), Names{"app_open"});  // nothing was queued and sent late
  // The flags change on the task thread within the answering frame, but the log line is handed to
  // the main thread and needs one more.
  Step(1);
  EXPECT_EQ(log.Count("Firebase.DependencyStatus.Available"), 1);
}

TEST_F(AnalyticsTest, AFailedCheckLogsItsStatusAndKeepsAnalyticsOffForTheRun) {
  StartCheck(0.2, DependencyStatus::UnavailableMissing);
  // Ten frames are 0.33 s, past the 0.2 s delay, with room for the log line to reach the main
  // thread.
  Step(10);
  EXPECT_FALSE(FirebaseInit::IsChecking());
  EXPECT_FALSE(FirebaseInit::IsAvailable());
  EXPECT_FALSE(Service().AnalyticsCollectionEnabled());
  EXPECT_TRUE(log.Contains("Could not resolve all Firebase dependencies: UnavailableMissing"))
      << Testing::Dump(log);
  EXPECT_FALSE(log.Contains("Firebase.DependencyStatus.Available"));

  AnalyticsMan::LogEvent("app_open");
  // 300 frames are 10 s, many times the delay, so a repeated check would have answered by now and
  // shown up in ChecksStarted.
  Step(300);  // no retry
  AnalyticsMan::LogEvent("app_open");
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Service().ChecksStarted(), 1);
}

TEST_F(AnalyticsTest, OnlyEnabledNamesPassExactlyAsWritten) {
  StartAvailable();
  // Drops the lines written during start-up, because the last check in this test expects an empty
  // log.
  log.Clear();
  // Names are compared as whole strings: "app_open" passes, while a different case, a trailing
  // space or a prefix of it does not. Level 05 of an upgrade is listed and 06 is not, so the list
  // bounds the levels too.
  struct Case {
    const char* name;
    const char* event;
    bool sent;
  } cases[] = {
      {"start-up event", "app_open", true},
      {"race-scene settings form", "language_english_gameplay", true},
      {"main-menu settings form", "language_arabic_mainmenu", true},
      {"misspelling kept on the list", "pasue_bttn", true},
      {"upgrade step as the shop builds it", "bttn_upgrade_speed_level05", true},
      {"first-run language choice is not enabled", "btn_select_language_firstopen", false},
      {"device tier events are not enabled", "app_high_version", false},
      {"low tier too", "app_low_version", false},
      {"cash-for-video click", "iap_rewarded_click", false},
      {"cash-for-video reward", "iap_rewarded_earned", false},
      {"case matters", "App_Open", false},
      {"no trimming", "app_open ", false},
      {"a prefix is not a match", "app_", false},
      {"empty name", "", false},
      {"upgrade step past the listed levels", "bttn_upgrade_speed_level06", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list is never cleared between cases, so each case is judged by its growth: one more
    // event if sent, none if dropped.
    const size_t before = Service().Received().size();
    AnalyticsMan::LogEvent(c.event);
    EXPECT_EQ(Service().Received().size(), before + (c.sent ? 1 : 0));
  }
  EXPECT_TRUE(log.Lines().empty()) << Testing::Dump(log);  // drops leave no log line
}

TEST_F(AnalyticsTest, EveryOverloadReachesTheServiceOperationOfItsShape) {
  StartAvailable();
  using P = AnalyticsMan::Parameter;
  // Includes an empty pair to show that an array is passed on whole, without dropping blank
  // entries.
  const std::vector<P> array{P("number", "3"), P("", "")};
  AnalyticsMan::LogEvent("app_open");
  AnalyticsMan::LogEvent("rewarded_ad_show", "placement", "daily_rewarded");
  AnalyticsMan::LogEvent("rewarded_ad_earned", "amount", 2.5);
  // The argument's type picks the overload, hence the explicit integer types. 1 << 40 is
  // 1099511627776, too large for 32 bits, so a narrowing on the way would change the value.
  AnalyticsMan::LogEvent("interstitial_ad", "ticks", int64_t{1} << 40);
  AnalyticsMan::LogEvent("ad_reward_complete", "number", int32_t{-7});
  AnalyticsMan::LogEvent("ad_reward_complete", array);

  // The 32-bit -7 is expected back as a 64-bit value, so the parameters alone can't tell the two
  // integer overloads apart; the shape does.
  struct Expected {
    LogShape shape;
    std::vector<P> parameters;
  } expected[] = {
      {LogShape::NameOnly, {}},
      {LogShape::StringParameter, {P("placement", "daily_rewarded")}},
      {LogShape::DoubleParameter, {P("amount", 2.5)}},
      {LogShape::Int64Parameter, {P("ticks", int64_t{1} << 40)}},
      {LogShape::Int32Parameter, {P("number", int64_t{-7})}},
      {LogShape::ParameterArray, array},
  };
  const auto& received = Service().Received();
  // Must be an ASSERT: the loop indexes expected by the received count and would run past its end
  // if more events came in.
  ASSERT_EQ(received.size(), std::size(expected));
  for (size_t i = 0; i < received.size(); ++i) {
    SCOPED_TRACE(received[i].name);
    EXPECT_EQ(received[i].shape, expected[i].shape);
    EXPECT_EQ(received[i].parameters, expected[i].parameters);
  }
}

TEST_F(AnalyticsTest, TheGateAppliesToEveryOverload) {
  // No frame is stepped in this test, so the 1.0 s check can't finish. The name used is an enabled
  // one, which leaves the pending check as the sole reason for dropping it.
  StartCheck(1.0);  // still checking throughout
  using P = AnalyticsMan::Parameter;
  const std::vector<P> array{P("placement", "x")};
  AnalyticsMan::LogEvent("interstitial_ad");
  AnalyticsMan::LogEvent("interstitial_ad", "placement", "x");
  AnalyticsMan::LogEvent("interstitial_ad", "placement", 1.0);
  AnalyticsMan::LogEvent("interstitial_ad", "placement", int64_t{1});
  AnalyticsMan::LogEvent("interstitial_ad", "placement", int32_t{1});
  AnalyticsMan::LogEvent("interstitial_ad", array);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(AnalyticsTest, TheEnabledListHas102DistinctNamesIncludingTheUpgradeSteps) {
  const auto& names = AnalyticsMan::EnabledEvents();
  EXPECT_EQ(names.size(), 102u);
  // A set keeps one copy of each name, so equal sizes mean the list has no duplicates.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  // The shop logs "bttn_upgrade_<kind>_level0" followed by the new level.
  for (const char* kind : {"speed", "handling", "brake"})
    for (int level = 1; level <= 5; ++level) {
      // Kind "speed" with level 5 gives "bttn_upgrade_speed_level05"; three kinds and five levels
      // make 15 names to find.
      const std::string name = std::string("bttn_upgrade_") + kind + "_level0" + std::to_string(level);
      EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
}

TEST_F(AnalyticsTest, TheFlagsBelongToTheRunThatSetThem) {
  StartAvailable();
  {
    // A second game start in the same process (the demo plays two) begins with both flags clear.
    Engine::World next;
    // The flags are looked up through the current world, so switching it is enough to see them
    // clear.
    Engine::World::SetCurrent(&next);
    EXPECT_FALSE(FirebaseInit::IsAvailable());
    EXPECT_FALSE(FirebaseInit::IsChecking());
    // Restored before the second world is destroyed at the end of the block, and so that the last
    // check reads the first run's flag.
    Engine::World::SetCurrent(world.get());
  }
  EXPECT_TRUE(FirebaseInit::IsAvailable());
}

}  // namespace
