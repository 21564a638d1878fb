#include "platform/text/arabic_shaper.h"

#include "platform/text/utf8.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <random>
#include <string>
#include <vector>

namespace Engine::Text {
namespace {

// "U+FE8F U+064E" reads better in a failure than raw bytes of presentation forms.
std::string CodePoints(std::u32string_view text) {
  std::string out;
  for (char32_t c : text)
    out += fmt::format("{}U+{:04X}", out.empty() ? "" : " ", static_cast<uint32_t>(c));
  return out;
}

constexpr ShapeOptions kKeep{};
constexpr ShapeOptions kStrip{.KeepHarakat = false};
constexpr ShapeOptions kDigits{.ArabicIndicDigits = true};

struct Case {
  const char* name;
  const char* input;  // logical order, as typed
  ShapeOptions options;
  std::u32string expected;  // visual order, left to right
};

// Presentation forms (isolated, final, initial, medial) used below:
//   alef FE8D FE8E, beh FE8F FE90 FE91 FE92, teh FE98 (medial), teh marbuta FE94 (final),
//   hah FEA3 (initial), dal FEA9 FEAA, reh FEAD FEAE, seen FEB3 (initial), ain FECB FECC,
//   qaf FED5, kaf FEDB, lam FEDD FEDE FEDF FEE0, meem FEE1 FEE2 FEE3, noon FEE5 FEE7,
//   waw FEED, alef maksura FEF0, yeh FEF4 (medial), yeh with hamza FE8C (medial);
//   lam-alef: madda FEF5, hamza above FEF8 (final), hamza below FEF9, plain FEFB FEFC.
const Case kCases[] = {
    // joining forms
    {"beh alone is isolated", "\u0628", kKeep, {0xFE8F}},
    {"beh beh: initial, final", "\u0628\u0628", kKeep, {0xFE90, 0xFE91}},
    {"beh beh beh: medial between", "\u0628\u0628\u0628", kKeep, {0xFE90, 0xFE92, 0xFE91}},
    // meem reh hah beh alef: reh joins only to its right, so hah starts again
    {"marhaba", "\u0645\u0631\u062D\u0628\u0627", kKeep, {0xFE8E, 0xFE92, 0xFEA3, 0xFEAE, 0xFEE3}},
    // dal alef reh: none of them joins to its left, so all stand alone
    {"dar: non-joining letters", "\u062F\u0627\u0631", kKeep, {0xFEAD, 0xFE8D, 0xFEA9}},
    // waw reh dal
    {"ward: right-joining letters only", "\u0648\u0631\u062F", kKeep, {0xFEA9, 0xFEAD, 0xFEED}},
    // meem dal | reh | seen teh-marbuta
    {"madrasa: final after dal, new start after reh",
     "\u0645\u062F\u0631\u0633\u0629",
     kKeep,
     {0xFE94, 0xFEB3, 0xFEAD, 0xFEAA, 0xFEE3}},
    // seen yeh-with-hamza lam
    {"suila: yeh with hamza medial", "\u0633\u0626\u0644", kKeep, {0xFEDE, 0xFE8C, 0xFEB3}},
    // ain lam alef-maksura
    {"ala: alef maksura final", "\u0639\u0644\u0649", kKeep, {0xFEF0, 0xFEE0, 0xFECB}},
    // beh tatweel: the tatweel has no forms of its own but makes beh join
    {"tatweel makes beh initial", "\u0628\u0640", kKeep, {0x0640, 0xFE91}},
    {"zero-width non-joiner keeps both behs isolated", "\u0628\u200C\u0628", kKeep, {0xFE8F, 0x200C, 0xFE8F}},

    // lam-alef
    {"la: isolated ligature, no fill left", "\u0644\u0627", kKeep, {0xFEFB}},
    // seen lam alef meem: the ligature takes the final form after seen
    {"salam: final ligature", "\u0633\u0644\u0627\u0645", kKeep, {0xFEE1, 0xFEFC, 0xFEB3}},
    // alef lam alef-madda noon
    {"al-aan: ligature with madda", "\u0627\u0644\u0622\u0646", kKeep, {0xFEE5, 0xFEF5, 0xFE8D}},
    // meem lam alef-hamza-above
    {"mala: ligature with hamza above, final", "\u0645\u0644\u0623", kKeep, {0xFEF8, 0xFEE3}},
    {"lam alef-hamza-below", "\u0644\u0625", kKeep, {0xFEF9}},
    // waw lam alef: waw does not join, so the ligature is isolated
    {"wala: ligature after a non-joining letter", "\u0648\u0644\u0627", kKeep, {0xFEFB, 0xFEED}},
    {"zero-width non-joiner prevents the ligature", "\u0644\u200C\u0627", kKeep, {0xFE8D, 0x200C, 0xFEDD}},
    {"a ligature in the input passes through", "\uFEFB", kKeep, {0xFEFB}},

    // mixed Arabic and Latin
    // alef lam ain beh | Motor Way | alef lam alef-madda noon
    {"Latin words inside Arabic keep their order",
     "\u0627\u0644\u0639\u0628 Motor Way \u0627\u0644\u0622\u0646",
     kKeep,
     {0xFEE5, 0xFEF5, 0xFE8D, U' ', U'M', U'o', U't', U'o', U'r', U' ', U'W', U'a', U'y', U' ', 0xFE90,
      0xFECC, 0xFEDF, 0xFE8D}},
    // Motorway | seen beh alef qaf
    {"a Latin-first line stays Latin-first",
     "Motorway \u0633\u0628\u0627\u0642",
     kKeep,
     {U'M', U'o', U't', U'o', U'r', U'w', U'a', U'y', U' ', 0xFED5, 0xFE8E, 0xFE92, 0xFEB3}},
    {"a right-to-left mark puts the Latin word on the right, and is left out",
     "\u200FMotorway \u0633\u0628\u0627\u0642",
     kKeep,
     {0xFED5, 0xFE8E, 0xFE92, 0xFEB3, U' ', U'M', U'o', U't', U'o', U'r', U'w', U'a', U'y'}},
    // VIP lam-alef 5: the first strong letter is Latin, so VIP stays on the left; the
    // number after an Arabic letter belongs to its right-to-left run
    {"first strong letter Latin: left-to-right line",
     "VIP \u0644\u0627 5",
     kKeep,
     {U'V', U'I', U'P', U' ', U'5', U' ', 0xFEFB}},
    // ( meem reh ): brackets in a right-to-left run are mirrored
    {"brackets mirrored", "(\u0645\u0631)", kKeep, {U'(', 0xFEAE, 0xFEE3, U')'}},
    // x, then "ab" under a right-to-left override: reversed, and the override and its
    // terminator do not reach the renderer
    {"bidi controls applied and left out", "x \u202Eab\u202C", kKeep, {U'x', U' ', U'b', U'a'}},
    {"plain Latin passes through",
     "Hello, world! 42",
     kKeep,
     {U'H', U'e', U'l', U'l', U'o', U',', U' ', U'w', U'o', U'r', U'l', U'd', U'!', U' ', U'4', U'2'}},

    // digits
    // madrasa 12: the number reads left to right on the left of the word
    {"number after an Arabic word",
     "\u0645\u062F\u0631\u0633\u0629 12",
     kKeep,
     {U'1', U'2', U' ', 0xFE94, 0xFEB3, 0xFEAD, 0xFEAA, 0xFEE3}},
    {"number after an Arabic word, Arabic-Indic",
     "\u0645\u062F\u0631\u0633\u0629 12",
     kDigits,
     {0x0661, 0x0662, U' ', 0xFE94, 0xFEB3, 0xFEAD, 0xFEAA, 0xFEE3}},
    // meem 10.5: digits turned after ordering, so the separator stays inside the number
    {"decimal number keeps its order", "\u0645 10.5", kDigits, {0x0661, 0x0660, U'.', 0x0665, U' ', 0xFEE1}},
    {"digits in a Latin line are turned too",
     "Level 12",
     kDigits,
     {U'L', U'e', U'v', U'e', U'l', U' ', 0x0661, 0x0662}},
    {"digits unchanged by default", "\u0645 3", kKeep, {U'3', U' ', 0xFEE1}},

    // harakat
    // kaf fatha teh fatha beh fatha: each mark stays behind its letter
    {"kataba, harakat kept",
     "\u0643\u064E\u062A\u064E\u0628\u064E",
     kKeep,
     {0xFE90, 0x064E, 0xFE98, 0x064E, 0xFEDB, 0x064E}},
    {"kataba, harakat stripped", "\u0643\u064E\u062A\u064E\u0628\u064E", kStrip, {0xFE90, 0xFE98, 0xFEDB}},
    // kaf teh alef beh fathatan alef: beh joins the alef across the fathatan
    {"kitaban, tanween kept",
     "\u0643\u062A\u0627\u0628\u064B\u0627",
     kKeep,
     {0xFE8E, 0xFE91, 0x064B, 0xFE8E, 0xFE98, 0xFEDB}},
    {"kitaban, tanween stripped",
     "\u0643\u062A\u0627\u0628\u064B\u0627",
     kStrip,
     {0xFE8E, 0xFE91, 0xFE8E, 0xFE98, 0xFEDB}},
    // lam fatha alef: the fatha would split the pair; it goes onto the ligature
    {"la with fatha, kept", "\u0644\u064E\u0627", kKeep, {0xFEFB, 0x064E}},
    {"la with fatha, stripped", "\u0644\u064E\u0627", kStrip, {0xFEFB}},
    // seen fatha lam fatha alef meem
    {"salam with harakat, kept",
     "\u0633\u064E\u0644\u064E\u0627\u0645",
     kKeep,
     {0xFEE1, 0xFEFC, 0x064E, 0xFEB3, 0x064E}},
    // alef + combining hamza above: hamza changes the letter and is no haraka
    {"stripping keeps a combining hamza", "\u0627\u0654", kStrip, {0xFE8D, 0x0654}},

    // lines
    // lam alef / noon ain meem
    {"two lines, order kept",
     "\u0644\u0627\n\u0646\u0639\u0645",
     kKeep,
     {0xFEFB, U'\n', 0xFEE2, 0xFECC, 0xFEE7}},
    {"joining stops at a line break", "\u0628\n\u0628", kKeep, {0xFE8F, U'\n', 0xFE8F}},
    {"CR LF and empty lines kept",
     "\u0628\u0628\r\n\nab",
     kKeep,
     {0xFE90, 0xFE91, U'\r', U'\n', U'\n', U'a', U'b'}},
    {"trailing line break kept", "\u0628\n", kKeep, {0xFE8F, U'\n'}},
    // "ab meem-reh cd" is Latin-first; "beh-beh ab meem-reh" is Arabic-first
    {"each line takes its own direction",
     "ab \u0645\u0631 cd\n\u0628\u0628 ab \u0645\u0631",
     kKeep,
     {U'a', U'b', U' ', 0xFEAE, 0xFEE3, U' ', U'c', U'd', U'\n', 0xFEAE, 0xFEE3, U' ', U'a', U'b', U' ',
      0xFE90, 0xFE91}},

    // invalid UTF-8: U+FFFD in place, which joins nothing
    {"stray byte splits a word", "\u0628\xFF\u0628", kKeep, {0xFE8F, 0xFFFD, 0xFE8F}},
    {"sequence cut by the end", "\u0628\u0628\xD8", kKeep, {0xFFFD, 0xFE90, 0xFE91}},
    {"encoded surrogate between letters",
     "\u0644\xED\xA0\x80\u0627",
     kKeep,
     {0xFE8D, 0xFFFD, 0xFFFD, 0xFFFD, 0xFEDD}},

    // hamza joins nothing and used to stay U+0621
    {"lone hamza takes its isolated form", "\u0621", kKeep, {0xFE80}},
    {"hamza beside a letter", "\u0628\u0621", kKeep, {0xFE80, 0xFE8F}},

    {"empty", "", kKeep, {}},
};

// Rich-text tags: kept whole, wrapped around the same letters after ordering. The
// expected texts are UTF-8 with the presentation forms escaped.
struct TagCase {
  const char* name;
  const char* input;
  const char* expected;
};

const TagCase kTagCases[] = {
    // used to come out "<b/>" + the word + "<b>": the tags were reversed and mirrored
    {"a bold Arabic word stays wrapped", "<b>\u0645\u0631\u062D\u0628\u0627</b>",
     "<b>\uFE8E\uFE92\uFEA3\uFEAE\uFEE3</b>"},
    {"a tag inside a word does not break joining", "\u0628<b>\u0628</b>\u0628", "\uFE90<b>\uFE92</b>\uFE91"},
    {"a tag does not count as a Latin letter for the direction", "<color=red>\u0645\u0631</color> ab",
     "ab <color=red>\uFEAE\uFEE3</color>"},
    {"a bold second word lands on the left", "\u0645\u0631 <b>\u0628\u0628</b>",
     "<b>\uFE90\uFE91</b> \uFEAE\uFEE3"},
    // "<i>ab meem-reh</i> beh-beh" in a left-to-right line: the Arabic run is reversed
    // as a whole, so the italic span falls apart into two stretches
    {"a span split by ordering gets a pair per stretch", "<i>ab \u0645\u0631</i> \u0628\u0628",
     "<i>ab </i>\uFE90\uFE91 <i>\uFEAE\uFEE3</i>"},
    {"nested spans", "<b>\u0645<i>\u0631</i></b>", "<b><i>\uFEAE</i>\uFEE3</b>"},
    {"a lone tag stays before its next letter in reading order", "\u0645\u0631<br>\u0628\u0628",
     "\uFE90\uFE91<br>\uFEAE\uFEE3"},
    {"an unmatched closing tag at the end of a right-to-left line", "\u0645\u0631</i>", "</i>\uFEAE\uFEE3"},
    {"an empty pair is kept", "\u0628<b></b>\u0645", "\uFEE2<b></b>\uFE91"},
    {"a span over a line break is closed and opened again", "<b>\u0645\u0631\n\u0628\u0628</b>",
     "<b>\uFEAE\uFEE3</b>\n<b>\uFE90\uFE91</b>"},
    {"a less-than sign that opens no tag is text (mirrored)", "\u0628 < 3", "3 > \uFE8F"},
    {"Latin markup passes through", "<b>Hello</b>, <size=40>world</size><sprite=2/>",
     "<b>Hello</b>, <size=40>world</size><sprite=2/>"},
    // a tag is copied as written: one with ill-formed bytes was copied raw, and the
    // output was not UTF-8 (found by the shaper fuzzer); it is text now
    {"a tag holding an ill-formed byte is text, the byte replaced", "<size=\xF5>x", "<size=\uFFFD>x"},
};

TEST(ArabicShaper, KeepsRichTextTagsAroundTheirLetters) {
  ArabicShaper shaper;
  for (const TagCase& c : kTagCases) {
    SCOPED_TRACE(c.name);
    const std::string output = shaper.Shape(c.input);
    EXPECT_EQ(CodePoints(DecodeUtf8(output)), CodePoints(DecodeUtf8(c.expected)));
    EXPECT_EQ(EncodeUtf8(DecodeUtf8(output)), output) << "output is not well-formed UTF-8";
  }
}

TEST(ArabicShaper, ShapesTheCaseTable) {
  ArabicShaper shaper;  // one shaper for all rows: scratch reuse must not leak between texts
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CodePoints(DecodeUtf8(shaper.Shape(c.input, c.options))), CodePoints(c.expected));
  }
}

TEST(ArabicShaper, PerThreadShaperAndOutputParameterGiveTheSameText) {
  const char* text = "\u0627\u0644\u0639\u0628 Motor Way \u0627\u0644\u0622\u0646\n\u0644\u064E\u0627 12";
  ArabicShaper shaper;
  std::string out = "previous content";
  shaper.Shape(text, kDigits, out);
  EXPECT_EQ(out, ShapeArabic(text, kDigits));
  EXPECT_EQ(out, shaper.Shape(text, kDigits));
}

// Random mixes of Arabic letters, harakat, Latin, digits, brackets, tags, breaks and broken
// bytes: the output is well-formed, keeps every line break in order, and never
// leaves a ligature fill (U+FEFF) behind.
TEST(ArabicShaper, RandomTextGivesWellFormedOutputWithItsLineBreaks) {
  const std::vector<std::string> pieces = {
      "\u0644", "\u0627", "\u0623", "\u0628", "\u0645", "\u0631",   "\u062F",   "\u0640",
      "\u064E", "\u0651", "\u0670", "\u200C", "\u202B", "\u202C",   "a",        "Z",
      "7",      " ",      "(",      ")",      "<b>",    "</b>",     "<i>",      "</i>",
      "<br>",   "\n",     "\r",     "\xFF",   "\xD8",   "\xE2\x82", "\xF0\x9F", "\u05D0"};
  std::mt19937 random(12345);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  std::uniform_int_distribution<int> length(0, 40);
  const ShapeOptions optionSets[] = {kKeep, kStrip, kDigits, kKeep};
  ArabicShaper shaper;
  for (int round = 0; round < 2000; ++round) {
    std::string input;
    for (int i = length(random); i > 0; --i)
      input += pieces[pick(random)];
    const ShapeOptions& options = optionSets[round % 4];
    const std::string output = shaper.Shape(input, options);
    SCOPED_TRACE(CodePoints(DecodeUtf8(input)));

    const std::u32string decoded = DecodeUtf8(output);
    EXPECT_EQ(EncodeUtf8(decoded), output) << "output is not well-formed UTF-8";
    EXPECT_EQ(decoded.find(U'\uFEFF'), std::u32string::npos);
    std::u32string breaksIn, breaksOut;
    for (char32_t c : DecodeUtf8(input))
      if (c == U'\n' || c == U'\r') breaksIn += c;
    for (char32_t c : decoded)
      if (c == U'\n' || c == U'\r') breaksOut += c;
    EXPECT_EQ(breaksOut, breaksIn);
  }
}

}  // namespace
}  // namespace Engine::Text
