#pragma once
// UTF-8 decoding and encoding for the text facilities. Decoding never fails: every
// ill-formed stretch becomes one U+FFFD per maximal subpart (the Unicode
// recommendation: a truncated sequence is one replacement, a byte that can never
// start or continue a sequence is one replacement each), so a decoded string keeps
// every valid character of its input in place and shows where the damage was.
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine::Text {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Decodes the code point at `pos` and moves `pos` past it (past the maximal subpart
// when ill-formed, which is at least one byte). Precondition: pos < text.size().
char32_t DecodeNext(std::string_view text, std::size_t& pos);

// Decodes the whole text; `out` is replaced.
void DecodeUtf8(std::string_view text, std::u32string& out);
std::u32string DecodeUtf8(std::string_view text);

// Appends the UTF-8 form of `codePoint`; surrogates and values above U+10FFFF are
// written as U+FFFD so the output is always well-formed.
void AppendUtf8(char32_t codePoint, std::string& out);
std::string EncodeUtf8(std::u32string_view codePoints);

}  // namespace Engine::Text
