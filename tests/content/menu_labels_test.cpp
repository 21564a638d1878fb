/*
 * Builds the menu labels on a bare canvas and switches the language from English to Arabic,
 * checking that each label's text follows its translation key and that destroying the labels
 * empties the language event.
 */
#include "content/menu_labels.h"

#include "common/log_expect.h"
#include "common/world_fixture.h"
#include "localization/language_selector.h"
#include "localization/translator.h"
#include "platform/ui/canvas.h"
#include "platform/ui/label.h"
#include "settings/game_settings.h"

#include <gtest/gtest.h>

namespace {

using Marlo::GameSettings;

class MenuLabelsTest : public Testing::WorldFixture {
 protected:
  void SetUp() override {
    canvas = Make("Canvas");
    canvas->AddComponent<Engine::UI::Canvas>();
  }
  void TearDown() override {
    // Destroyed at once, while the World still stands, because the next line already counts the
    // event's targets.
    W().DestroyImmediate(canvas);
    EXPECT_EQ(GameSettings::OnLanguageChange->TargetCount(), 0u);  // the labels left with their objects
    WorldFixture::TearDown();
  }
  Engine::SceneObject* canvas = nullptr;
};

TEST_F(MenuLabelsTest, EveryLabelShowsItsTranslationAndRelabelsWithTheLanguage) {
  GameSettings::SetSelectedLanguage(Marlo::Language::English);
  Content::BuildMenuLabels(W(), canvas);
  const auto selectors = canvas->GetComponentsInChildren<LanguageSelector>();
  ASSERT_GE(selectors.size(), 5u);
  EXPECT_EQ(W().FindObject("Canvas/Menu Labels/Title")->GetComponent<Engine::UI::Label>()->Text(),
            "Motorway");

  // Copies of the English texts, in the order of `selectors`, since the switch below overwrites
  // the labels; index i pairs the two.
  std::vector<std::string> english;
  for (const LanguageSelector* s : selectors) {
    english.push_back(s->text->Text());
    EXPECT_EQ(english.back(), Translator::GetRaw(s->Key));
  }
  GameSettings::SetSelectedLanguage(Marlo::Language::Arabic);
  for (size_t i = 0; i < selectors.size(); ++i) {
    SCOPED_TRACE(selectors[i]->Key);
    // A key whose Arabic text equals its English one would fail here.
    EXPECT_NE(selectors[i]->text->Text(), english[i]);
    EXPECT_EQ(selectors[i]->text->Text(), Translator::Get(selectors[i]->Key));
  }
  EXPECT_FALSE(log.Contains("Missing translation key")) << Testing::Dump(log);
}

}  // namespace
