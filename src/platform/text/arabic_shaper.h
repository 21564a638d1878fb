#pragma once
// The Arabic text shaper: turns logical-order UTF-8 text into the string a plain
// left-to-right glyph renderer can draw. Every line is shaped on its own: Arabic
// letters become their contextual presentation forms (isolated, initial, medial,
// final) by the Unicode joining rules, lam followed by an alef becomes the lam-alef
// ligature, and the line is put into visual left-to-right order by the Unicode
// bidirectional algorithm, so Latin words and numbers inside Arabic keep their
// reading order. Line breaks stay where they were and lines keep their order.
//
// The result is for display only: shaping it a second time reverses its right-to-
// left runs again. Keep the logical text as the source and shape a copy.
//
// Cost: linear in the text; a shaper keeps its scratch buffers, so reusing one
// instance allocates nothing but the result once warmed up. Not thread-safe: use
// one instance per thread, or ShapeArabic(), which keeps one per thread.
#include <memory>
#include <string>
#include <string_view>

namespace Engine::Text {

// The paragraph direction of each line. Auto takes it from the line's first strong
// letter (right-to-left for Arabic or Hebrew, left-to-right for Latin; left-to-right
// when there is none), so "Motorway سباق" stays Latin-first. RightToLeft suits text
// known to be Arabic that may open with a Latin word.
enum class BaseDirection { Auto, LeftToRight, RightToLeft };

struct ShapeOptions {
  // Harakat are the short-vowel and related marks U+064B..U+0652 (tanween, fatha,
  // damma, kasra, shadda, sukun), U+0670 (superscript alef) and their presentation
  // forms (U+FE70..U+FE7F except U+FE73, U+FC5E..U+FC63). When stripped, they are
  // dropped before shaping. Hamza and maddah marks (U+0653..U+0655) are never
  // stripped: they change the letter, not the vowel.
  bool KeepHarakat = true;
  // ASCII 0-9 become U+0660..U+0669 after ordering, so a number keeps the order and
  // separators it was written with.
  bool ArabicIndicDigits = false;
  BaseDirection Direction = BaseDirection::Auto;
};

// Line breaks: LF, CR, U+2028 and U+2029, each kept as it stands (so CR LF stays
// CR LF). Invalid UTF-8: every ill-formed stretch becomes U+FFFD (see utf8.h), which
// breaks joining like any non-joining character; the valid text around it is shaped.
// Bidi embedding and isolate controls (U+202A..U+202E, U+2066..U+2069) are applied
// and then left out of the result; other characters, marks included, pass through.
class ArabicShaper {
 public:
  ArabicShaper();
  ~ArabicShaper();
  ArabicShaper(const ArabicShaper&) = delete;
  ArabicShaper& operator=(const ArabicShaper&) = delete;

  std::string Shape(std::string_view text, const ShapeOptions& options = {});
  // Writes into `out` (its content is replaced, its capacity reused).
  void Shape(std::string_view text, const ShapeOptions& options, std::string& out);

 private:
  struct Scratch;
  void ShapeLine(const ShapeOptions& options, std::string& out);

  std::unique_ptr<Scratch> scratch;  // per-line buffers, sized by the longest line seen
};

// Shapes with a shaper kept per thread.
std::string ShapeArabic(std::string_view text, const ShapeOptions& options = {});

}  // namespace Engine::Text
