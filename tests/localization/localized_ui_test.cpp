#include "localization/events.h"
#include "localization/language_selector.h"
#include "localization/to.h"
#include "localization/ui_localized_image.h"

#include "common/log_expect.h"
#include "localization_fixture.h"
#include "platform/engine/event_stream.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using Engine::UI::Label;
using Marlo::GameSettings;
using Testing::CodePoints;

// lam alef: the isolated ligature U+FEFB; meem reh hah beh alef from the shaper's table.
constexpr const char* kLa = "\u0644\u0627";
constexpr const char* kMarhaba = "\u0645\u0631\u062D\u0628\u0627";
constexpr const char* kMarhabaShaped = "\uFE8E\uFE92\uFEA3\uFEAE\uFEE3";

class LocalizedUiTest : public Testing::LocalizationFixture {
 protected:
  void SetUp() override {
    UseTable({{"no", {"No", kLa}}, {"hello", {"Hello", kMarhaba}}});
    English();
  }
  void TearDown() override {
    // Every selector removes itself when destroyed; nothing may be left behind.
    for (Engine::SceneObject* root : W().RootObjects())
      W().DestroyImmediate(root);
    EXPECT_EQ(GameSettings::OnLanguageChange->TargetCount(), 0u);
    LocalizationFixture::TearDown();
  }

  // A label with its selector, created together once both are set up.
  LanguageSelector* MakeSelector(const char* name, const char* key, bool dontFixArabic = false,
                                 Engine::SceneObject* parent = nullptr) {
    Engine::World::LifecycleBatch batch(W());
    Engine::SceneObject* o = Make(name, parent);
    o->AddComponent<Label>()->SetText("as built");
    auto* selector = o->AddComponent<LanguageSelector>();
    selector->Key = key;
    selector->DontFixArabic = dontFixArabic;
    return selector;
  }
  static std::string TextOf(const LanguageSelector* s) { return s->GetComponent<Label>()->Text(); }
};

TEST_F(LocalizedUiTest, LabelsTakeTheirTextWhenCreatedAndFollowEveryLanguageWrite) {
  LanguageSelector* no = MakeSelector("No", "no");
  LanguageSelector* hello = MakeSelector("Hello", "hello");
  EXPECT_EQ(TextOf(no), "No");
  EXPECT_EQ(TextOf(hello), "Hello");

  Arabic();  // no frame in between: the write itself relabels
  EXPECT_EQ(CodePoints(TextOf(no)), "U+FEFB");
  EXPECT_EQ(CodePoints(TextOf(hello)), CodePoints(kMarhabaShaped));

  English();
  EXPECT_EQ(TextOf(no), "No");
  EXPECT_EQ(TextOf(hello), "Hello");
  EXPECT_TRUE(log.Lines().empty()) << Testing::Dump(log);
}

TEST_F(LocalizedUiTest, AnUnknownKeyKeepsThePreviousTextAndLogsOncePerUpdate) {
  LanguageSelector* s = MakeSelector("Lost", "NoSuchKey");
  EXPECT_EQ(TextOf(s), "as built");
  ASSERT_EQ(log.Count("Missing translation key NoSuchKey"), 1);
  EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Error);
  EXPECT_EQ(log.Lines()[0].context, "Lost");  // the component's object names the line

  Arabic();
  Arabic();
  EXPECT_EQ(TextOf(s), "as built");
  EXPECT_EQ(log.Count("Missing translation key NoSuchKey"), 3);
}

TEST_F(LocalizedUiTest, DontFixArabicShowsTheStoredTextUnshaped) {
  LanguageSelector* raw = MakeSelector("Raw", "hello", true);
  LanguageSelector* lost = MakeSelector("RawLost", "NoSuchKey", true);
  Arabic();
  EXPECT_EQ(CodePoints(TextOf(raw)), CodePoints(kMarhaba));
  EXPECT_EQ(TextOf(lost), "NULL:NoSuchKey");  // raw lookups show the missing key, as they answer
  EXPECT_FALSE(log.Contains("Missing translation key"));
}

TEST_F(LocalizedUiTest, ADestroyedLabelLeavesTheLanguageEventAndIsNeverCalled) {
  const size_t before = GameSettings::OnLanguageChange->TargetCount();
  LanguageSelector* kept = MakeSelector("Kept", "no");
  LanguageSelector* gone = MakeSelector("Gone", "no");
  EXPECT_EQ(GameSettings::OnLanguageChange->TargetCount(), before + 2);

  W().Destroy(gone->GetSceneObject());
  Step();  // frame 1: destroyed at its end
  EXPECT_EQ(GameSettings::OnLanguageChange->TargetCount(), before + 1);
  Arabic();  // would touch freed memory if the binding had stayed (the sanitizer build catches it)
  EXPECT_EQ(CodePoints(TextOf(kept)), "U+FEFB");

  // A label removed from under its selector: the selector stays, and skips it.
  W().DestroyImmediate(kept->GetComponent<Label>());
  English();
  EXPECT_TRUE(log.Lines().empty()) << Testing::Dump(log);
}

// The event calls the targets it had when the write began; one of them may
// destroy a later label at once (a list rebuilding its cards). That label used
// to be called after it was freed.
TEST_F(LocalizedUiTest, ALabelDestroyedByAnEarlierListenerOfTheSameWriteIsNotCalled) {
  LanguageSelector* victim = nullptr;
  Qor::VoidCallback::Target rebuild([&] {
    if (victim) W().DestroyImmediate(victim->GetSceneObject());
    victim = nullptr;
  });
  *GameSettings::OnLanguageChange += rebuild;
  victim = MakeSelector("Card", "no");
  LanguageSelector* after = MakeSelector("After", "no");
  Arabic();
  EXPECT_EQ(CodePoints(TextOf(after)), "U+FEFB");
  EXPECT_EQ(GameSettings::OnLanguageChange->TargetCount(), 2u);  // the rebuild and "After"
  *GameSettings::OnLanguageChange -= rebuild;
}

TEST_F(LocalizedUiTest, ASelectorOnAnObjectNeverActivatedNeverSubscribes) {
  Engine::SceneObject* hidden = Make("Hidden");
  hidden->SetActive(false);
  LanguageSelector* s = MakeSelector("Inside", "no", false, hidden);
  EXPECT_EQ(GameSettings::OnLanguageChange->TargetCount(), 0u);
  EXPECT_EQ(TextOf(s), "as built");
  W().DestroyImmediate(hidden);
  Arabic();

  // Activated later: it takes its text then, in the language of that moment.
  Engine::SceneObject* later = Make("Later");
  later->SetActive(false);
  LanguageSelector* t = MakeSelector("Inside", "no", false, later);
  later->SetActive(true);
  EXPECT_EQ(CodePoints(TextOf(t)), "U+FEFB");
  EXPECT_EQ(GameSettings::OnLanguageChange->TargetCount(), 1u);
}

TEST_F(LocalizedUiTest, ASelectorWithoutALabelSaysSoAndStaysOffTheEvent) {
  {
    Engine::World::LifecycleBatch batch(W());
    Make("Bare")->AddComponent<LanguageSelector>()->Key = "no";
  }
  EXPECT_TRUE(log.Contains("[LanguageSelector] No label on this object."));
  EXPECT_EQ(GameSettings::OnLanguageChange->TargetCount(), 0u);
}

TEST_F(LocalizedUiTest, RelabellingShowsOnTheTimeline) {
  std::vector<std::string> timeline;
  const int id = Engine::EventStream::AddListener([&](std::string_view kind, const nlohmann::json& fields) {
    if (kind == "label") timeline.push_back(fields["text"].get<std::string>());
  });
  MakeSelector("No", "no");
  Arabic();
  Arabic();  // the same text again is no change
  Engine::EventStream::RemoveListener(id);
  ASSERT_EQ(timeline.size(), 2u);
  EXPECT_EQ(timeline[0], "No: \"as built\" -> \"No\"");
  EXPECT_EQ(timeline[1], "No: \"No\" -> \"\uFEFB\"");
}

TEST_F(LocalizedUiTest, ALocalizedImagePicksItsPictureOnceAtStart) {
  Arabic();
  Engine::SceneObject* o = Make("Logo");
  auto* image = o->AddComponent<Engine::UI::Image>();
  image->SetSprite("scene-default");
  o->AddComponent<UILocalizedImage>()->LocalizedImages = {"logo-en", "logo-ar"};
  Step();  // frame 1: started
  EXPECT_EQ(image->Sprite(), "logo-ar");
  English();
  Step();
  EXPECT_EQ(image->Sprite(), "logo-ar");  // it does not follow the language

  // A stored language with no picture keeps the scene's picture.
  W().Store().SetInt("SelectedLanguage", 2);
  Engine::SceneObject* p = Make("Badge");
  auto* badge = p->AddComponent<Engine::UI::Image>();
  badge->SetSprite("scene-default");
  p->AddComponent<UILocalizedImage>()->LocalizedImages = {"badge-en", "badge-ar"};
  Step();
  EXPECT_EQ(badge->Sprite(), "scene-default");
  EXPECT_TRUE(log.Contains("[UILocalizedImage] No picture for language 2 (2 given)."));
}

class EventsTest : public Testing::LocalizationFixture {
 protected:
  void SetUp() override {
    host = Make("Host")->AddComponent<Events>();
    dialog = Make("Dialog");
    content = Make("DialogContentText", Make("Frame", dialog))->AddComponent<Label>();
    dialog->SetActive(false);
    host->Dialog1 = dialog;
  }
  Events* host = nullptr;
  Engine::SceneObject* dialog = nullptr;
  Label* content = nullptr;
};

TEST_F(EventsTest, TheDialogOpensWithItsTextShapedAndCloses) {
  host->OpenDialog1(std::string(kLa) + " 5");
  EXPECT_TRUE(dialog->ActiveSelf());
  EXPECT_EQ(CodePoints(content->Text()), "U+0035 U+0020 U+FEFB");  // harakat kept, digits as written

  host->ChangeToCustomText();
  // meem reh hah beh alef, space, beh kaf meem: the second word stands at the left
  EXPECT_EQ(CodePoints(content->Text()), CodePoints("\uFEE2\uFEDC\uFE91 " + std::string(kMarhabaShaped)));

  host->CloseDialog1();
  EXPECT_FALSE(dialog->ActiveSelf());
  EXPECT_TRUE(log.Lines().empty()) << Testing::Dump(log);
}

TEST_F(EventsTest, AMissingDialogOrTextIsReportedNotFollowed) {
  W().DestroyImmediate(content->GetSceneObject());
  host->OpenDialog1("x");
  EXPECT_TRUE(dialog->ActiveSelf());
  EXPECT_TRUE(log.Contains("[Events] No label named DialogContentText in Dialog."));

  W().DestroyImmediate(dialog);  // the handle reads as empty now
  log.Clear();
  host->OpenDialog1("x");
  host->CloseDialog1();
  host->ChangeToCustomText();
  EXPECT_EQ(log.Count("[Events] Dialog1 is not set."), 3);
}

TEST_F(LocalizedUiTest, ToFixesFromTheOriginalWithoutHarakatAndWithArabicIndicDigits) {
  auto* to = Make("Sign")->AddComponent<To>();
  to->Org = "\u062D\u0633\u0646\u064B\u0627 25";  // hah seen noon tanween-fath alef, 25
  to->Fix();
  // The mark is gone; the number keeps its written order in Arabic-Indic digits.
  const std::string expected = "\u0662\u0665 \uFE8E\uFEE8\uFEB4\uFEA3";
  EXPECT_EQ(CodePoints(to->Fixed), CodePoints(expected));
  to->Fix();  // from Org again, not from the already shaped copy
  EXPECT_EQ(CodePoints(to->Fixed), CodePoints(expected));
}

}  // namespace
