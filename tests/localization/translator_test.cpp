#include "localization/translator.h"

#include "common/log_expect.h"
#include "localization_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

namespace {

using Testing::CodePoints;

class TranslatorTest : public Testing::LocalizationFixture {};

// The three lookups for one key, in one place so rows compare them together.
struct Answers {
  bool found;
  std::string value;  // Get(key, out value)
  std::string upper;  // Get(key, true)
  std::string plain;  // Get(key, false)
  std::string raw;    // GetRaw(key)
};
Answers Ask(const char* key) {
  Answers a;
  a.found = Translator::Get(key, a.value);
  a.upper = Translator::Get(key, true);
  a.plain = Translator::Get(key, false);
  a.raw = Translator::GetRaw(key);
  return a;
}

// hah seen noon tanween-fath alef: initial FEA3, medial FEB4, medial FEE8 (the
// mark is transparent, so noon still joins the alef), final FE8E; the mark keeps
// its place after its letter.
constexpr const char* kHasanan = "\u062D\u0633\u0646\u064B\u0627";
constexpr const char* kHasananShaped = "\uFE8E\uFEE8\u064B\uFEB4\uFEA3";

TEST_F(TranslatorTest, LookupTableOfTheFourOutcomes) {
  struct Case {
    const char* name;
    bool asset;
    const char* key;
    Marlo::Language language;
    Answers expected;
  } cases[] = {
      {"no asset: empty everywhere", false, "ok", Marlo::Language::English, {false, "", "", "", ""}},
      {"missing key: NULL: and the key",
       true,
       "Gone",
       Marlo::Language::Arabic,
       {false, "NULL:Gone", "NULL:Gone", "NULL:Gone", "NULL:Gone"}},
      {"English: the text, upper-cased on request",
       true,
       "ok",
       Marlo::Language::English,
       {true, "Ok", "OK", "Ok", "Ok"}},
      {"Arabic: shaped, case ignored, raw unshaped",
       true,
       "ok",
       Marlo::Language::Arabic,
       {true, kHasananShaped, kHasananShaped, kHasananShaped, kHasanan}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.asset)
      UseTable({{"ok", {"Ok", kHasanan}}});
    else
      UseAssetFile("{ not json");  // the override hides the built-in table and fails to parse
    Marlo::GameSettings::SetSelectedLanguage(c.language);
    const Answers a = Ask(c.key);
    EXPECT_EQ(a.found, c.expected.found);
    EXPECT_EQ(CodePoints(a.value), CodePoints(c.expected.value));
    EXPECT_EQ(CodePoints(a.upper), CodePoints(c.expected.upper));
    EXPECT_EQ(CodePoints(a.plain), CodePoints(c.expected.plain));
    EXPECT_EQ(CodePoints(a.raw), CodePoints(c.expected.raw));
  }
}

TEST_F(TranslatorTest, ArabicAnswersKeepHarakatAndDigitsAndTakeTheLinesDirectionFromItsFirstLetter) {
  struct Case {
    const char* name;
    const char* stored;
    const char* shown;
  } cases[] = {
      {"harakat kept", kHasanan, kHasananShaped},
      // lam alef space five: the ligature, and the number stays Western at the left end
      {"digits unchanged", "\u0644\u0627 5", "5 \uFEFB"},
      // The table used to force right to left, unlike every other caller of the shaper.
      {"a Latin first word leads a left-to-right line", "VIP \u0644\u0627", "VIP \uFEFB"},
      {"a right-to-left mark turns the line and is left out", "\u200FVIP \u0644\u0627", "\uFEFB VIP"},
      // used to come out "<b/>" + the word + "<b>"
      {"markup stays whole around its letters", "<b>\u0644\u0627</b> ok", "ok <b>\uFEFB</b>"},
      {"two lines keep their order", "\u0644\u0627\n5", "\uFEFB\n5"},
  };
  Arabic();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseTable({{"k", {"unused", c.stored}}});
    std::string value;
    EXPECT_TRUE(Translator::Get("k", value));
    EXPECT_EQ(CodePoints(value), CodePoints(c.shown));
    EXPECT_EQ(CodePoints(Translator::Get("k")), CodePoints(c.shown));
  }
}

// Upper-casing used to change only Latin letters from a table of its own.
TEST_F(TranslatorTest, UpperCaseIsTheFullUnicodeMappingOfEveryScript) {
  struct Case {
    const char* name;
    const char* text;
    const char* upper;
  } cases[] = {
      {"ASCII", "Not enough cash 100$", "NOT ENOUGH CASH 100$"},
      {"Latin-1 and Extended-A", "caf\u00E9 \u00FF \u0153 \u0133 \u017E",
       "CAF\u00C9 \u0178 \u0152 \u0132 \u017D"},
      {"sharp s becomes SS, the division sign stays", "stra\u00DFe \u00F7", "STRASSE \u00F7"},
      {"Cyrillic and Greek", "\u0434\u0435\u043D\u044C\u0433\u0438 \u03BF\u03B4\u03CC\u03C2",
       "\u0414\u0415\u041D\u042C\u0413\u0418 \u039F\u0394\u038C\u03A3"},
      {"ligature fi and dotted i, language-independent", "\uFB01x i", "FIX I"},
      {"Arabic inside an English text stays", "ok \u0644\u0627", "OK \u0644\u0627"},
      {"ill-formed bytes pass through untouched", "a\xC3(b\xFF", "A\xC3(B\xFF"},
  };
  English();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseTable({{"k", {c.text, "x"}}});
    EXPECT_EQ(Translator::Get("k", true), c.upper);
    EXPECT_EQ(Translator::Get("k", false), c.text);
  }
}

TEST_F(TranslatorTest, TheFirstOfTwoEqualKeysWinsAndKeysAreCaseSensitive) {
  UseTable({{"ok", {"first", "\u0623"}}, {"OK", {"upper", "\u0628"}}, {"ok", {"second", "\u062A"}}});
  English();
  EXPECT_EQ(Translator::Get("ok"), "first");
  EXPECT_EQ(Translator::Get("OK"), "upper");
  EXPECT_EQ(Translator::GetRaw("Ok"), "NULL:Ok");
  Arabic();
  EXPECT_EQ(Translator::GetRaw("ok"), "\u0623");
}

TEST_F(TranslatorTest, EachLookupReadsTheLanguageAfresh) {
  UseTable({{"no", {"No", "\u0644\u0627"}}});
  English();
  EXPECT_EQ(Translator::Get("no"), "No");
  W().Store().SetInt("SelectedLanguage", 1);  // written behind the settings' back: no event
  EXPECT_EQ(Translator::Get("no"), "\uFEFB");
}

TEST_F(TranslatorTest, ASlotWithoutTextIsNotFound) {
  auto table = std::make_unique<Translator>();
  table->AddNewItem();
  table->WordList.back().Key = "draft";
  table->WordList.back().Value[0] = "Draft";
  Translator::SetInstance(std::move(table));
  English();
  EXPECT_EQ(Ask("draft").found, true);
  Arabic();
  const Answers a = Ask("draft");
  EXPECT_FALSE(a.found);
  EXPECT_EQ(a.value, "");
  EXPECT_EQ(a.plain, "");
  EXPECT_EQ(a.raw, "");
}

// A damaged profile can hold any int; indexing a slot past the two is refused.
TEST_F(TranslatorTest, AStoredLanguageBeyondTheSlotsAnswersNoTextAndSaysWhy) {
  UseTable({{"ok", {"Ok", kHasanan}}});
  for (int stored : {2, -1, 1 << 30}) {
    SCOPED_TRACE(stored);
    W().Store().SetInt("SelectedLanguage", stored);
    log.Clear();
    const Answers a = Ask("ok");
    EXPECT_FALSE(a.found);
    EXPECT_EQ(a.value, "");
    EXPECT_EQ(a.raw, "");
    EXPECT_EQ(log.Count("has no text slot"), 4);  // one line per lookup
  }
}

TEST_F(TranslatorTest, AddNewItemAppendsABlankEntryWithTwoEmptySlots) {
  Translator table;
  table.WordList = {{"a", {"A", "\u0623"}}};
  table.AddNewItem();
  ASSERT_EQ(table.WordList.size(), 2u);
  EXPECT_EQ(table.WordList[1].Key, "");
  EXPECT_FALSE(table.WordList[1].Value[0].has_value());
  EXPECT_FALSE(table.WordList[1].Value[1].has_value());
}

TEST_F(TranslatorTest, SortOrdersKeysByCodeUnitAndKeepsEqualKeysInOrder) {
  Translator table;
  // Ordinal, not alphabetical: upper case before lower case; a supplementary
  // character (surrogates D83D..) before U+FF01, unlike code point order.
  table.WordList = {{"b", {"b1", {}}}, {"\uFF01", {}}, {"\U0001F600", {}}, {"B", {}}, {"b", {"b2", {}}},
                    {"a", {}},         {"", {}}};
  table.Sort();
  std::vector<std::string> keys;
  for (const LocalizedText& e : table.WordList)
    keys.push_back(e.Key);
  EXPECT_EQ(keys, (std::vector<std::string>{"", "B", "a", "b", "b", "\U0001F600", "\uFF01"}));
  EXPECT_EQ(table.WordList[3].Value[0], "b1");
  EXPECT_EQ(table.WordList[4].Value[0], "b2");
}

TEST_F(TranslatorTest, TheTableLoadsOnFirstUseAndIsKept) {
  Translator* first = Translator::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Translator::Instance(), first);
  English();
  EXPECT_EQ(Translator::Get("ok"), "OK");
  EXPECT_TRUE(log.Lines().empty()) << Testing::Dump(log);
}

TEST_F(TranslatorTest, AMissingAssetIsReportedAtEveryAccessUntilItLoads) {
  UseAssetFile("[1, 2");
  EXPECT_EQ(Translator::Instance(), nullptr);
  EXPECT_EQ(Translator::Get("ok"), "");
  EXPECT_EQ(log.Count(" FETAL: Translator object NOT Found !!!"), 2);
  EXPECT_EQ(log.Lines().back().text, " FETAL: Translator object NOT Found !!!");  // leading space kept

  UseAssetFile(R"({"WordList": [{"Key": "ok", "Value": ["Fixed", null]}]})");
  English();
  EXPECT_EQ(Translator::Get("ok"), "Fixed");
}

// The library's out-of-range error used to escape from the first lookup.
TEST_F(TranslatorTest, ANumberBeyondTheDoubleRangeLoadsAsAMissingTableWithItsPlace) {
  UseAssetFile(R"({"WordList": [{"Key": "ok", "Value": ["OK", 1e400]}]})");
  EXPECT_EQ(Translator::Get("ok"), "");
  EXPECT_EQ(log.Count("\"WordList\"[0].\"Value\"[1] lies outside the range of a 64-bit float"), 1)
      << Testing::Dump(log);
  EXPECT_EQ(log.Count(" FETAL: Translator object NOT Found !!!"), 1);
  EXPECT_EQ(log.Count("1e400"), 0);
}

TEST_F(TranslatorTest, MalformedEntriesAreLeftOutAndSlotCountsRepaired) {
  UseAssetFile(R"({"WordList": [
      {"Key": "one", "Value": ["One"]},
      {"Key": 7, "Value": ["x", "y"]},
      {"Key": "bad", "Value": [1, "y"]},
      "text",
      {"Key": "three", "Value": ["Three", "\u062B", "extra"]},
      {"Key": "ok", "Value": ["Ok", "\u062D"]}]})");
  Translator* table = Translator::Instance();
  ASSERT_NE(table, nullptr);
  std::vector<std::string> keys;
  for (const LocalizedText& e : table->WordList)
    keys.push_back(e.Key);
  EXPECT_EQ(keys, (std::vector<std::string>{"one", "three", "ok"}));
  EXPECT_EQ(log.Count("left out"), 3) << Testing::Dump(log);
  EXPECT_EQ(log.Count("text slots, expected 2"), 2);
  EXPECT_FALSE(table->WordList[0].Value[1].has_value());
  EXPECT_EQ(table->WordList[1].Value[1], "\u062B");

  for (const char* shape : {R"([])", R"({"WordList": {}})", R"({"Words": []})"}) {
    SCOPED_TRACE(shape);
    UseAssetFile(shape);
    log.Clear();
    EXPECT_EQ(Translator::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("has no \"WordList\" array"));
  }
}

// The keys the program asks for, and the ones the main menu's labels use.
TEST_F(TranslatorTest, TheBuiltInTableHoldsEveryKeyTheGameAsksForInBothLanguages) {
  const char* keys[] = {"NotEnoughMoney", "NotEnoughMoneyMsg", "ok",        "no",   "NoAds",
                        "collect",        "collected",         "Title",     "Play", "Garage",
                        "Shop",           "Settings",          "DailyGifts"};
  Translator* table = Translator::Instance();
  ASSERT_NE(table, nullptr);
  std::set<std::string> seen;
  for (const LocalizedText& e : table->WordList)
    EXPECT_TRUE(seen.insert(e.Key).second) << "key twice: " << e.Key;
  for (const char* key : keys) {
    SCOPED_TRACE(key);
    std::string english, arabic;
    English();
    EXPECT_TRUE(Translator::Get(key, english));
    Arabic();
    EXPECT_TRUE(Translator::Get(key, arabic));
    EXPECT_FALSE(english.empty());
    // The Arabic slot is Arabic: it shapes into presentation forms (U+FE70..U+FEFF).
    EXPECT_NE(CodePoints(arabic).find("U+FE"), std::string::npos) << CodePoints(arabic);
    EXPECT_NE(english, Translator::GetRaw(key));
  }
}

}  // namespace
