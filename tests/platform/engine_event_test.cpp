/*
 * Checks the two kinds of listener an event can hold. Persistent ones run first, are copied with a
 * cloned component and survive RemoveAllListeners; runtime ones stay with the event they were
 * added to and can be cleared.
 */
#include "common/world_fixture.h"

#include "platform/engine/delegate.h"

namespace {

struct Clicker : Engine::Component {
  Engine::Event<> onClick;
};

class EventCloning : public Testing::WorldFixture {};

// A clone used to call back into whatever code had subscribed to its template.
TEST_F(EventCloning, AClonedComponentKeepsPersistentListenersButNotRuntimeOnes) {
  int persistent = 0, runtime = 0;
  Engine::SceneObject* templ = Make("Template");
  auto* button = templ->AddComponent<Clicker>();
  button->onClick.AddPersistentListener([&] { ++persistent; });
  button->onClick.AddListener([&] { ++runtime; });
  Engine::SceneObject* clone = W().Clone(*templ);
  clone->GetComponent<Clicker>()->onClick.Invoke();
  EXPECT_EQ(persistent, 1);
  EXPECT_EQ(runtime, 0);
  button->onClick.Invoke();
  EXPECT_EQ(persistent, 2);
  EXPECT_EQ(runtime, 1);
}

TEST(Event, PersistentListenersRunFirstAndSurviveRemoveAll) {
  std::string order;
  Engine::Event<int> e;
  e.AddListener([&](int) { order += "r"; });
  e.AddPersistentListener([&](int) { order += "p"; });
  e.Invoke(1);
  e.RemoveAllListeners();
  e.Invoke(2);
  // The runtime listener was added first, yet the first Invoke gives "pr"; after the removal the
  // second adds only "p".
  EXPECT_EQ(order, "prp");
  EXPECT_EQ(e.ListenerCount(), 1u);
}

}  // namespace
