/*
 * Exercises Press, which takes the path of an object, finds the control that answers for it and
 * either clicks it or reports why a tap could not reach it. The fixture builds one small menu
 * whose button notes its clicks in a journal, and the tests then disturb that menu: switching
 * parts off, covering it, moving it or letting taps fall through. Status and wording are checked
 * together with the journal, since a refused press must leave no click behind.
 */
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/label.h"
#include "platform/ui/pointer_trigger.h"
#include "platform/ui/press.h"
#include "ui_fixture.h"

#include <gmock/gmock.h>

namespace {

using Engine::SceneObject;
using ::testing::ElementsAre;
using namespace Engine::UI;

// Menu (canvas, order 0)
//   Panel (full screen, canvas group)
//     Play (button with an image, 200 x 80 at the centre)
//       Caption (label)
class UiPress : public Testing::UiFixture {
 protected:
  void SetUp() override { Build(); }
  // Gives each table case a fresh menu. Destroying every root also removes what an earlier case
  // added, such as a fade on its own canvas, and Build then points the members at the new objects.
  void Rebuild() {
    for (SceneObject* root : W().RootObjects())
      W().DestroyImmediate(root);
    journal.clear();
    Build();
  }
  // Play sits at the centre of the 1920 x 1080 screen and covers x 860..1060, y 500..580, so a
  // press aims at (960, 540).
  void Build() {
    menu = MakeCanvas("Menu");
    panel = MakeFullRect("Panel", menu);
    group = panel->AddComponent<CanvasGroup>();
    play = MakeRect("Play", panel, {0, 0}, {200, 80});
    play->AddComponent<Image>();
    button = play->AddComponent<Button>();
    button->onClick.AddListener([this] { journal.push_back("click"); });
    MakeFullRect("Caption", play)->AddComponent<Label>()->SetText("PLAY");
  }
  // A full-screen black image on its own canvas, as the fade builds it.
  Image* MakeFade(int order, bool receiver = true) {
    // The returned image is on the child object; the canvas that holds the sorting order is on its
    // parent.
    SceneObject* fade = MakeCanvas("Fade", order, receiver);
    return MakeFullRect("Black", fade)->AddComponent<Image>();
  }

  // These point into the current menu and are replaced by every Build, so a copy taken before a
  // Rebuild would dangle.
  SceneObject* menu = nullptr;
  SceneObject* panel = nullptr;
  SceneObject* play = nullptr;
  CanvasGroup* group = nullptr;
  Button* button = nullptr;
  std::vector<std::string> journal;
};

TEST_F(UiPress, PressingAReachableControlClicksItOnceAndSaysSo) {
  PressResult r = Press(W(), "Menu/Panel/Play");
  EXPECT_EQ(r.status, PressStatus::Pressed) << r.Describe();
  EXPECT_EQ(r.Describe(), "pressed 'Menu/Panel/Play'");
  // The point is the centre of the button in screen pixels.
  EXPECT_EQ(r.point, Engine::Vec2(960, 540));
  // The caption is a child of the button: pressing it reaches the same control.
  r = Press(W(), "Menu/Panel/Play/Caption");
  EXPECT_EQ(r.control, "Menu/Panel/Play");
  EXPECT_THAT(journal, ElementsAre("click", "click"));
}

TEST_F(UiPress, EachReasonForNotPressingIsReportedAndNothingIsClicked) {
  // The arrange closures reach the menu through the fixture's members, so they act on the objects
  // that exist when they are called, after the Rebuild, and not on those present when the table
  // was made.
  struct Case {
    const char* name;
    std::function<void()> arrange;
    const char* path;
    PressStatus status;
    std::string describe;
  };
  const std::vector<Case> cases = {
      {"a path that names nothing", [] {}, "Menu/Panel/Stop", PressStatus::NotFound,
       "no object at 'Menu/Panel/Stop'"},
      {"a deactivated parent", [&] { panel->SetActive(false); }, "Menu/Panel/Play", PressStatus::Inactive,
       "'Menu/Panel/Play' is inactive ('Menu/Panel' is off)"},
      {"an object without any control above it", [] {}, "Menu/Panel", PressStatus::NoControl,
       "nothing at 'Menu/Panel' answers a press"},
      {"the button's own flag", [&] { button->SetInteractable(false); }, "Menu/Panel/Play",
       PressStatus::NotInteractable, "'Menu/Panel/Play' is not interactable: its interactable flag is off"},
      {"a canvas group above", [&] { group->SetInteractable(false); }, "Menu/Panel/Play",
       PressStatus::NotInteractable,
       "'Menu/Panel/Play' is not interactable: a canvas group is not interactable ('Menu/Panel')"},
      {"a disabled button component", [&] { button->SetEnabled(false); }, "Menu/Panel/Play",
       PressStatus::NotInteractable,
       "'Menu/Panel/Play' is not interactable: its control component is disabled"},
      {"a black fade on a higher canvas covers the screen", [&] { MakeFade(9999); }, "Menu/Panel/Play",
       PressStatus::Blocked, "'Menu/Panel/Play' is covered by 'Fade/Black' at (960, 540)"},
      {"a group that lets taps through, with nothing behind", [&] { group->SetBlocksRaycasts(false); },
       "Menu/Panel/Play", PressStatus::Unreachable,
       "'Menu/Panel/Play' cannot be tapped at (960, 540): a canvas group lets taps through ('Menu/Panel')"},
      {"a canvas without a raycast receiver",
       [&] { W().DestroyImmediate(menu->GetComponent<RaycastReceiver>()); }, "Menu/Panel/Play",
       PressStatus::Unreachable,
       "'Menu/Panel/Play' cannot be tapped at (960, 540): its canvas has no raycast receiver ('Menu')"},
      {"a popup still at zero scale",
       [&] {
         // The panel's centre coincides with the button's, so the collapsed button still reports
         // (960, 540), but its image no longer has any area there to hit.
         panel->SetLocalScale({0, 0, 0});
       },
       "Menu/Panel/Play", PressStatus::Unreachable,
       "'Menu/Panel/Play' cannot be tapped at (960, 540): no raycast target of it covers the point"},
      {"moved off the screen",
       [&] {
         // 960 + 2000 = 2960, beyond the screen's width of 1920.
         play->Rect().anchoredPosition = {2000, 0};
       },
       "Menu/Panel/Play", PressStatus::Unreachable,
       "'Menu/Panel/Play' cannot be tapped at (2960, 540): the point is off the screen"},
  };
  // Rebuild has to come before arrange, or the change would be made to a menu about to be
  // destroyed. No Step or Layout follows arrange, so the result must reflect changes made within
  // the same frame.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rebuild();
    c.arrange();
    const PressResult r = Press(W(), c.path);
    EXPECT_EQ(r.status, c.status) << PressStatusName(r.status);
    EXPECT_EQ(r.Describe(), c.describe);
    EXPECT_TRUE(journal.empty());
  }
}

TEST_F(UiPress, TheFadeStopsBlockingOnceItsImageIsDisabledOrDrawnBelow) {
  // Order 9999 draws the fade above the menu's canvas, which has order 0.
  Image* black = MakeFade(9999);
  EXPECT_EQ(Press(W(), "Menu/Panel/Play").status, PressStatus::Blocked);
  black->SetEnabled(false);  // the fade's clear state
  // The result itself converts to true when the press went through.
  EXPECT_TRUE(Press(W(), "Menu/Panel/Play"));
  black->SetEnabled(true);
  // The image is enabled again first, so that only the order of -1, below the menu's 0, can
  // explain the second success.
  black->GetSceneObject()->Parent()->GetComponent<Canvas>()->SetSortingOrder(-1);
  EXPECT_TRUE(Press(W(), "Menu/Panel/Play"));
  EXPECT_EQ(journal.size(), 2u);
}

TEST_F(UiPress, ATapThroughAPassingGroupReachesWhatLiesBehindAndThePressSaysWhat) {
  // Order -5 puts this canvas behind the menu. Since the group lets taps through, the tap passes
  // Play and lands on the dimmer.
  SceneObject* back = MakeCanvas("Back", -5);
  MakeFullRect("Dimmer", back)->AddComponent<Image>();
  group->SetBlocksRaycasts(false);
  const PressResult r = Press(W(), "Menu/Panel/Play");
  // Unreachable and not Blocked, because nothing lies over the button: the dimmer is behind it.
  // The table's case with the same group setting has nothing behind, and its reason ends without
  // naming another object.
  EXPECT_EQ(r.status, PressStatus::Unreachable);
  EXPECT_EQ(r.reason, "a canvas group lets taps through; a tap there reaches 'Back/Dimmer'");
}

TEST_F(UiPress, DownAndUpReachPointerTriggersBeforeTheClickAndAnEmptyTriggerDoesNotSwallowIt) {
  auto* trigger = play->AddComponent<PointerTrigger>();
  trigger->AddEntry(PointerEventType::Down, [this] { journal.push_back("down"); });
  trigger->AddEntry(PointerEventType::Up, [this] { journal.push_back("up"); });
  // A trigger on the caption with no click entry: the click still goes up to the button.
  play->Find("Caption")->AddComponent<PointerTrigger>();
  EXPECT_TRUE(Press(W(), "Menu/Panel/Play/Caption"));
  // The press names the caption, yet down, up and click all arrive at its parent, Play, in this
  // order; the selection ends on Play as well.
  EXPECT_THAT(journal, ElementsAre("down", "up", "click"));
  EXPECT_EQ(Ui().Selected(), play);
}

}  // namespace
