#include "platform/text/arabic_shaper.h"

#include "platform/text/utf8.h"

#include <fribidi.h>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <vector>

// How a line is shaped, in order:
//   1. decode it, dropping harakat when they are stripped;
//   2. move marks that sit between a lam and an alef behind the alef, so that the
//      pair is adjacent and can form its ligature (the marks then sit on it);
//   3. resolve the bidi levels of the line as one paragraph;
//   4. join and shape with FriBidi: presentation forms, lam-alef ligatures, mirrored
//      brackets in right-to-left runs;
//   5. reorder into visual order, keeping marks behind their base letter;
//   6. write it out, leaving out the fill FriBidi puts where a ligature's lam was and
//      the consumed bidi controls, and substituting digits.
// A line with nothing at or above U+0590 in a left-to-right or automatic paragraph
// comes out of 3-5 unchanged, so it skips them.

namespace Engine::Text {
namespace {

constexpr char32_t kLam = 0x0644;
constexpr char32_t kFirstRightToLeft = 0x0590;  // Hebrew; nothing below has a right-to-left type

bool IsLineBreak(char32_t c) {
  return c == U'\n' || c == U'\r' || c == 0x2028 || c == 0x2029;
}

bool IsHaraka(char32_t c) {
  return (c >= 0x064B && c <= 0x0652) || c == 0x0670 || (c >= 0xFE70 && c <= 0xFE7F && c != 0xFE73) ||
         (c >= 0xFC5E && c <= 0xFC63);
}

// The alefs that form a lam-alef ligature: madda, hamza above, hamza below, plain.
bool IsLigatureAlef(char32_t c) {
  return c == 0x0622 || c == 0x0623 || c == 0x0625 || c == 0x0627;
}

bool IsBidiControl(char32_t c) {
  return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

char32_t OutputDigit(char32_t c, bool arabicIndic) {
  return arabicIndic && c >= U'0' && c <= U'9' ? 0x0660 + (c - U'0') : c;
}

void AppendInLogicalOrder(const std::vector<FriBidiChar>& line, bool arabicIndicDigits, std::string& out) {
  for (FriBidiChar c : line)
    AppendUtf8(OutputDigit(c, arabicIndicDigits), out);
}

FriBidiParType ParagraphType(BaseDirection direction) {
  switch (direction) {
    case BaseDirection::LeftToRight:
      return FRIBIDI_PAR_LTR;
    case BaseDirection::RightToLeft:
      return FRIBIDI_PAR_RTL;
    case BaseDirection::Auto:
      break;
  }
  return FRIBIDI_PAR_ON;
}

// "لَا": the fatha between lam and alef would keep FriBidi from seeing the pair.
// Joining is unaffected (marks are transparent to it), so rotate the marks behind
// the alef: lam, alef, marks.
void MoveMarksOffLamAlef(std::vector<FriBidiChar>& line) {
  const std::size_t n = line.size();
  for (std::size_t i = 0; i + 2 < n; ++i) {
    if (line[i] != kLam) continue;
    std::size_t j = i + 1;
    while (j < n && fribidi_get_joining_type(line[j]) == FRIBIDI_JOINING_TYPE_T)
      ++j;
    if (j > i + 1 && j < n && IsLigatureAlef(line[j])) {
      std::rotate(line.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                  line.begin() + static_cast<std::ptrdiff_t>(j),
                  line.begin() + static_cast<std::ptrdiff_t>(j) + 1);
    }
  }
}

}  // namespace

struct ArabicShaper::Scratch {
  std::vector<FriBidiChar> line;  // logical, then shaped, then visual
  std::vector<FriBidiCharType> types;
  std::vector<FriBidiBracketType> brackets;
  std::vector<FriBidiLevel> levels;
  std::vector<FriBidiArabicProp> props;
  std::vector<FriBidiStrIndex> map;  // visual position -> logical index
};

ArabicShaper::ArabicShaper() : scratch(std::make_unique<Scratch>()) {}
ArabicShaper::~ArabicShaper() = default;

std::string ArabicShaper::Shape(std::string_view text, const ShapeOptions& options) {
  std::string out;
  Shape(text, options, out);
  return out;
}

void ArabicShaper::Shape(std::string_view text, const ShapeOptions& options, std::string& out) {
  out.clear();
  // Arabic letters take two bytes, their presentation forms three.
  out.reserve(text.size() + text.size() / 2 + 4);

  std::vector<FriBidiChar>& line = scratch->line;
  std::size_t pos = 0;
  bool lineOpen = true;  // an empty text, or one ending in a break, still has a (last, empty) line
  while (lineOpen) {
    line.clear();
    char32_t lineBreak = 0;
    while (pos < text.size()) {
      const char32_t c = DecodeNext(text, pos);
      if (IsLineBreak(c)) {
        lineBreak = c;
        break;
      }
      if (!options.KeepHarakat && IsHaraka(c)) continue;
      line.push_back(c);
    }
    ShapeLine(options, out);
    if (lineBreak != 0) {
      AppendUtf8(lineBreak, out);
    } else {
      lineOpen = false;
    }
  }
}

void ArabicShaper::ShapeLine(const ShapeOptions& options, std::string& out) {
  std::vector<FriBidiChar>& line = scratch->line;
  if (line.empty()) return;
  const bool needsBidi =
      options.Direction == BaseDirection::RightToLeft ||
      std::any_of(line.begin(), line.end(), [](FriBidiChar c) { return c >= kFirstRightToLeft; });
  // FriBidi indexes with int; a longer line (over two thousand million characters)
  // is written out in logical order rather than overflow it.
  if (!needsBidi || line.size() > static_cast<std::size_t>(std::numeric_limits<FriBidiStrIndex>::max())) {
    AppendInLogicalOrder(line, options.ArabicIndicDigits, out);
    return;
  }

  MoveMarksOffLamAlef(line);

  // resolve levels
  const auto n = static_cast<FriBidiStrIndex>(line.size());
  Scratch& s = *scratch;
  s.types.resize(line.size());
  s.brackets.resize(line.size());
  s.levels.resize(line.size());
  s.props.resize(line.size());
  s.map.resize(line.size());
  fribidi_get_bidi_types(line.data(), n, s.types.data());
  fribidi_get_bracket_types(line.data(), n, s.types.data(), s.brackets.data());
  FriBidiParType baseDirection = ParagraphType(options.Direction);
  // Both calls answer 0 only when FriBidi cannot allocate; the line then goes out in
  // logical order rather than not at all.
  if (fribidi_get_par_embedding_levels_ex(s.types.data(), s.brackets.data(), n, &baseDirection,
                                          s.levels.data()) == 0) {
    AppendInLogicalOrder(line, options.ArabicIndicDigits, out);
    return;
  }

  // join and shape (in logical order)
  fribidi_get_joining_types(line.data(), n, s.props.data());
  fribidi_join_arabic(s.types.data(), n, s.levels.data(), s.props.data());
  fribidi_shape(FRIBIDI_FLAG_SHAPE_ARAB_PRES | FRIBIDI_FLAG_SHAPE_ARAB_LIGA | FRIBIDI_FLAG_SHAPE_MIRRORING,
                s.levels.data(), n, s.props.data(), line.data());

  // reorder
  for (FriBidiStrIndex i = 0; i < n; ++i)
    s.map[static_cast<std::size_t>(i)] = i;
  if (fribidi_reorder_line(FRIBIDI_FLAG_REORDER_NSM, s.types.data(), n, 0, baseDirection, s.levels.data(),
                           line.data(), s.map.data()) == 0) {
    AppendInLogicalOrder(line, options.ArabicIndicDigits, out);
    return;
  }

  // write out: the ligature flag sits on the logical slot of the lam that FriBidi
  // replaced by a fill character; a fill that came with the input is kept.
  for (std::size_t v = 0; v < line.size(); ++v) {
    const auto logical = static_cast<std::size_t>(s.map[v]);
    if (s.props[logical] & FRIBIDI_MASK_LIGATURED) continue;
    if (IsBidiControl(line[v])) continue;
    AppendUtf8(OutputDigit(line[v], options.ArabicIndicDigits), out);
  }
}

std::string ShapeArabic(std::string_view text, const ShapeOptions& options) {
  thread_local ArabicShaper shaper;
  return shaper.Shape(text, options);
}

}  // namespace Engine::Text
