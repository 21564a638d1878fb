/*
 * Checks small shared types by their results: clamping, a list kept as JSON, multi-target
 * delegates, a prefixed logger and enable/disable events. The first three need no world and run as
 * plain tests. The logger and lifecycle tests use the world fixture, because they read the lines
 * captured in its log or switch a scene object on and off. Where call order matters, listeners
 * append to a local vector that is compared whole, so an extra or missing call fails too.
 */
#include "core/callbacks.h"
#include "core/debug_logger.h"
#include "core/lifecycle_callbacks.h"
#include "core/list_container.h"
#include "core/min_max.h"
#include "common/world_fixture.h"

#include <gmock/gmock.h>

namespace {

using Qor::Common::DebugLogger;
using Qor::Common::MinMax;

TEST(MinMax, ClampTestsMaxFirst) {
  struct Case {
    const char* name;
    float min, max, value, expected;
  } cases[] = {
      {"inside", 0, 10, 5, 5},
      {"above", 0, 10, 11, 10},
      {"below", 0, 10, -1, 0},
      {"inverted: above max gives max", 10, 0, 5, 0},
      {"inverted: below max gives min", 10, 0, -5, 10},
      {"inverted: at max gives min", 10, 0, 0, 10},
  };
  // With min 10 and max 0, the value 5 is above max and gives 0 at once, without being lifted to
  // min. The value 0 is not above max, so the min test applies and gives 10.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MinMax(c.min, c.max).ClampValue(c.value), c.expected);
  }
}

TEST(ListContainer, RoundTripsThroughItsJsonForm) {
  Qor::Common::ListContainer<std::string> list;
  list.Add("a");
  list.Add("b\"quoted\"");
  const std::string json = list.ToJson();
  EXPECT_EQ(json, R"({"List":["a","b\"quoted\""]})");
  Qor::Common::ListContainer<std::string> back(json);
  EXPECT_EQ(back.Count(), 2);
  EXPECT_TRUE(back.Contains("b\"quoted\""));
  EXPECT_TRUE(back.Remove("a"));
  EXPECT_FALSE(back.Remove("a"));
  EXPECT_EQ(back.ToString(), R"({"List":["b\"quoted\""]})");
}

TEST(ListContainer, MalformedOrMistypedJsonGivesAnEmptyList) {
  // The last text holds one valid element, yet the count is still 0: a single mistyped element
  // discards the whole list.
  for (const char* text : {"", "{", "[1,2]", R"({"List":5})", R"({"List":[1,"x"]})"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Qor::Common::ListContainer<int>(text).Count(), 0);
  }
}

TEST(Delegate, AddsRemovesMembersAndCallsInOrder) {
  struct Listener {
    std::vector<int>* out;
    void Hit(int v) { out->push_back(v); }
  };
  std::vector<int> out;
  Listener a{&out};
  Qor::IntegerCallback cb;
  EXPECT_FALSE(cb);
  cb += Qor::IntegerCallback::Target::Bind(&a, &Listener::Hit);
  cb += [&out](int v) { out.push_back(v * 10); };
  cb(1);
  cb -= Qor::IntegerCallback::Target::Bind(&a, &Listener::Hit);  // a fresh binding of the same member
  cb(2);
  // The first call gives 1 and 10 in the order added; after the removal only the lambda runs and
  // gives 20.
  EXPECT_THAT(out, ::testing::ElementsAre(1, 10, 20));
  cb = nullptr;
  EXPECT_FALSE(cb);
}

TEST(Delegate, ATargetRemovingItselfDuringInvokeStillLetsTheRestRun) {
  Qor::VoidCallback cb;
  int later = 0;
  // Declared before it gets its real body, since that lambda must refer to self to remove it. The
  // first call drops self, the second runs the counter alone: two counts, one target left.
  Qor::VoidCallback::Target self([] {});
  self = Qor::VoidCallback::Target([&cb, &self] { cb -= self; });
  cb += self;
  cb += [&later] { ++later; };
  cb();
  cb();
  EXPECT_EQ(later, 2);
  EXPECT_EQ(cb.TargetCount(), 1u);
}

class DebugLoggerTest : public Testing::WorldFixture {};

TEST_F(DebugLoggerTest, LevelsGateInformationButNeverErrors) {
  DebugLogger quiet("[Tag]:: ", DebugLogger::LoggingLevel::ErrorsOnly, false);
  quiet.Log("hidden");
  quiet.LogError("shown");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text.rfind("[Qor][Tag]:: shown\n\n", 0), 0u);
  // The flag is static and read at each call, so it takes effect on a logger that was built
  // earlier.
  DebugLogger::ForceEnabled.Set(true);
  quiet.Log("forced");
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[1].text.rfind("[Qor][Tag]:: forced\n\n", 0), 0u);  // forced also prints the stack
}

TEST_F(DebugLoggerTest, InformationalWithoutStackIsThePlainLine) {
  DebugLogger info("[FacebookManager]:: ", DebugLogger::LoggingLevel::Informational, false);
  EXPECT_TRUE(info.IsLoggingOn());
  EXPECT_FALSE(info.PrintCallStack());
  info.Log("ready");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text, "[Qor][FacebookManager]:: ready");
  EXPECT_TRUE(DebugLogger("", DebugLogger::LoggingLevel::Full, false).PrintCallStack());
}

TEST_F(DebugLoggerTest, LifecycleCallbacksInvokeOnlyTheEventsThatAreSet) {
  Engine::SceneObject* o = Make("Panel");
  // Switched off first, so that the enabled event fires only once the listeners are attached.
  o->SetActive(false);
  auto* lc = o->AddComponent<Qor::Common::LifecycleCallbacks>();
  std::vector<std::string> seen;
  lc->EnabledCallbacks.emplace();
  lc->EnabledCallbacks->AddListener([&seen] { seen.push_back("enabled"); });
  lc->DisabledCallbacks.emplace();
  lc->DisabledCallbacks->AddListener([&seen] { seen.push_back("disabled"); });
  o->SetActive(true);
  Step();
  o->SetActive(false);
  EXPECT_THAT(seen, ::testing::ElementsAre("enabled", "disabled"));
}

}  // namespace
