// The daily streak against a real world-clock service on loopback: the clock it
// keeps, the streak rules, the progress record, and every way the service fails.
#include "rewards/key_value_progress_loader.h"
#include "rewards_fixture.h"

#include "platform/net/http_client.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using Engine::Net::WorldClockBehaviour;
using Engine::Net::WorldClockMode;
using Qor::RewardingSystem::DailyReward;

constexpr const char* kTwice = "[Qor][DailyRewards]::ClaimReward: Trying to claim same reward twice!";
// This text and the next stop where the variable detail begins, so one constant counts every
// failure of its kind whatever the cause. The wording has to stay in step with what
// FetchOnlineTime logs.
constexpr const char* kNetworkError =
    "[Qor][DailyRewards]::FetchOnlineTime: Failed to fetch network time, Network Error: ";
constexpr const char* kParseError =
    "[Qor][DailyRewards]::FetchOnlineTime: Failed to parse network time, Exception: ";

class DailyRewardsTest : public Testing::RewardsFixture {
 protected:
  // Claims and returns the name of what was handed out ("" when nothing was).
  std::string Claim() {
    std::string name;
    auto listener =
        Qor::RewardingSystem::RewardClaimedEvent::Listener([&name](const DailyReward& r) { name = r.Name; });
    // The listener writes to a local through a reference, so it has to be removed before the
    // method returns; a later claim would otherwise write to a dead string.
    rewards->OnRewardClaimed.AddListener(listener);
    rewards->ClaimReward();
    rewards->OnRewardClaimed.RemoveListener(listener);
    return name;
  }
};

TEST_F(DailyRewardsTest, TheServiceTimeRunsOnRealTimeAndTheDeviceClockDoesNotMoveIt) {
  ASSERT_TRUE(Start()->IsInitialized());
  EXPECT_TRUE(rewards->IsAvailable());
  // The service time is given to the minute while NowUtc() keeps running after the fetch, so the
  // seconds are floored away before comparing.
  EXPECT_EQ(std::chrono::floor<std::chrono::minutes>(rewards->NowUtc()), ServiceTime());
  EXPECT_TRUE(log.Contains("[Qor][DailyRewards]::FetchOnlineTime: Network time: 2027/03/10 10:30:"));
  EXPECT_EQ(server.RequestCount(), 1);
  EXPECT_EQ(Claim(), "Day 1");

  // the owner moves the phone's clock a day, then three
  world->clock.Advance(24h);
  rewards->CheckRewards();
  EXPECT_EQ(rewards->AvailableRewards(), 0);
  // The device clock is now 96 h ahead in total. If it counted, this would be well past the 48 h
  // limit and the streak would restart with one reward available; 0 shows that it is still the day
  // of the claim.
  world->clock.Advance(72h);
  rewards->CheckRewards();
  EXPECT_EQ(rewards->AvailableRewards(), 0);

  // a real day passes
  Pass(24h);
  rewards->CheckRewards();
  EXPECT_EQ(rewards->AvailableRewards(), 1);
  // The difference is exactly 24 h because no frames are stepped between the claim and this check;
  // only Pass() moves the real time.
  EXPECT_EQ(rewards->GetNowUtc() - rewards->LastRewardTime(), 24h);
  EXPECT_EQ(Claim(), "Day 2");
}

TEST_F(DailyRewardsTest, TheStreakFollowsTheTimeSinceTheLastClaim) {
  // One gap after the second claim and the state the next check should leave. LastRewardClaimed
  // counts from zero: -1 before any claim, 0 after Day 1, 1 after Day 2. The lower limits are
  // inclusive, so exactly 24 h is already the next day and exactly 48 h is already a missed one.
  struct Case {
    const char* name;
    std::chrono::seconds since;
    int32_t available;
    int32_t counter;
    std::string stored;  // the record's counter right after the check
  };
  const Case cases[] = {
      {"23 h 59 min: still the same day", 23h + 59min, 0, 1, "1"},
      {"24 h: the next day", 24h, 2, 1, "1"},
      {"47 h 59 min: still the next day", 47h + 59min, 2, 1, "1"},
      {"48 h: a day missed, the streak restarts and 0 is saved at once", 48h, 1, 0, "0"},
      {"100 days: restarts the same way", 2400h, 1, 0, "0"},
  };
  ASSERT_TRUE(Start()->IsInitialized());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one component, so each starts by wiping the streak. ResetProgress() also
    // runs the check, which is why the claim on the next line succeeds without a CheckRewards()
    // call.
    rewards->ResetProgress();
    ASSERT_EQ(Claim(), "Day 1");
    // A second claim is needed to bring the counter to 1. After a single claim it would be 0, and
    // a restarted streak, which also has 0, could not be told from an unbroken one.
    Pass(24h);
    rewards->CheckRewards();
    ASSERT_EQ(Claim(), "Day 2");  // counter 1
    Pass(c.since);
    rewards->CheckRewards();
    EXPECT_EQ(rewards->AvailableRewards(), c.available);
    EXPECT_EQ(rewards->LastRewardClaimed(), c.counter);
    // The trailing comma ends the number, so a stored 1 cannot match 10 or 12. It relies on
    // LastRewardClaimed coming before LastRewardTime in the record.
    EXPECT_NE(Record().find("\"LastRewardClaimed\":" + c.stored + ","), std::string::npos) << Record();
  }
}

TEST_F(DailyRewardsTest, TheRecordIsOneJsonObjectInItsOrder) {
  ASSERT_TRUE(Start()->IsInitialized());
  EXPECT_EQ(Record(), R"({"LastRewardClaimed":-1,"LastRewardTime":""})");  // the first check saves -1
  Claim();
  const std::string stamp = Engine::FormatDateTime(rewards->LastRewardTime(), Engine::kStampFormat);
  EXPECT_EQ(Record(), R"({"LastRewardClaimed":0,"LastRewardTime":")" + stamp + R"("})");
  // The stamp puts the day before the month, so 10 March reads 10/03. Only the first 16
  // characters, down to the minute, and the AM mark are compared, because the seconds depend on
  // how long the start took.
  EXPECT_EQ(stamp.substr(0, 16), "10/03/2027 10:30");
  EXPECT_EQ(stamp.substr(stamp.size() - 3), " AM");
}

TEST_F(DailyRewardsTest, ADoubleClaimIsRefusedAndHandsOutNothing) {
  ASSERT_TRUE(Start()->IsInitialized());
  EXPECT_EQ(Claim(), "Day 1");
  const std::string record = Record();
  EXPECT_EQ(Claim(), "");
  EXPECT_EQ(log.Count(kTwice), 1);
  // The stamp is part of the record, so an unchanged record also shows that a refused claim does
  // not push back the time of the next reward.
  EXPECT_EQ(Record(), record);
}

TEST_F(DailyRewardsTest, GetRewardOutsideTheListIsNone) {
  ASSERT_TRUE(Start()->IsInitialized());
  // Positions count from one: 1 is the first entry and RewardsCount() the last, so 0 and
  // RewardsCount() + 1 are the nearest values outside the list.
  EXPECT_EQ(rewards->GetReward(0), nullptr);
  EXPECT_EQ(rewards->GetReward(-1), nullptr);
  EXPECT_EQ(rewards->GetReward(rewards->RewardsCount() + 1), nullptr);
  ASSERT_NE(rewards->GetReward(1), nullptr);
  EXPECT_EQ(rewards->GetReward(1)->Name, "Day 1");
  EXPECT_EQ(rewards->GetReward(3)->Name, "Day 3");
}

TEST_F(DailyRewardsTest, ResetProgressDeletesTheRecordAndTheCheckWritesAFreshOne) {
  ASSERT_TRUE(Start()->IsInitialized());
  Claim();
  Pass(24h);
  rewards->CheckRewards();
  Claim();
  // The loader's reset only removes the stored key. The component's reset below also runs the
  // check, which writes the empty record back and makes Day 1 available again.
  rewards->ProgressLoader()->ResetProgress();
  EXPECT_FALSE(world->Store().HasKey("DailyRewards_Progress2"));
  rewards->ResetProgress();
  EXPECT_EQ(Record(), R"({"LastRewardClaimed":-1,"LastRewardTime":""})");
  EXPECT_EQ(rewards->AvailableRewards(), 1);
  EXPECT_EQ(Claim(), "Day 1");
}

// With three day rewards the fourth consecutive claim is at position 3, which the
// list does not have: it hands out the first entry; the day after, the cycle wraps.
TEST_F(DailyRewardsTest, TheClaimPastTheLastDayHandsOutTheFirstEntry) {
  ASSERT_TRUE(Start()->IsInitialized());
  std::vector<std::string> handed;
  for (int day = 0; day < 5; ++day) {
    rewards->CheckRewards();
    handed.push_back(Claim());
    Pass(24h);
  }
  EXPECT_EQ(handed, (std::vector<std::string>{"Day 1", "Day 2", "Day 3", "Day 1", "Day 2"}));
  // No claim was refused, so the second "Day 1" in the list is a real hand-out and not a repeat of
  // the first claim.
  EXPECT_EQ(log.Count(kTwice), 0);
}

TEST_F(DailyRewardsTest, AStoredRecordThatCannotBeReadStartsTheStreakOver) {
  struct Case {
    const char* name;
    std::string stored;
    const char* logged;
    std::string after;  // the record after the first check
  };
  // In the first case only the counter is reset and the unreadable stamp stays in the record; the
  // other three write both members afresh. 4294967296 is 2 to the 32nd, which cut down to 32 bits
  // would become 0, a valid counter, so it has to be rejected by range and not truncated.
  const Case cases[] = {
      {"a stamp in another pattern: kept until the next claim",
       R"({"LastRewardClaimed":2,"LastRewardTime":"2027-03-09T10:30Z"})",
       "the stored time of the last claim is not a stamp",
       R"({"LastRewardClaimed":-1,"LastRewardTime":"2027-03-09T10:30Z"})"},
      {"not JSON", "{oops", "cannot be read", R"({"LastRewardClaimed":-1,"LastRewardTime":""})"},
      {"a counter of the wrong kind", R"({"LastRewardClaimed":"2","LastRewardTime":""})",
       "not a 32-bit whole number", R"({"LastRewardClaimed":-1,"LastRewardTime":""})"},
      {"a counter past 32 bits", R"({"LastRewardClaimed":4294967296,"LastRewardTime":""})",
       "not a 32-bit whole number", R"({"LastRewardClaimed":-1,"LastRewardTime":""})"},
  };
  ASSERT_TRUE(Start()->IsInitialized());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Two cases expect the same message, so the lines of the previous case must be gone before
    // Contains() is asked.
    log.Clear();
    world->Store().SetString("DailyRewards_Progress2", c.stored);
    // The previous case ended with a claim at this same time. A reward is available again only
    // because the check reads the stored record instead of relying on what the component
    // remembers.
    rewards->CheckRewards();
    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_EQ(rewards->AvailableRewards(), 1);
    EXPECT_EQ(Record(), c.after);
    EXPECT_EQ(Claim(), "Day 1");
  }
}

TEST_F(DailyRewardsTest, WithoutTheWorldClockTheDeviceClockIsTrustedWithoutANetwork) {
  settings->UseWorldClock = false;
  Engine::Net::HttpClient::Of(*world).SetReachability(Engine::Net::Reachability::NotReachable);
  ASSERT_TRUE(Start()->IsInitialized());
  // The two are equal without any flooring, since NowUtc() reads the device clock directly when
  // the world clock is off.
  EXPECT_EQ(rewards->NowUtc(), world->clock.UtcNow());
  EXPECT_EQ(server.RequestCount(), 0);
  EXPECT_EQ(Claim(), "Day 1");
}

TEST_F(DailyRewardsTest, WithoutANetworkTheStartFailsEvenWithTheFallbackAllowed) {
  // Allowing the fallback covers a service that fails to answer properly, not a missing network:
  // the start ends as failed before any request is sent.
  settings->UseOnlineTimeOnly = false;
  Engine::Net::HttpClient::Of(*world).SetReachability(Engine::Net::Reachability::NotReachable);
  Start();
  EXPECT_EQ(outcome, false);
  EXPECT_FALSE(rewards->IsInitialized());
  EXPECT_EQ(server.RequestCount(), 0);

  // the network comes back: Init may be called again
  Engine::Net::HttpClient::Of(*world).SetReachability(Engine::Net::Reachability::Reachable);
  // The failed start left a value here. Without the reset, StepUntil() would see it at once and
  // the test would check the old result.
  outcome.reset();
  rewards->Init();
  ASSERT_TRUE(StepUntil([this] { return outcome.has_value(); }));
  EXPECT_EQ(outcome, true);
  EXPECT_EQ(std::chrono::floor<std::chrono::minutes>(rewards->NowUtc()), ServiceTime());
}

TEST_F(DailyRewardsTest, ASlowAnswerHoldsUpNoFrame) {
  server.SetBehaviour({WorldClockMode::Slow, 1.5});
  // The component is made directly because Start() returns only once the start has ended, and this
  // test needs to look at the world while the request is still open.
  rewards = Make("Daily Rewards")->AddComponent<DailyRewards>();
  const int64_t before = world->time.frameCount;
  // 30 frames are 1 s and the service answers after 1.5 s, so the request must still be in flight
  // below.
  Step(30);  // a second of frames while the service sits on the request
  EXPECT_EQ(world->time.frameCount, before + 30);
  EXPECT_FALSE(rewards->IsInitialized());
  EXPECT_EQ(Engine::Net::HttpClient::Of(*world).InFlight(), 1u);
  ASSERT_TRUE(StepUntil([this] { return rewards->IsInitialized(); }));
  EXPECT_EQ(std::chrono::floor<std::chrono::minutes>(rewards->NowUtc()), ServiceTime());
}

// Each misbehaviour of the service, and where the start ends.
struct Misbehaviour {
  const char* name;
  WorldClockBehaviour behaviour;
  bool onlineOnly;
  bool initialized;
  // Counts every attempt, the first one included, so 3 means one request and two retries.
  int requests;
  int networkErrors;
  int parseErrors;
  bool serviceTime;       // NowUtc from the service (else the device clock, when initialized)
  const char* errorText;  // in the error lines, when any
};
// GoogleTest finds this overload through the type's namespace and prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const Misbehaviour& m, std::ostream* os) {
  *os << m.name;
}

class DailyRewardsService : public Testing::RewardsFixture,
                            public ::testing::WithParamInterface<Misbehaviour> {};

TEST_P(DailyRewardsService, EndsInTheDocumentedState) {
  const Misbehaviour& m = GetParam();
  settings->UseOnlineTimeOnly = m.onlineOnly;
  // Much shorter than the 3 s of the slow case, so each attempt there times out before its answer
  // comes. The settings and the server's behaviour have to be in place before Start(), which sends
  // the first request.
  settings->RequestTimeoutSeconds = 0.5;
  server.SetBehaviour(m.behaviour);
  Start();
  EXPECT_EQ(outcome, m.initialized);
  EXPECT_EQ(rewards->IsInitialized(), m.initialized);
  EXPECT_EQ(server.RequestCount(), m.requests);
  EXPECT_EQ(log.Count(kNetworkError), m.networkErrors);
  EXPECT_EQ(log.Count(kParseError), m.parseErrors);
  if (m.errorText[0] != '\0') {
    EXPECT_TRUE(log.Contains(m.errorText)) << m.errorText;
  }
  if (m.initialized) {
    // After a fallback the start counts as successful, but the time comes from the device clock,
    // so the expected value depends on which source was used.
    const Engine::TimePoint expected = m.serviceTime ? ServiceTime() : world->clock.UtcNow();
    EXPECT_EQ(std::chrono::floor<std::chrono::minutes>(rewards->NowUtc()),
              std::chrono::floor<std::chrono::minutes>(expected));
    EXPECT_EQ(rewards->AvailableRewards(), 1);
  }
}

// Failures in the exchange itself (an error status, an oversized answer, a dropped connection, a
// timeout) are tried up to three times and log one network error each: two 500s and then a good
// answer give 3 requests and 2 errors. An answer that arrives but cannot be parsed ends the fetch
// after 1 request with 1 parse error. The lambda turns each name into part of a test name, so
// names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Loopback, DailyRewardsService,
    ::testing::Values(
        Misbehaviour{"Ok", {WorldClockMode::Ok}, true, true, 1, 0, 0, true, ""},
        Misbehaviour{"Status500TwiceThenOkWithinTheRetries",
                     {WorldClockMode::Status, 0, 500, 2},
                     true,
                     true,
                     3,
                     2,
                     0,
                     true,
                     "HTTP/1.1 500"},
        Misbehaviour{"Status500EveryTimeFails",
                     {WorldClockMode::Status, 0, 500},
                     true,
                     false,
                     3,
                     3,
                     0,
                     false,
                     "HTTP/1.1 500"},
        Misbehaviour{"Status500EveryTimeFallsBackToTheDeviceClock",
                     {WorldClockMode::Status, 0, 500},
                     false,
                     true,
                     3,
                     3,
                     0,
                     false,
                     ""},
        Misbehaviour{
            "GarbageIsOneParseErrorWithoutRetry", {WorldClockMode::Garbage}, true, false, 1, 0, 1, false, ""},
        Misbehaviour{"BadTimeIsOneParseErrorThenTheFallback",
                     {WorldClockMode::BadTime},
                     false,
                     true,
                     1,
                     0,
                     1,
                     false,
                     "currentDateTime does not match"},
        Misbehaviour{
            "BadTimeFailsWithOnlineTimeOnly", {WorldClockMode::BadTime}, true, false, 1, 0, 1, false, ""},
        Misbehaviour{"HugeIsCutAtTheCap",
                     {WorldClockMode::Huge},
                     true,
                     false,
                     3,
                     3,
                     0,
                     false,
                     "The answer is larger than"},
        Misbehaviour{"DroppedConnection", {WorldClockMode::Down}, true, false, 3, 3, 0, false, ""},
        Misbehaviour{
            "SlowBeyondTheTimeout", {WorldClockMode::Slow, 3}, true, false, 3, 3, 0, false, "imed out"}),
    [](const ::testing::TestParamInfo<Misbehaviour>& info) { return std::string(info.param.name); });

TEST(DailyRewardsSettings, AMemberOfTheWrongKindIsNamedAndKeepsItsDefault) {
  Engine::LogCapture log;
  const auto s = Qor::RewardingSystem::DailyRewardsSettings::FromJsonText(
      R"({"MaxConnectRetries": "3", "UseWorldClock": false, "Rewards": [{"Name": "A", "Rewards": [{"Type": "Diamonds", "Amount": 5}]}]})",
      "test.json");
  // The default equals the number inside the rejected string, so it is the log line below that
  // shows the member was not read.
  EXPECT_EQ(s.MaxConnectRetries, 3);
  EXPECT_FALSE(s.UseWorldClock);
  ASSERT_EQ(s.Rewards.size(), 1u);
  // An unknown type name falls back to Cash and the entry is kept. One bad member does not stop
  // the rest from loading, as UseWorldClock above shows.
  EXPECT_EQ(s.Rewards[0].Rewards[0].Type, Qor::RewardingSystem::RewardType::Cash);
  EXPECT_TRUE(log.Contains("test.json: MaxConnectRetries is not of the expected kind"));
  EXPECT_TRUE(log.Contains("test.json: Rewards[0].Rewards[0].Type names no known value"));
}

TEST(DailyRewardsSettings, TheBuiltInAssetHasTheWeek) {
  Engine::LogCapture log;
  Engine::World world;
  Engine::World::SetCurrent(&world);
  const auto* s = Qor::RewardingSystem::DailyRewardsSettings::Instance();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Rewards.size(), 7u);
  EXPECT_EQ(s->WorldClockFormat, "yyyy-MM-dd'T'HH:mm'Z'");
  EXPECT_EQ(s->MaxConnectRetries, 3);
  // An empty log means that each member of the built-in asset had the expected kind, so the values
  // above were read and are not defaults left after an error.
  EXPECT_TRUE(log.Lines().empty());
  // The world is a local of this test, so it stops being the current one before it is destroyed.
  Engine::World::SetCurrent(nullptr);
}

}  // namespace
