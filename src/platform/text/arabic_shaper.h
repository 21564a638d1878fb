#pragma once
// The Arabic text shaper: turns logical-order UTF-8 text into the string a plain
// left-to-right glyph renderer can draw. Every line is shaped on its own: Arabic
// letters become their contextual presentation forms (isolated, initial, medial,
// final) by the Unicode joining rules, lam followed by an alef becomes the lam-alef
// ligature, and the line is put into visual left-to-right order by the Unicode
// bidirectional algorithm, so Latin words and numbers inside Arabic keep their
// reading order. Line breaks stay where they were and lines keep their order.
//
// One direction rule for every caller (the translator, the dialogs, the scene
// texts, the Arabic input field): each line is a paragraph whose direction is that
// of its first strong letter, as the Unicode bidi algorithm defines it (rules P2,
// P3): right to left when it is Arabic or Hebrew, left to right when it is Latin or
// when there is none. So "VIP لا 5" keeps VIP on the left wherever it is shown, and
// "Motorway سباق" stays Latin-first. An Arabic text that must read right to left
// though it opens with a Latin word starts with U+200F RIGHT-TO-LEFT MARK; the mark
// steers the order and is left out of the result, like the other bidi controls.
//
// Rich-text markup is kept: a tag ("<b>", "</color>", "<size=40>", "<sprite=3/>")
// is neither shaped nor reordered and does not count as a letter for the direction.
// An opening tag and its closing tag wrap the same letters after ordering as before:
// "<b>مرحبا</b>" becomes "<b>" + the shaped word + "</b>". When ordering splits a
// tagged span into separate stretches (a span that crosses a change of direction),
// each stretch gets its own copy of the opening and closing tag, and a span that
// goes on over a line break is closed at the end of the line and opened again at
// the start of the next, so every line's markup is balanced. A tag without a
// partner (a lone "<br>", an unmatched "</i>", a self-closing tag, or a pair with
// nothing between it) stays in front of the letter that followed it.
// A tag is "<", an optional "/", a letter or "#", then anything up to the next ">"
// on the same line without another "<"; a "<" that does not open a tag is text.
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
};

// Line breaks: LF, CR, U+2028 and U+2029, each kept as it stands (so CR LF stays
// CR LF). Invalid UTF-8: every ill-formed stretch becomes U+FFFD (see utf8.h), which
// breaks joining like any non-joining character; the valid text around it is shaped.
// Bidi controls (the marks U+200E, U+200F, U+061C, the embeddings and overrides
// U+202A..U+202E and the isolates U+2066..U+2069) are applied and then left out of
// the result; other characters, marks included, pass through. A lone hamza (U+0621,
// which joins nothing) becomes its isolated form U+FE80 like every other letter.
class ArabicShaper {
 public:
  ArabicShaper();
  ~ArabicShaper();
  ArabicShaper(const ArabicShaper&) = delete;
  ArabicShaper& operator=(const ArabicShaper&) = delete;

  std::string Shape(std::string_view text, const ShapeOptions& options = {});
  // Writes into `out` (its content is replaced, its capacity reused).
  void Shape(std::string_view text, const ShapeOptions& options, std::string& out);

  struct Scratch;  // the per-text and per-line buffers (defined with the shaper)

 private:
  void TakeTag(int index);
  void ShapeLine(std::string_view text, const ShapeOptions& options, std::string& out);
  bool OrderLine(bool& rightToLeft);
  void WriteLine(std::string_view text, const ShapeOptions& options, bool rightToLeft, std::string& out);

  std::unique_ptr<Scratch> scratch;  // per-line buffers, sized by the longest line seen
};

// Shapes with a shaper kept per thread.
std::string ShapeArabic(std::string_view text, const ShapeOptions& options = {});

}  // namespace Engine::Text
