/*
 * Drives canvas groups, buttons, toggles, sliders and input fields through setters, taps and
 * pointer events, then checks both the state they end in and what they notified. Listeners write
 * into a counter, a list or a journal, so missing, extra and misplaced notifications all show.
 * Taps use screen coordinates, and (960, 540) is the centre, where MakeRect puts a widget at
 * offset {0, 0}. The table tests that build widgets destroy them at the end of each row, so no
 * state reaches the next.
 */
#include "platform/ui/animation_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"

#include <gmock/gmock.h>

#include <functional>

namespace {

using Engine::Color;
using Engine::SceneObject;
using ::testing::ElementsAre;
using namespace Engine::UI;

class UiWidgets : public Testing::UiFixture {};

// Root (group A) / Panel (group B) / Button
TEST_F(UiWidgets, InteractabilityIsTheButtonsFlagAndEveryCountingCanvasGroupAbove) {
  struct Case {
    const char* name;
    // The expected answer is buttonFlag and innerInteractable, and also the outer group's flag
    // unless that group is disabled or the inner one ignores its parents. Ignoring the parents
    // cuts off what is above the inner group, never the group itself.
    bool outerInteractable, outerEnabled, innerInteractable, innerIgnoresParents, buttonFlag;
    bool expected;
  };
  const Case cases[] = {
      {"everything interactable", true, true, true, false, true, true},
      {"the button's own flag off", true, true, true, false, false, false},
      {"an outer group off reaches down", false, true, true, false, true, false},
      {"a disabled group has no effect", false, false, true, false, true, true},
      {"an inner group ignoring its parents shields from the outer", false, true, true, true, true, true},
      {"a group ignoring its parents still counts itself", true, true, false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* canvas = MakeCanvas("Canvas");
    auto* outer = canvas->AddComponent<CanvasGroup>();
    SceneObject* panel = MakeFullRect("Panel", canvas);
    auto* inner = panel->AddComponent<CanvasGroup>();
    SceneObject* o = MakeRect("Button", panel, {0, 0}, {100, 40});
    o->AddComponent<Image>();
    auto* button = o->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    // The flags are set after the button exists, so its state has to follow later changes in the
    // groups above it and not only what it found when it was added.
    outer->SetInteractable(c.outerInteractable);
    outer->SetEnabled(c.outerEnabled);
    inner->SetInteractable(c.innerInteractable);
    inner->SetIgnoreParentGroups(c.innerIgnoresParents);
    button->SetInteractable(c.buttonFlag);

    // The query, the shown state and the effect of a click must all give the same answer.
    EXPECT_EQ(button->IsInteractable(), c.expected);
    EXPECT_EQ(button->State() == SelectionState::Disabled, !c.expected);
    button->Click();
    EXPECT_EQ(clicks, c.expected ? 1 : 0);
    W().DestroyImmediate(canvas);
  }
}

TEST_F(UiWidgets, AlphaMultipliesDownTheGroupsUntilOneIgnoresItsParents) {
  SceneObject* canvas = MakeCanvas("Canvas");
  canvas->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  SceneObject* panel = MakeFullRect("Panel", canvas);
  auto* inner = panel->AddComponent<CanvasGroup>();
  inner->SetAlpha(0.5f);
  SceneObject* icon = MakeRect("Icon", panel, {0, 0}, {10, 10});
  // The icon has no group of its own and takes the product of those above it: 0.5 x 0.5 = 0.25.
  // Once the inner group ignores its parents, only its own 0.5 is left.
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*icon), 0.25f);
  inner->SetIgnoreParentGroups(true);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*icon), 0.5f);
  // Alpha is clamped to 1 when it is written.
  inner->SetAlpha(3);
  EXPECT_FLOAT_EQ(inner->Alpha(), 1.0f);
}

TEST_F(UiWidgets, TheAlignmentGridSplitsIntoBandAndPlacementAndBack) {
  struct Case {
    TextAlignment alignment;
    VerticalBand band;
    HorizontalPlacement placement;
    const char* name;
  };
  const Case cases[] = {
      {TextAlignment::TopLeft, VerticalBand::Top, HorizontalPlacement::Left, "TopLeft"},
      {TextAlignment::MiddleRight, VerticalBand::Middle, HorizontalPlacement::Right, "MiddleRight"},
      {TextAlignment::MiddleJustified, VerticalBand::Middle, HorizontalPlacement::Justified,
       "MiddleJustified"},
      {TextAlignment::BottomFlush, VerticalBand::Bottom, HorizontalPlacement::Flush, "BottomFlush"},
      {TextAlignment::BottomCenter, VerticalBand::Bottom, HorizontalPlacement::Center, "BottomCenter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BandOf(c.alignment), c.band);
    EXPECT_EQ(PlacementOf(c.alignment), c.placement);
    // Checked in both directions, so MakeAlignment has to undo exactly what BandOf and PlacementOf
    // take apart.
    EXPECT_EQ(MakeAlignment(c.band, c.placement), c.alignment);
    EXPECT_STREQ(TextAlignmentName(c.alignment), c.name);
  }
}

TEST_F(UiWidgets, AButtonThatBecomesNonInteractableGivesUpTheSelection) {
  SceneObject* canvas = MakeCanvas("Canvas");
  SceneObject* o = MakeRect("Double", canvas, {0, 0}, {100, 40});
  o->AddComponent<Image>();
  auto* button = o->AddComponent<Button>();
  Ui().Tap({960, 540});
  EXPECT_EQ(Ui().Selected(), o);
  EXPECT_EQ(button->State(), SelectionState::Selected);
  // The UI system holds the selection, not the button, so switching the button off has to clear it
  // there too.
  button->SetInteractable(false);
  EXPECT_EQ(Ui().Selected(), nullptr);
  EXPECT_EQ(button->State(), SelectionState::Disabled);
}

TEST_F(UiWidgets, PressTransitionsTintSwapOrTriggerAndNoneLeavesTheGraphicAlone) {
  SceneObject* canvas = MakeCanvas("Canvas");
  SceneObject* o = MakeRect("Button", canvas, {0, 0}, {100, 40});
  auto* image = o->AddComponent<Image>();
  image->SetSprite("btn");
  image->SetColor({1, 0, 0, 1});
  auto* animation = o->AddComponent<AnimationController>();
  auto* button = o->AddComponent<Button>();
  button->spriteState.pressedSprite = "btn-down";
  const PointerEventData at{{960, 540}, o, 0};

  // colour tint: the tint changes, the colour the game set does not
  button->OnPointer(PointerEventType::Down, at);
  EXPECT_EQ(image->Tint(), button->colors.pressedColor);
  EXPECT_EQ(image->GetColor(), Color(1, 0, 0, 1));
  // After the release the button is Selected, not back to normal; the trigger history further down
  // depends on that.
  button->OnPointer(PointerEventType::Up, at);

  // sprite swap
  button->SetTransition(Transition::SpriteSwap);
  // Changing the transition takes back what the old one did: the button is still selected, yet its
  // tint returns to white.
  EXPECT_EQ(image->Tint(), Color::White());
  button->OnPointer(PointerEventType::Down, at);
  EXPECT_EQ(image->ActiveSprite(), "btn-down");
  button->OnPointer(PointerEventType::Up, at);
  EXPECT_EQ(image->ActiveSprite(), "btn");

  // animation triggers, by state name
  button->SetTransition(Transition::Animation);
  button->OnPointer(PointerEventType::Down, at);
  button->OnPointer(PointerEventType::Up, at);
  // The first "Selected" comes from SetTransition, which plays the current state at once. Down
  // then adds "Pressed", and Up returns to "Selected".
  EXPECT_THAT(animation->History(), ElementsAre("Selected", "Pressed", "Selected"));

  // none: pressing changes nothing visible
  button->SetTransition(Transition::None);
  button->OnPointer(PointerEventType::Down, at);
  EXPECT_EQ(image->Tint(), Color::White());
  EXPECT_EQ(image->ActiveSprite(), "btn");
  EXPECT_EQ(animation->History().size(), 3u);
}

TEST_F(UiWidgets, ATapFlipsAToggleAndOnlyNotifyingWritesRaiseValueChanged) {
  SceneObject* canvas = MakeCanvas("Canvas");
  SceneObject* o = MakeRect("Shadows", canvas, {0, 0}, {100, 40});
  o->AddComponent<Image>();
  auto* toggle = o->AddComponent<Toggle>();
  std::vector<bool> changes;
  toggle->onValueChanged.AddListener([&](bool v) { changes.push_back(v); });
  Ui().Tap({960, 540});
  toggle->SetIsOn(false);  // already off: no change
  toggle->SetIsOnWithoutNotify(true);
  toggle->SetIsOn(false);
  // The toggle starts on, so the tap turns it off and gives the first false. The silent write
  // turns it on again unseen, and the last SetIsOn(false) is then a real change and gives the
  // second.
  EXPECT_THAT(changes, ElementsAre(false, false));
  toggle->SetInteractable(false);
  Ui().Tap({960, 540});
  // The toggle was off before this tap, so still being off means the tap was ignored.
  EXPECT_FALSE(toggle->IsOn());
}

// Each row starts from a fresh slider (0..1, value 0), applies its steps and
// checks the value and every notification.
TEST_F(UiWidgets, SliderWritesClampRoundAndNotifyOnlyOnARealChange) {
  struct Case {
    const char* name;
    std::function<void(Slider&)> steps;
    float value;
    // The values passed to onValueChanged, in order. An empty list means that no listener was
    // called.
    std::vector<float> notified;
  };
  const std::vector<Case> cases = {
      {"a value above the maximum is clamped", [](Slider& s) { s.SetValue(3); }, 1, {1}},
      {"writing the current value tells nobody", [](Slider& s) { s.SetValue(0); }, 0, {}},
      {"without notify the value still changes", [](Slider& s) { s.SetValueWithoutNotify(0.5f); }, 0.5f, {}},
      {"whole numbers round halves to even",
       [](Slider& s) {
         // The maximum has to go up first, or 2.5 would be clamped to 1. Both writes then fall
         // halfway between whole numbers: 2.5 goes to the even 2 and 3.5 to the even 4, where
         // rounding halves up would give 3 and 4.
         s.SetMaxValue(10);
         s.SetWholeNumbers(true);
         s.SetValue(2.5f);
         s.SetValue(3.5f);
       },
       4,
       {2, 4}},
      {"a new minimum above the value pulls it up and notifies",
       [](Slider& s) { s.SetMinValue(0.25f); },
       0.25f,
       {0.25f}},
      {"a new maximum below the value pulls it down and notifies",
       [](Slider& s) {
         // Written silently, so that the only notification listed is the pull down to 0.75.
         s.SetValueWithoutNotify(1);
         s.SetMaxValue(0.75f);
       },
       0.75f,
       {0.75f}},
      {"turning whole numbers on rounds the value and notifies",
       [](Slider& s) {
         // Without the higher maximum 1.6 would be clamped to 1 and there would be nothing to
         // round.
         s.SetMaxValue(5);
         s.SetValueWithoutNotify(1.6f);
         s.SetWholeNumbers(true);
       },
       2,
       {2}},
      {"limits set whole numbers first, then min, then max (a slider limit)",
       [](Slider& s) {
         // Turning whole numbers on rounds 0.4 to 0, the first notification. The minimum of 1 then
         // lifts the value to 1, the second. The maximum is still 1 at that point, so raising it
         // to 3 changes nothing.
         s.SetValueWithoutNotify(0.4f);
         s.SetWholeNumbers(true);
         s.SetMinValue(1);
         s.SetMaxValue(3);
       },
       1,
       {0, 1}},
      {"min above max: every value ends at the minimum first",
       [](Slider& s) {
         s.SetMaxValue(-1);  // value 0 > max: clamped to -1
         s.SetMinValue(2);   // -1 < min: 2
         // With the minimum above the maximum the minimum wins, so -5 becomes 2. The value is 2
         // already, and no third notification follows.
         s.SetValue(-5);
       },
       2,
       {-1, 2}},
      {"a NaN write is ignored",
       [](Slider& s) { s.SetValue(std::numeric_limits<float>::quiet_NaN()); },
       0,
       {}},
      {"the normalized value writes through the same rule",
       [](Slider& s) {
         s.SetMaxValue(10);
         // A quarter of the range 0..10 is 2.5.
         s.SetNormalizedValue(0.25f);
         s.SetNormalizedValue(2);  // clamped to 1
       },
       10,
       {2.5f, 10}},
  };
  SceneObject* canvas = MakeCanvas("Canvas");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* o = MakeRect("Slider", canvas, {0, 0}, {200, 20});
    auto* slider = o->AddComponent<Slider>();
    std::vector<float> notified;
    slider->onValueChanged.AddListener([&](float v) { notified.push_back(v); });
    c.steps(*slider);
    EXPECT_FLOAT_EQ(slider->Value(), c.value);
    // The floats can be compared exactly, because each expected value has an exact binary form.
    EXPECT_EQ(notified, c.notified);
    W().DestroyImmediate(o);
  }
}

TEST_F(UiWidgets, SliderNormalizedValueIsZeroWhenMinAndMaxAgreeAndATapSetsItFromThePosition) {
  SceneObject* canvas = MakeCanvas("Canvas");
  SceneObject* o = MakeRect("Bar", canvas, {0, 0}, {200, 20});  // x from 860 to 1060
  o->AddComponent<Image>();
  auto* slider = o->AddComponent<Slider>();
  // Minimum and maximum are now both 0, so the plain formula would divide 0 by 0.
  slider->SetMaxValue(0);
  EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.0f);
  slider->SetMaxValue(4);
  Ui().Tap({910, 540});  // a quarter of the way along
  // (910 - 860) / 200 = 0.25, and 0.25 x 4 = 1. From right to left the same point is three
  // quarters of the way along, which gives the 3 below.
  EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
  slider->SetDirection(SliderDirection::RightToLeft);
  Ui().Tap({910, 540});
  EXPECT_FLOAT_EQ(slider->Value(), 3.0f);
}

// A field with its text label and placeholder. Its three notifications go into one journal, each
// with its kind in front, so a test can check the order between kinds as well as within one.
class UiInputField : public Testing::UiFixture {
 protected:
  void SetUp() override {
    SceneObject* canvas = MakeCanvas("Canvas");
    SceneObject* o = MakeRect("Name", canvas, {0, 0}, {300, 60});
    o->AddComponent<Image>();
    label = MakeFullRect("Text", o)->AddComponent<Label>();
    label->SetRaycastTarget(false);
    placeholder = MakeFullRect("Placeholder", o)->AddComponent<Label>();
    field = o->AddComponent<InputField>();
    field->SetTextComponent(label);
    field->SetPlaceholder(placeholder);
    field->onValueChanged.AddListener([this](const std::string& t) { journal.push_back("changed:" + t); });
    field->onEndEdit.AddListener([this](const std::string& t) { journal.push_back("end:" + t); });
    field->onSubmit.AddListener([this](const std::string& t) { journal.push_back("submit:" + t); });
  }
  Label* label = nullptr;
  Label* placeholder = nullptr;
  InputField* field = nullptr;
  std::vector<std::string> journal;
};

TEST_F(UiInputField, TypingRaisesValueChangedPerCharacterAndTheLabelDrawsTheText) {
  EXPECT_TRUE(placeholder->Enabled());
  // Type gives the field the focus by itself, so no tap or Focus call is needed before it.
  field->Type("ab");
  EXPECT_TRUE(field->IsFocused());
  EXPECT_EQ(label->Text(), "ab");
  EXPECT_FALSE(placeholder->Enabled());
  field->SetCaretPosition(1);
  // The caret stands between a and b, so X gives "aXb" and moves the caret to 2. Backspace takes
  // the character before the caret, which is the X, and leaves the caret at 1.
  field->Type("X");
  field->Backspace();
  EXPECT_THAT(journal, ElementsAre("changed:a", "changed:ab", "changed:aXb", "changed:ab"));
  EXPECT_EQ(field->CaretPosition(), 1);
}

TEST_F(UiInputField, ALineBreakSubmitsASingleLineFieldAndLosingTheSelectionEndsTheEdit) {
  // The break is not stored: it submits, then ends the edit. The rest of the string comes after
  // the end and must not start a new one.
  field->Type("hi\nignored");
  EXPECT_THAT(journal, ElementsAre("changed:h", "changed:hi", "submit:hi", "end:hi"));
  EXPECT_FALSE(field->IsFocused());
  journal.clear();

  field->SetLineType(LineType::MultiLineNewline);
  // Now the break is an ordinary character, added after the "hi" left from the first edit. As
  // nothing submits, only the lost selection ends the edit.
  field->Type("\nyo");
  Ui().SetSelected(nullptr);  // a tap elsewhere
  EXPECT_THAT(journal, ElementsAre("changed:hi\n", "changed:hi\ny", "changed:hi\nyo", "end:hi\nyo"));
}

TEST_F(UiInputField, TheCaretAndTheLimitCountCodePointsAndCodeWritesNotifyOnlyWhenAsked) {
  field->SetCharacterLimit(3);
  // Counted in bytes, the limit of 3 would be reached within the second letter.
  field->Type("سلام");  // four letters, two bytes each: the fourth is refused
  EXPECT_EQ(field->Text(), "سلا");
  EXPECT_EQ(field->CaretPosition(), 3);
  journal.clear();
  field->SetTextWithoutNotify("a\nb");  // a single-line field drops the break
  EXPECT_EQ(field->Text(), "ab");
  EXPECT_EQ(field->CaretPosition(), 2);
  // The field already holds "ab", so this write is silent. The next one is cut to the limit of 3
  // and reports the text as stored, "abc".
  field->SetText("ab");
  field->SetText("abcdef");
  EXPECT_THAT(journal, ElementsAre("changed:abc"));
}

TEST_F(UiInputField, ATapFocusesTheFieldUnlessItIsNotInteractable) {
  field->SetInteractable(false);
  Ui().Tap({960, 540});
  EXPECT_FALSE(field->IsFocused());
  // The same tap now works, which shows that the first one hit the field and was refused.
  field->SetInteractable(true);
  Ui().Tap({960, 540});
  EXPECT_TRUE(field->IsFocused());
  EXPECT_EQ(Ui().Selected(), field->GetSceneObject());
}

TEST_F(UiInputField, SelectAllOnFocusLetsTheFirstKeystrokeReplaceTheText) {
  field->SetSelectAllOnFocus(true);
  field->SetTextWithoutNotify("#FF0000");
  // Only the first keystroke replaces: F takes the place of the whole text, 8 is added after it,
  // and the line break submits and ends the edit.
  field->Type("F8\n");  // focuses with everything selected: the F replaces it
  EXPECT_EQ(field->Text(), "F8");
  field->Type("x");    // a new edit selects again
  field->Backspace();  // with no selection left, a backspace takes one character
  // The edit is still open and the text empty after the backspace, so these letters are simply
  // added.
  field->Type("ab");
  field->SetCaretPosition(0);  // moving the caret drops a selection...
  field->EndEdit();
  // Focusing selects everything again; without the caret move that follows, Z would replace "ab"
  // instead of landing inside it.
  field->Focus();
  field->SetCaretPosition(1);  // ...so typing inserts
  field->Type("Z");
  field->EndEdit();
  EXPECT_THAT(journal, ElementsAre("changed:F", "changed:F8", "submit:F8", "end:F8", "changed:x", "changed:",
                                   "changed:a", "changed:ab", "end:ab", "changed:aZb", "end:aZb"));
  field->Focus();
  field->Backspace();  // a selection goes whole
  EXPECT_EQ(field->Text(), "");
}

}  // namespace
