#include "platform/text/utf8.h"

namespace Engine::Text {
namespace {

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The valid range of the second byte depends on the lead byte: it excludes overlong
// forms (E0, F0), surrogates (ED) and values above U+10FFFF (F4).
struct LeadRule {
  int length;  // 0: the byte cannot start a sequence
  unsigned char secondMin, secondMax;
};

LeadRule RuleFor(unsigned char lead) {
  if (lead < 0x80) return {1, 0, 0};
  if (lead < 0xC2) return {0, 0, 0};  // continuation bytes and the overlong leads C0, C1
  if (lead < 0xE0) return {2, 0x80, 0xBF};
  if (lead == 0xE0) return {3, 0xA0, 0xBF};
  if (lead == 0xED) return {3, 0x80, 0x9F};
  if (lead < 0xF0) return {3, 0x80, 0xBF};
  if (lead == 0xF0) return {4, 0x90, 0xBF};
  if (lead < 0xF4) return {4, 0x80, 0xBF};
  if (lead == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};  // F5..FF
}

}  // namespace

char32_t DecodeNext(std::string_view text, std::size_t& pos) {
  const unsigned char lead = static_cast<unsigned char>(text[pos]);
  const LeadRule rule = RuleFor(lead);
  ++pos;
  if (rule.length == 1) return lead;
  if (rule.length == 0) return kReplacementCharacter;

  // A sequence cut short by the end of the text or by a wrong byte is one maximal
  // subpart: the bytes read so far are consumed, the offending byte is not.
  char32_t codePoint = lead & (0xFF >> (rule.length + 1));
  for (int i = 1; i < rule.length; ++i) {
    if (pos >= text.size()) return kReplacementCharacter;
    const unsigned char byte = static_cast<unsigned char>(text[pos]);
    const bool valid = i == 1 ? (byte >= rule.secondMin && byte <= rule.secondMax) : IsContinuation(byte);
    if (!valid) return kReplacementCharacter;
    codePoint = (codePoint << 6) | (byte & 0x3F);
    ++pos;
  }
  return codePoint;
}

void DecodeUtf8(std::string_view text, std::u32string& out) {
  out.clear();
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size())
    out.push_back(DecodeNext(text, pos));
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  DecodeUtf8(text, out);
  return out;
}

void AppendUtf8(char32_t codePoint, std::string& out) {
  if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) codePoint = kReplacementCharacter;
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else if (codePoint < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

std::string EncodeUtf8(std::u32string_view codePoints) {
  std::string out;
  out.reserve(codePoints.size() * 2);
  for (char32_t c : codePoints)
    AppendUtf8(c, out);
  return out;
}

}  // namespace Engine::Text
