// The main menu's profile entry as a finger reaches it: the button opens the
// panel and the same button, pressed again, closes it (the panel's captions lie
// beside the button, not over it).
#include "content/menu_fixture.h"

namespace {

class ProfilePanelTest : public Testing::MenuFixture {};

TEST_F(ProfilePanelTest, TheProfileButtonOpensThePanelAndClosesItAgain) {
  BootToMenu();
  if (HasFatalFailure()) return;
  Engine::SceneObject* panel = W().FindObject("Menu Canvas/Profile");
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->ActiveSelf());
  Tap("Menu Canvas/Profile Button");
  EXPECT_TRUE(panel->ActiveSelf());
  Tap("Menu Canvas/Profile Button");
  EXPECT_FALSE(panel->ActiveSelf());
}

}  // namespace
