/*
 * Checks an input field whose own label is made invisible while a second label shows its text
 * shaped for Arabic. Build makes the objects, the first Step starts the component, and after that
 * Enter sets a text and steps a frame so that the copy catches up. The tests then look at what the
 * copy shows, which side both labels align to, and what the listeners do when objects are disabled
 * or destroyed.
 */
#include "localization/arabic_input_field.h"

#include "localization/events.h"
#include "localization/to.h"

#include "common/log_expect.h"
#include "localization_fixture.h"
#include "platform/text/utf8.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"

#include <gtest/gtest.h>
#include <fmt/format.h>

namespace {

using Engine::UI::InputField;
using Engine::UI::Label;
using Engine::UI::LineType;
using Engine::UI::TextAlignment;
using Qor::Common::UI::ArabicInputField;
using Testing::CodePoints;

// hah seen noon tanween-fath alef, shaped: the mark stays after its noon.
constexpr const char* kHasanan = "\u062D\u0633\u0646\u064B\u0627";
// Stored in display order from the left, so the word runs backwards here: alef, noon with its
// mark, seen, hah. Reversing the raw code points one by one would put the mark before its noon.
constexpr const char* kHasananShaped = "\uFE8E\uFEE8\u064B\uFEB4\uFEA3";

// Field
//   Text Area
//     Text            the field's label (sprite set "emoji", alignment chosen by the test)
//     (Arabic-Placeholder, made at start)
class ArabicInputFieldTest : public Testing::LocalizationFixture {
 protected:
  // The batch holds back the lifecycle callbacks until it goes out of scope, so the component
  // wakes with the label, color and line type in place. Its start waits for the first Step, which
  // is why a test can still set Placeholder after Build, and why Display is null until then.
  void Build(LineType lineType, TextAlignment alignment = TextAlignment::TopLeft) {
    Engine::World::LifecycleBatch batch(W());
    fieldObject = Make("Field");
    textArea = Make("Text Area", fieldObject);
    label = Make("Text", textArea)->AddComponent<Label>();
    label->SetSpriteSet("emoji");
    label->SetAlignment(alignment);
    label->SetColor(Engine::Color(0.2f, 0.3f, 0.4f, 1));
    field = fieldObject->AddComponent<InputField>();
    field->SetTextComponent(label);
    field->SetLineType(lineType);
    arabic = fieldObject->AddComponent<ArabicInputField>();
  }
  Label* Display() const { return arabic->Placeholder.Get(); }
  // Text set from outside a frame: the copy follows at the end of the next frame.
  void Enter(const std::string& text) {
    field->SetText(text);
    Step();
  }

  Engine::SceneObject* fieldObject = nullptr;
  Engine::SceneObject* textArea = nullptr;
  Label* label = nullptr;
  InputField* field = nullptr;
  ArabicInputField* arabic = nullptr;
};

TEST_F(ArabicInputFieldTest, AtStartTheFieldsLabelIsHiddenUnderAShapedCopy) {
  Build(LineType::MultiLineNewline);
  field->SetTextWithoutNotify(kHasanan);
  Step();  // frame 1: started, and refreshed at its end

  Label* display = Display();
  ASSERT_NE(display, nullptr);
  EXPECT_EQ(display->GetSceneObject()->Name(), "Arabic-Placeholder");
  EXPECT_EQ(display->GetSceneObject()->Parent(), textArea);
  EXPECT_EQ(display->SpriteSet(), "emoji");
  EXPECT_EQ(display->GetColor(),
            Engine::Color(0.2f, 0.3f, 0.4f, 1));  // copied before the original went clear
  EXPECT_EQ(label->GetColor(), Engine::Color(1, 1, 1, 0));
  EXPECT_TRUE(arabic->multiLine);
  EXPECT_EQ(CodePoints(display->Text()), CodePoints(kHasananShaped));
  EXPECT_EQ(label->Text(), kHasanan);  // the field keeps the raw characters
  EXPECT_TRUE(log.Lines().empty()) << Testing::Dump(log);
}

TEST_F(ArabicInputFieldTest, ADisplayCopySetInTheSceneIsUsedAsItIs) {
  Build(LineType::SingleLine);
  auto* own = Make("Own Copy", textArea)->AddComponent<Label>();
  arabic->Placeholder = own;
  const size_t children = textArea->ChildCount();
  Enter("5 \u0644\u0627");
  EXPECT_EQ(textArea->ChildCount(), children);
  // An Arabic line: the number typed first stands at the right end, in Western digits.
  EXPECT_EQ(CodePoints(own->Text()), "U+FEFB U+0020 U+0035");
}

// The ranges that turn right are U+0590 to U+06FF, U+0750 to U+077F, U+08A0 to U+08FF, U+FB50 to
// U+FDFF and U+FE70 to U+FEFF, each checked at both ends and just outside them.
TEST_F(ArabicInputFieldTest, TheFirstCharacterDecidesTheDirectionByBlock) {
  struct Case {
    char32_t first;
    bool rightToLeft;
  } cases[] = {
      {0x058F, false}, {0x0590, true}, {0x06FF, true},  {0x0700, false}, {0x0710, false},  // Syriac
      {0x074F, false}, {0x0750, true}, {0x077F, true},  {0x0780, false},                   // Thaana
      {0x089F, false}, {0x08A0, true}, {0x08FF, true},  {0x0900, false}, {0xFB4F, false},
      {0xFB50, true},  {0xFDFF, true}, {0xFE00, false}, {0xFE6F, false}, {0xFE70, true},
      {0xFEFB, true},  {0xFEFF, true}, {0xFF00, false}, {U'A', false},   {0x1E900, false},
  };
  // Center is neither answer, so even the first case has to move it.
  Build(LineType::MultiLineNewline, TextAlignment::MiddleCenter);
  Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("U+{:04X}", static_cast<uint32_t>(c.first)));
    std::string text;
    Engine::Text::AppendUtf8(c.first, text);
    Enter(text + "x");
    const TextAlignment expected = c.rightToLeft ? TextAlignment::MiddleRight : TextAlignment::MiddleLeft;
    EXPECT_EQ(Display()->Alignment(), expected);
    EXPECT_EQ(label->Alignment(), expected);
  }
}

// The vertical band stays and only the side changes: MiddleCenter becomes MiddleRight for the
// Arabic word and MiddleLeft for Hello. Justified and Flush come through both directions as they
// were.
TEST_F(ArabicInputFieldTest, TheAlignmentTableMovesLeftCenterAndRightAndLeavesTheRest) {
  struct Case {
    TextAlignment current, rightToLeft, leftToRight;
  } cases[] = {
      {TextAlignment::TopLeft, TextAlignment::TopRight, TextAlignment::TopLeft},
      {TextAlignment::TopCenter, TextAlignment::TopRight, TextAlignment::TopLeft},
      {TextAlignment::TopRight, TextAlignment::TopRight, TextAlignment::TopLeft},
      {TextAlignment::MiddleLeft, TextAlignment::MiddleRight, TextAlignment::MiddleLeft},
      {TextAlignment::MiddleCenter, TextAlignment::MiddleRight, TextAlignment::MiddleLeft},
      {TextAlignment::MiddleRight, TextAlignment::MiddleRight, TextAlignment::MiddleLeft},
      {TextAlignment::BottomLeft, TextAlignment::BottomRight, TextAlignment::BottomLeft},
      {TextAlignment::BottomCenter, TextAlignment::BottomRight, TextAlignment::BottomLeft},
      {TextAlignment::BottomRight, TextAlignment::BottomRight, TextAlignment::BottomLeft},
      {TextAlignment::TopJustified, TextAlignment::TopJustified, TextAlignment::TopJustified},
      {TextAlignment::MiddleJustified, TextAlignment::MiddleJustified, TextAlignment::MiddleJustified},
      {TextAlignment::BottomJustified, TextAlignment::BottomJustified, TextAlignment::BottomJustified},
      {TextAlignment::TopFlush, TextAlignment::TopFlush, TextAlignment::TopFlush},
      {TextAlignment::MiddleFlush, TextAlignment::MiddleFlush, TextAlignment::MiddleFlush},
      {TextAlignment::BottomFlush, TextAlignment::BottomFlush, TextAlignment::BottomFlush},
  };
  Build(LineType::MultiLineNewline);
  Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(Engine::UI::TextAlignmentName(c.current));
    for (bool rtl : {true, false}) {
      // Set again on each pass because the refresh writes its result back: after the Arabic pass
      // TopLeft has become TopRight, and the Latin pass would otherwise start from there.
      Display()->SetAlignment(c.current);
      // Flush does not move, so a refresh reading this label would answer BottomFlush and fail
      // every case but the last.
      label->SetAlignment(TextAlignment::BottomFlush);  // the copy's alignment is the one read
      Enter(rtl ? kHasanan : "Hello");
      const TextAlignment expected = rtl ? c.rightToLeft : c.leftToRight;
      EXPECT_EQ(Display()->Alignment(), expected) << (rtl ? "right-to-left" : "left-to-right");
      EXPECT_EQ(label->Alignment(), expected) << (rtl ? "right-to-left" : "left-to-right");
    }
  }
}

TEST_F(ArabicInputFieldTest, OnlyAMultiLineFieldStartingWithArabicTurnsRight) {
  struct Case {
    const char* name;
    LineType lineType;
    const char* text;
    TextAlignment expected;
  } cases[] = {
      {"single-line Arabic stays left", LineType::SingleLine, kHasanan, TextAlignment::TopLeft},
      {"multi-line Arabic turns right", LineType::MultiLineNewline, kHasanan, TextAlignment::TopRight},
      {"multi-line submit counts as multi-line", LineType::MultiLineSubmit, kHasanan,
       TextAlignment::TopRight},
      {"Latin first, Arabic after, is left", LineType::MultiLineNewline, "Car \u0633\u0644\u0627\u0645",
       TextAlignment::TopLeft},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting on the right makes the two TopLeft cases prove a move; a field that ignored
    // direction would stay at TopRight.
    Build(c.lineType, TextAlignment::TopRight);
    Enter(c.text);
    EXPECT_EQ(Display()->Alignment(), c.expected);
    W().DestroyImmediate(fieldObject);
  }
}

// An empty text has no first character and counts as left-to-right, so BottomCenter goes to
// BottomRight with the Arabic word and to BottomLeft once it is gone.
TEST_F(ArabicInputFieldTest, ClearingTheFieldTurnsBackToTheLeftOfItsBand) {
  Build(LineType::MultiLineNewline, TextAlignment::BottomCenter);
  Enter(kHasanan);
  EXPECT_EQ(Display()->Alignment(), TextAlignment::BottomRight);
  Enter("");
  EXPECT_EQ(Display()->Alignment(), TextAlignment::BottomLeft);
  EXPECT_EQ(Display()->Text(), "");
}

TEST_F(ArabicInputFieldTest, KeystrokesShowAtTheEndOfTheirFrameAndEditsEndingRefreshToo) {
  Build(LineType::MultiLineNewline);
  // Lets the refresh from the start finish, so the one routine counted below can only come from
  // the keystrokes.
  Step();
  field->Type("\u0644");
  field->Type("\u0627");             // two keystrokes, one refresh
  EXPECT_EQ(Display()->Text(), "");  // not yet: the field applies keys within the frame
  // The first keystroke schedules the refresh and the second finds it pending; one routine for
  // each would give 2 here.
  EXPECT_EQ(W().RoutineCount(), 1u);
  Step();
  EXPECT_EQ(CodePoints(Display()->Text()), "U+FEFB");

  // Written straight to the copy: the field's text does not change, so only the end of the edit
  // can bring the ligature back.
  Display()->SetText("stale");
  field->EndEdit();
  Step();
  EXPECT_EQ(CodePoints(Display()->Text()), "U+FEFB");
}

TEST_F(ArabicInputFieldTest, AnUpdateWhileInactiveIsDroppedAndTheNextEnablingRefreshes) {
  Build(LineType::MultiLineNewline);
  Enter("Hello");
  fieldObject->SetActive(false);
  // The refresh for this change is lost while the object is inactive, so the copy keeps Hello.
  // Nothing has to be remembered, because enabling shapes whatever the field holds by then.
  field->SetText(kHasanan);
  Step();
  EXPECT_EQ(Display()->Text(), "Hello");
  fieldObject->SetActive(true);
  Step();
  EXPECT_EQ(CodePoints(Display()->Text()), CodePoints(kHasananShaped));

  // Re-enabling the component alone refreshes as well.
  Display()->SetText("stale");
  arabic->SetEnabled(false);
  arabic->SetEnabled(true);
  Step();
  EXPECT_EQ(CodePoints(Display()->Text()), CodePoints(kHasananShaped));
}

TEST_F(ArabicInputFieldTest, ARemovedComponentLeavesTheFieldsEvents) {
  Build(LineType::MultiLineNewline);
  Step();
  // Counted before the destruction, so the zeros below mean unsubscribed and not never subscribed.
  EXPECT_EQ(field->onValueChanged.ListenerCount(), 1u);
  EXPECT_EQ(field->onEndEdit.ListenerCount(), 1u);
  W().DestroyImmediate(arabic);
  EXPECT_EQ(field->onValueChanged.ListenerCount(), 0u);
  EXPECT_EQ(field->onEndEdit.ListenerCount(), 0u);
  field->SetText("still typing");  // would call the freed component otherwise
  Step();
}

TEST_F(ArabicInputFieldTest, AComponentDestroyedByAnEarlierListenerOfTheSameChangeIsNotCalled) {
  Build(LineType::MultiLineNewline);
  // Destroys the component in the middle of the event, when its own listener is still to come; the
  // event must leave it out instead of calling into freed memory. Setting the pointer to null
  // keeps a later change from destroying it twice.
  field->onValueChanged.AddListener([this](const std::string&) {
    if (arabic) W().DestroyImmediate(arabic);
    arabic = nullptr;
  });
  Step();  // started: its listener comes after the one above
  field->SetText("x");
  Step();
  EXPECT_EQ(arabic, nullptr);
  EXPECT_EQ(field->onValueChanged.ListenerCount(), 1u);
}

TEST_F(ArabicInputFieldTest, AFieldWithoutALabelIsReported) {
  {
    // Batched so that NoLabel has both components before their callbacks run. Bare fails for want
    // of an InputField, NoLabel because its field was never given a text component.
    Engine::World::LifecycleBatch batch(W());
    Make("Bare")->AddComponent<ArabicInputField>();
    auto* o = Make("NoLabel");
    o->AddComponent<InputField>();
    o->AddComponent<ArabicInputField>();
  }
  Step();
  EXPECT_TRUE(log.Contains("[ArabicInputField] No input field on this object."));
  EXPECT_TRUE(log.Contains("[ArabicInputField] The input field has no text label."));
}

}  // namespace

// The translator used to force right-to-left lines and scramble tags while the
// dialogs, the scene texts and this field took the first letter's direction: one
// text came out in two orders. Now every caller shows the same.
TEST_F(ArabicInputFieldTest, EveryCallerOfTheShaperLaysOutMixedTextInTheSameOrder) {
  // In the markup case the b of the tag must not count as the first letter. If it did, the line
  // would run left-to-right and VIP would stay at the right; instead VIP moves to the left, and
  // the tags still wrap the ligature in opening and closing order.
  struct Case {
    const char* name;
    const char* text;
    const char* shown;  // keep harakat, digits as written
  } cases[] = {
      // VIP, lam-alef, 5: Latin first, and the number joins the Arabic run
      {"Latin first", "VIP \u0644\u0627 5", "VIP 5 \uFEFB"},
      {"Arabic first", "\u0644\u0627 VIP", "VIP \uFEFB"},
      {"markup", "<b>\u0644\u0627</b> VIP", "VIP <b>\uFEFB</b>"},
  };
  Build(LineType::MultiLineNewline);
  Events* events = Make("Host")->AddComponent<Events>();
  events->Dialog1 = Make("Dialog");
  Label* dialogText = Make("DialogContentText", events->Dialog1.Get())->AddComponent<Label>();
  To* to = Make("Sign")->AddComponent<To>();
  Arabic();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseTable({{"k", {"unused", c.text}}});
    EXPECT_EQ(CodePoints(Translator::Get("k")), CodePoints(c.shown));
    events->OpenDialog1(c.text);
    EXPECT_EQ(CodePoints(dialogText->Text()), CodePoints(c.shown));
    Enter(c.text);
    EXPECT_EQ(CodePoints(Display()->Text()), CodePoints(c.shown));
    to->Org = c.text;
    to->Fix();  // the same order, with Arabic-Indic digits
    std::string indic = c.shown;
    // No case has more than one 5, so replacing the first is enough; a case without one is
    // compared unchanged.
    if (size_t five = indic.find('5'); five != std::string::npos) indic.replace(five, 1, "\u0665");
    EXPECT_EQ(CodePoints(to->Fixed), CodePoints(indic));
  }
}
