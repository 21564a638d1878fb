/*
 * Pins down how DecodeUtf8 and EncodeUtf8 treat valid and broken text. Ill-formed bytes and values
 * that UTF-8 cannot carry turn into U+FFFD instead of stopping the conversion, and valid text
 * survives a round trip.
 */
#include "platform/text/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine::Text {
namespace {

constexpr char32_t kBad = kReplacementCharacter;

TEST(Utf8, DecodesValidTextAndReplacesEachMaximalSubpartOnce) {
  // A maximal subpart is the longest start of a sequence that could still become valid. E2 82 cut
  // short is one such start and gives one replacement; in ED A0 80 the A0 may not follow ED, so
  // the three bytes are replaced one by one.
  struct Case {
    const char* name;
    std::string input;
    std::u32string expected;
  } cases[] = {
      {"ascii", "ab", {U'a', U'b'}},
      {"two, three and four bytes",
       "\xC3\xA9\xD8\xA8\xE2\x82\xAC\xF0\x9F\x98\x80",
       {0xE9, 0x0628, 0x20AC, 0x1F600}},
      {"largest code point", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
      {"NUL is a character", std::string("a\0b", 3), {U'a', 0, U'b'}},
      {"lone continuation byte", "\x80", {kBad}},
      {"overlong C0 lead: two bytes, two replacements", "\xC0\xAF", {kBad, kBad}},
      {"overlong E0 form: lead alone is the subpart", "\xE0\x80\xAF", {kBad, kBad, kBad}},
      {"encoded surrogate", "\xED\xA0\x80", {kBad, kBad, kBad}},
      {"above U+10FFFF", "\xF4\x90\x80\x80", {kBad, kBad, kBad, kBad}},
      {"F5 never starts a sequence",
       "\xF5"
       "a",
       {kBad, U'a'}},
      {"three-byte sequence cut by the end", "a\xE2\x82", {U'a', kBad}},
      {"cut sequence does not swallow the next character",
       "\xE2\x82"
       "A",
       {kBad, U'A'}},
      {"cut four-byte sequence before an Arabic letter", "\xF0\x9F\xD8\xA8", {kBad, 0x0628}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeUtf8(c.input), c.expected);
  }
}

TEST(Utf8, EncodesEveryLengthBoundaryAndRoundTrips) {
  const std::u32string boundaries = {0x00, 0x7F, 0x80, 0x7FF, 0x800, 0xFFFF, 0x10000, 0x10FFFF};
  const std::string encoded = EncodeUtf8(boundaries);
  // The length 20 is spelled out because the bytes begin with a NUL, where a plain C string would
  // end.
  EXPECT_EQ(
      encoded,
      std::string("\x00\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", 20));
  EXPECT_EQ(DecodeUtf8(encoded), boundaries);
}

TEST(Utf8, EncodesSurrogatesAndOutOfRangeValuesAsReplacement) {
  EXPECT_EQ(EncodeUtf8(std::u32string{0xD800, 0xDFFF, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace Engine::Text
