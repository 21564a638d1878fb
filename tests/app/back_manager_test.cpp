// The back stack behind the back key: order, refusal, the fallback and the
// clearing on scene loads after Init.
#include "app/back_manager.h"
#include "app/toggle_back_entry.h"

#include "common/world_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Qor::BackManager;

class BackManagerTest : public Testing::WorldFixture {
 protected:
  // One press of the hardware back key, seen by the manager's frame poll.
  void PressBack() {
    W().input.PressKey(Engine::KeyCode::Escape);
    Step();
  }
  Qor::VoidCallback Note(const char* what) {
    return [this, what] { journal.push_back(what); };
  }
  std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

TEST_F(BackManagerTest, TheBackKeyRunsTheLastRegisteredHandlerFirst) {
  BackManager::RegisterBack(Note("close settings"));
  BackManager::RegisterBack(Note("close popup"));
  Step();  // the manager starts polling
  PressBack();
  EXPECT_EQ(journal, Journal{"close popup"});
  PressBack();
  EXPECT_EQ(journal, (Journal{"close popup", "close settings"}));
  Step(5);  // no key, nothing more
  EXPECT_EQ(journal.size(), 2u);
}

TEST_F(BackManagerTest, ARefusedRequestRunsOnlyTheRefusalCallbackAndKeepsTheStack) {
  BackManager::RegisterBack(Note("close popup"));
  BackManager::SetCanBack(false, Note("refused"));
  EXPECT_FALSE(BackManager::PerformBack());
  EXPECT_FALSE(BackManager::PerformBack());
  EXPECT_EQ(journal, (Journal{"refused", "refused"}));

  BackManager::SetCanBack(true);
  EXPECT_TRUE(BackManager::PerformBack());
  EXPECT_EQ(journal.back(), "close popup");

  // Refusing again without a callback clears the old one.
  BackManager::SetCanBack(false);
  EXPECT_FALSE(BackManager::PerformBack());
  EXPECT_EQ(journal.size(), 3u);
}

TEST_F(BackManagerTest, AnEmptyStackAnswersWithTheFallbackRule) {
  struct Case {
    const char* name;
    bool enabled;
    bool fallbackSet;
    bool result;
    bool fallbackRan;
  } cases[] = {
      {"fallback enabled and set", true, true, true, true},
      {"fallback enabled but null still counts as handled", true, false, true, false},
      {"fallback disabled", false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    BackManager::LastBackCallEnabled.Set(c.enabled);
    BackManager::SetLastBackCall(c.fallbackSet ? Note("fallback") : Qor::VoidCallback());
    EXPECT_EQ(BackManager::PerformBack(), c.result);
    EXPECT_EQ(journal.size(), c.fallbackRan ? 1u : 0u);
  }
}

TEST_F(BackManagerTest, ANullEntryEatsOnePressAndRemoveBackDropsWithoutRunning) {
  BackManager::SetLastBackCall(Note("fallback"));
  BackManager::RegisterBack(Note("close list"));
  BackManager::RegisterBack(nullptr);
  BackManager::RegisterBack(Note("close popup"));
  BackManager::RemoveBack();                // the popup closed through its own button
  EXPECT_TRUE(BackManager::PerformBack());  // the null entry
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(BackManager::PerformBack());
  EXPECT_EQ(journal, Journal{"close list"});
  BackManager::RemoveBack();  // empty: nothing happens
  EXPECT_TRUE(BackManager::PerformBack());
  EXPECT_EQ(journal, (Journal{"close list", "fallback"}));
}

TEST_F(BackManagerTest, AHandlerThatRegistersItselfAgainStaysOnTop) {
  int presses = 0;
  Qor::VoidCallback stay;
  stay = [&] {
    ++presses;
    BackManager::RegisterBack(stay);
  };
  BackManager::RegisterBack(Note("below"));
  BackManager::RegisterBack(stay);
  for (int i = 0; i < 3; ++i)
    BackManager::PerformBack();
  EXPECT_EQ(presses, 3);
  EXPECT_TRUE(journal.empty());
}

TEST_F(BackManagerTest, AfterInitASingleLoadEmptiesTheStackAndAnAdditiveLoadKeepsIt) {
  W().RegisterScene("Menu", [](Engine::World& w, Engine::Scene&) { w.CreateObject("Canvas"); });
  W().RegisterScene("Overlay", [](Engine::World& w, Engine::Scene&) { w.CreateObject("Hud"); });

  // Without Init nothing is cleared.
  BackManager::RegisterBack(Note("before init"));
  W().LoadScene("Menu");
  EXPECT_TRUE(BackManager::PerformBack());
  EXPECT_EQ(journal, Journal{"before init"});

  BackManager::Init(Note("fallback"));
  BackManager::RegisterBack(Note("kept"));
  W().LoadScene("Overlay", Engine::LoadSceneMode::Additive);
  BackManager::PerformBack();
  EXPECT_EQ(journal.back(), "kept");

  BackManager::RegisterBack(Note("cleared"));
  W().LoadScene("Menu");
  BackManager::PerformBack();
  EXPECT_EQ(journal.back(), "fallback");

  // Unless the flag says otherwise.
  BackManager::RemoveAllOnSceneLoad.Set(false);
  BackManager::RegisterBack(Note("kept on single"));
  W().LoadScene("Menu");
  BackManager::PerformBack();
  EXPECT_EQ(journal.back(), "kept on single");
}

TEST_F(BackManagerTest, TheManagerSurvivesSceneLoadsAndADuplicateDoesNotAnswerTheKey) {
  W().RegisterScene("Menu", [](Engine::World& w, Engine::Scene&) {
    w.CreateObject("Back")->AddComponent<BackManager>();  // placed in a scene loaded later
  });
  BackManager* first = BackManager::Instance();
  BackManager::RegisterBack(Note("close"));
  BackManager::RegisterBack(Note("close"));
  W().LoadScene("Menu");
  EXPECT_EQ(BackManager::Instance(), first);
  PressBack();  // the duplicate is still there this frame, on its way out
  EXPECT_EQ(journal.size(), 1u);
}

// A panel its own button also closes: the press that reaches an entry of a panel
// closed otherwise (or of an owner that is gone) goes on to the entry below.
TEST_F(BackManagerTest, AToggleEntryClosedByItsButtonPassesTheNextPressOn) {
  struct Case {
    const char* name;
    bool closeByButton;
    bool dropOwner;
    Journal afterOnePress;
  };
  const Case cases[] = {
      {"open: the press closes the panel", false, false, {"close panel"}},
      {"closed by its button: the press reaches the menu", true, false, {"close menu"}},
      {"owner gone: the press reaches the menu", false, true, {"close menu"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    BackManager::RemoveAll();
    BackManager::RegisterBack(Note("close menu"));
    auto entry = std::make_unique<Qor::ToggleBackEntry>();
    entry->Opened(Note("close panel"));
    EXPECT_TRUE(entry->Pending());
    if (c.closeByButton) entry->Closed();
    if (c.dropOwner) entry.reset();
    PressBack();
    EXPECT_EQ(journal, c.afterOnePress);
    if (entry) {
      EXPECT_FALSE(entry->Pending());
    }
  }
  // reopened after a close by the button: the new entry closes it, the stale one passes on
  journal.clear();
  BackManager::RemoveAll();
  Qor::ToggleBackEntry entry;
  entry.Opened(Note("close first"));
  entry.Closed();
  entry.Opened(Note("close second"));
  PressBack();
  PressBack();
  EXPECT_EQ(journal, Journal{"close second"});
}

}  // namespace
