// The on-screen back button and the two click guards.
#include "app/back_button.h"
#include "app/back_manager.h"
#include "app/prevent_double_click.h"

#include "common/world_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"

#include <gtest/gtest.h>

namespace {

using Engine::UI::Button;

// Clicks buttons in a small test world and checks what the attached component makes of it: one
// back request, a lock on the button and its companions, or a refusal to work when there is no
// button. The two guards hook the click when they start, so their tests step one frame between
// adding the guard and clicking. Step counts frames of 1/30 s, which is how the tests measure the
// lock times.
class ClickGuardsTest : public Testing::WorldFixture {
 protected:
  Button* MakeButton(const char* name) { return Make(name)->AddComponent<Button>(); }
};

TEST_F(ClickGuardsTest, ABackButtonClickIsOneBackRequest) {
  int closed = 0;
  Qor::BackManager::RegisterBack([&] { ++closed; });
  Button* back = MakeButton("Back");
  back->GetSceneObject()->AddComponent<Qor::BackButton>();
  // No frame is stepped before this click, so the back component has to hook the button while it
  // is being added.
  back->Click();
  EXPECT_EQ(closed, 1);
}

TEST_F(ClickGuardsTest, ABackButtonWithoutAButtonSaysSo) {
  Make("Label")->AddComponent<Qor::BackButton>();
  EXPECT_TRUE(log.Contains("[BackButton]: No button attached to this game object."));
}

TEST_F(ClickGuardsTest, AGuardedButtonDisablesItselfAndItsCompanions) {
  for (bool autoReEnable : {true, false}) {
    SCOPED_TRACE(autoReEnable ? "re-enabled after a second" : "disabled for good");
    Button* play = MakeButton("Play");
    Button* shop = MakeButton("Shop");
    auto* guard = play->GetSceneObject()->AddComponent<PreventDoubleClick>();
    guard->otherButtons = {shop};
    // Both fields are set before the first Step, so the guard already has them when it starts.
    guard->AutoReEnable = autoReEnable;
    Step();  // the guard starts and hooks the click
    play->Click();
    EXPECT_FALSE(play->Interactable());
    EXPECT_FALSE(shop->Interactable());
    Step(29);  // frame 29 after the click: 0.967 s
    EXPECT_FALSE(play->Interactable());
    Step(1);  // 1 s
    EXPECT_EQ(play->Interactable(), autoReEnable);
    EXPECT_EQ(shop->Interactable(), autoReEnable);
    // Two more seconds show that the state is final: a re-enabled button is not locked again, and
    // one disabled for good does not come back late.
    Step(60);
    EXPECT_EQ(play->Interactable(), autoReEnable);
  }
}

TEST_F(ClickGuardsTest, AGuardWithoutAButtonDisablesItself) {
  auto* guard = Make("Panel")->AddComponent<PreventDoubleClick>();
  auto* validate = Make("Form")->AddComponent<PreventDoubleClickValidate>();
  Step();
  EXPECT_FALSE(guard->Enabled());
  EXPECT_FALSE(validate->Enabled());
  // A missing button is silent here, unlike the back button, which logs it; switching itself off
  // is the guard's only sign.
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ClickGuardsTest, AValidatedButtonLocksOnlyWithFourCharactersInItsField) {
  struct Case {
    const char* name;
    const char* text;
    bool resetButton;
    bool lockedAtOnce;
    bool lockedAfterHalfASecond;
  } cases[] = {
      {"three characters: nothing", "abc", true, false, false},
      {"three Arabic letters are six bytes but three characters", "\u0633\u0627\u0645", false, false, false},
      {"four characters with reset", "abcd", true, true, false},
      {"four characters without reset", "abcd", false, true, true},
      {"four Arabic letters", "\u0633\u0627\u0645\u064A", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Button* submit = MakeButton("Submit");
    auto* field = Make("Name")->AddComponent<Engine::UI::InputField>();
    field->SetText(c.text);
    auto* guard = submit->GetSceneObject()->AddComponent<PreventDoubleClickValidate>();
    guard->inptValidate = field;
    guard->resetButton = c.resetButton;
    Step();
    submit->Click();
    EXPECT_EQ(!submit->Interactable(), c.lockedAtOnce);
    Step(15);  // 0.5 s
    // Fifteen frames of 1/30 s make 0.5 s. By then a row with resetButton is clickable again,
    // while "abcd" without it is still locked.
    EXPECT_EQ(!submit->Interactable(), c.lockedAfterHalfASecond);
  }
}

}  // namespace
