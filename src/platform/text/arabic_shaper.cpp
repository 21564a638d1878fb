#include "platform/text/arabic_shaper.h"

#include "platform/text/utf8.h"

#include <fribidi.h>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <vector>

// How a text is shaped:
//   0. find the rich-text tags of the whole text and pair each opening tag with its
//      closing tag (a stack per tag name), so a span may cross lines;
// then, line by line:
//   1. decode it, dropping harakat when they are stripped and taking the tags out,
//      each letter remembering which spans are open over it;
//   2. move marks that sit between a lam and an alef behind the alef, so that the
//      pair is adjacent and can form its ligature (the marks then sit on it);
//   3. resolve the bidi levels of the line as one paragraph whose direction is that
//      of its first strong letter;
//   4. join and shape with FriBidi: presentation forms, lam-alef ligatures, mirrored
//      brackets in right-to-left runs;
//   5. reorder into visual order, keeping marks behind their base letter;
//   6. write it out, leaving out the fill FriBidi puts where a ligature's lam was and
//      the consumed bidi controls, substituting digits, and opening and closing tags
//      wherever the set of spans over the letters changes.
// A line with nothing at or above U+0590 comes out of 3-5 unchanged (its first
// strong letter, if any, is left-to-right), so it skips them and keeps its tags as
// they stood.

namespace Engine::Text {
namespace {

constexpr char32_t kLam = 0x0644;
constexpr char32_t kHamza = 0x0621;
constexpr char32_t kHamzaIsolated = 0xFE80;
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

// Zero-width steering characters a glyph renderer would draw as boxes.
bool IsBidiControl(char32_t c) {
  return c == 0x200E || c == 0x200F || c == 0x061C || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

char32_t OutputChar(char32_t c, bool arabicIndic) {
  if (c == kHamza) return kHamzaIsolated;  // joins nothing, so FriBidi leaves it unshaped
  return arabicIndic && c >= U'0' && c <= U'9' ? 0x0660 + (c - U'0') : c;
}

bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsNameChar(char c) {
  return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// "<" [ "/" ] letter, anything but "<", ">" or a line end, then ">".
struct TagSyntax {
  std::size_t end = 0;  // one past ">"; 0: no tag starts here
  bool closing = false;
  bool selfClosing = false;
  std::string_view name;
};

TagSyntax ReadTag(std::string_view text, std::size_t begin) {
  std::size_t i = begin + 1;
  TagSyntax tag;
  if (i < text.size() && text[i] == '/') {
    tag.closing = true;
    ++i;
  }
  if (i >= text.size() || !IsAsciiLetter(text[i])) return {};
  const std::size_t nameBegin = i;
  while (i < text.size() && IsNameChar(text[i]))
    ++i;
  tag.name = text.substr(nameBegin, i - nameBegin);
  while (i < text.size() && text[i] != '>' && text[i] != '<' && text[i] != '\n' && text[i] != '\r')
    ++i;
  if (i >= text.size() || text[i] != '>') return {};
  // A tag is copied as written, so it must be well-formed UTF-8 itself; ill-formed
  // bytes make it text, and the decoder replaces them.
  for (std::size_t p = nameBegin; p < i;) {
    const std::size_t at = p;
    if (DecodeNext(text, p) == kReplacementCharacter && text.substr(at, p - at) != "\xEF\xBF\xBD") return {};
  }
  tag.selfClosing = !tag.closing && text[i - 1] == '/';
  tag.end = i + 1;
  return tag;
}

}  // namespace

struct ArabicShaper::Scratch {
  // the text's tags, in text order
  struct Tag {
    std::size_t begin = 0, end = 0;  // bytes of the text
    int partner = -1;                // the other tag of a pair; -1: a lone tag
    bool closing = false;
  };
  std::vector<Tag> tags;
  std::vector<int> open;      // opening tags whose span is open at the current point, in opening order
  std::vector<bool> covered;  // per tag: an opening tag whose span has carried a letter

  // per line, in logical order until reordered
  std::vector<FriBidiChar> line;  // logical, then shaped, then visual
  std::vector<int> styles;        // per letter (logical): index into spanSets
  std::vector<std::vector<int>> spanSets;
  bool spanSetStale = true;                        // `open` changed since the last entry of spanSets
  std::vector<std::pair<std::size_t, int>> loose;  // (letter it precedes, tag), by letter

  std::vector<FriBidiCharType> types;
  std::vector<FriBidiBracketType> brackets;
  std::vector<FriBidiLevel> levels;
  std::vector<FriBidiArabicProp> props;
  std::vector<FriBidiStrIndex> map;  // visual position -> logical index
  std::vector<int> active;           // spans the written output has open
};

namespace {

using Scratch = ArabicShaper::Scratch;

// Pairs each opening tag with the nearest later closing tag of the same name that
// is not taken yet; a closing tag closes the innermost open span of its name.
void FindTags(std::string_view text, Scratch& s) {
  s.tags.clear();
  std::vector<std::pair<std::string_view, int>> unclosed;
  for (std::size_t i = text.find('<'); i != std::string_view::npos; i = text.find('<', i)) {
    const TagSyntax syntax = ReadTag(text, i);
    if (syntax.end == 0) {
      ++i;
      continue;
    }
    const int index = static_cast<int>(s.tags.size());
    s.tags.push_back({i, syntax.end, -1, syntax.closing});
    if (syntax.closing) {
      for (auto it = unclosed.rbegin(); it != unclosed.rend(); ++it) {
        if (it->first != syntax.name) continue;
        s.tags[static_cast<std::size_t>(it->second)].partner = index;
        s.tags.back().partner = it->second;
        unclosed.erase(std::next(it).base());
        break;
      }
    } else if (!syntax.selfClosing) {
      unclosed.emplace_back(syntax.name, index);
    }
    i = syntax.end;
  }
}

void AppendTag(std::string_view text, const Scratch::Tag& tag, std::string& out) {
  out.append(text.substr(tag.begin, tag.end - tag.begin));
}

// Moves the written output from the spans it has open to `wanted`: closes what
// `wanted` does not share (innermost first), writes `between`, opens the rest.
template <class Between>
void SwitchSpans(std::string_view text, Scratch& s, const std::vector<int>& wanted, Between between,
                 std::string& out) {
  std::size_t shared = 0;
  while (shared < s.active.size() && shared < wanted.size() && s.active[shared] == wanted[shared])
    ++shared;
  for (std::size_t k = s.active.size(); k > shared; --k) {
    const auto& opening = s.tags[static_cast<std::size_t>(s.active[k - 1])];
    AppendTag(text, s.tags[static_cast<std::size_t>(opening.partner)], out);
  }
  between();
  for (std::size_t k = shared; k < wanted.size(); ++k)
    AppendTag(text, s.tags[static_cast<std::size_t>(wanted[k])], out);
  s.active.assign(wanted.begin(), wanted.end());
}

// "لَا": the fatha between lam and alef would keep FriBidi from seeing the pair.
// Joining is unaffected (marks are transparent to it), so rotate the marks behind
// the alef: lam, alef, marks. The letters' spans move with them.
void MoveMarksOffLamAlef(std::vector<FriBidiChar>& line, std::vector<int>& styles) {
  const std::size_t n = line.size();
  for (std::size_t i = 0; i + 2 < n; ++i) {
    if (line[i] != kLam) continue;
    std::size_t j = i + 1;
    while (j < n && fribidi_get_joining_type(line[j]) == FRIBIDI_JOINING_TYPE_T)
      ++j;
    if (j > i + 1 && j < n && IsLigatureAlef(line[j])) {
      const auto first = static_cast<std::ptrdiff_t>(i) + 1, middle = static_cast<std::ptrdiff_t>(j);
      std::rotate(line.begin() + first, line.begin() + middle, line.begin() + middle + 1);
      std::rotate(styles.begin() + first, styles.begin() + middle, styles.begin() + middle + 1);
    }
  }
}

}  // namespace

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

  Scratch& s = *scratch;
  FindTags(text, s);
  s.covered.assign(s.tags.size(), false);
  s.open.clear();
  std::size_t nextTag = 0;
  std::size_t pos = 0;
  bool lineOpen = true;  // an empty text, or one ending in a break, still has a (last, empty) line
  while (lineOpen) {
    s.line.clear();
    s.styles.clear();
    s.spanSets.clear();
    s.spanSetStale = true;
    s.loose.clear();
    char32_t lineBreak = 0;
    while (pos < text.size()) {
      if (nextTag < s.tags.size() && pos == s.tags[nextTag].begin) {
        TakeTag(static_cast<int>(nextTag++));
        pos = s.tags[nextTag - 1].end;
        continue;
      }
      const char32_t c = DecodeNext(text, pos);
      if (IsLineBreak(c)) {
        lineBreak = c;
        break;
      }
      if (!options.KeepHarakat && IsHaraka(c)) continue;
      if (s.spanSetStale) {
        s.spanSets.push_back(s.open);
        for (int span : s.open)
          s.covered[static_cast<std::size_t>(span)] = true;
        s.spanSetStale = false;
      }
      s.line.push_back(c);
      s.styles.push_back(static_cast<int>(s.spanSets.size()) - 1);
    }
    ShapeLine(text, options, out);
    if (lineBreak != 0) {
      AppendUtf8(lineBreak, out);
    } else {
      lineOpen = false;
    }
  }
}

// A tag met while decoding: an opening tag of a pair opens its span, a closing one
// closes it; a pair with nothing between, and a tag without a partner, are kept as
// a point before the next letter.
void ArabicShaper::TakeTag(int index) {
  Scratch& s = *scratch;
  const Scratch::Tag& tag = s.tags[static_cast<std::size_t>(index)];
  const std::size_t at = s.line.size();
  if (tag.partner < 0) {
    s.loose.emplace_back(at, index);
    return;
  }
  if (!tag.closing) {
    s.open.push_back(index);
    s.spanSetStale = true;
    return;
  }
  const auto opened = std::find(s.open.begin(), s.open.end(), tag.partner);
  if (opened == s.open.end()) return;  // cannot happen: pairs are found in text order
  s.open.erase(opened);
  s.spanSetStale = true;
  if (!s.covered[static_cast<std::size_t>(tag.partner)]) {  // no letter carries it: keep both as points
    s.loose.emplace_back(at, tag.partner);
    s.loose.emplace_back(at, index);
  }
}

void ArabicShaper::ShapeLine(std::string_view text, const ShapeOptions& options, std::string& out) {
  Scratch& s = *scratch;
  std::vector<FriBidiChar>& line = s.line;
  const auto n = static_cast<FriBidiStrIndex>(line.size());
  const bool needsBidi =
      std::any_of(line.begin(), line.end(), [](FriBidiChar c) { return c >= kFirstRightToLeft; }) &&
      line.size() <= static_cast<std::size_t>(std::numeric_limits<FriBidiStrIndex>::max());
  // FriBidi indexes with int; a longer line (over two thousand million characters)
  // is written out in logical order rather than overflow it.
  const bool plain =
      s.loose.empty() && (s.spanSets.empty() || (s.spanSets.size() == 1 && s.spanSets[0].empty()));
  if (!needsBidi && plain) {  // no markup, nothing to order: the common English line
    for (FriBidiChar c : line)
      AppendUtf8(OutputChar(c, options.ArabicIndicDigits), out);
    return;
  }
  s.map.resize(line.size());
  for (FriBidiStrIndex i = 0; i < n; ++i)
    s.map[static_cast<std::size_t>(i)] = i;
  s.props.assign(line.size(), 0);
  s.levels.assign(line.size(), 0);
  bool rightToLeft = false;
  if (needsBidi && !OrderLine(rightToLeft)) {
    // FriBidi could not allocate: the line goes out in logical order rather than not at all.
    for (FriBidiStrIndex i = 0; i < n; ++i)
      s.map[static_cast<std::size_t>(i)] = i;
    s.props.assign(line.size(), 0);
    s.levels.assign(line.size(), 0);
    rightToLeft = false;
  }
  WriteLine(text, options, rightToLeft, out);
}

// Stages 2-5 on the current line; false when FriBidi fails (it cannot allocate).
bool ArabicShaper::OrderLine(bool& rightToLeft) {
  Scratch& s = *scratch;
  std::vector<FriBidiChar>& line = s.line;
  MoveMarksOffLamAlef(line, s.styles);

  // resolve levels, the paragraph taking the direction of its first strong letter
  const auto n = static_cast<FriBidiStrIndex>(line.size());
  s.types.resize(line.size());
  s.brackets.resize(line.size());
  fribidi_get_bidi_types(line.data(), n, s.types.data());
  fribidi_get_bracket_types(line.data(), n, s.types.data(), s.brackets.data());
  FriBidiParType baseDirection = FRIBIDI_PAR_ON;  // resolved to LTR or RTL by rules P2, P3
  if (fribidi_get_par_embedding_levels_ex(s.types.data(), s.brackets.data(), n, &baseDirection,
                                          s.levels.data()) == 0)
    return false;
  rightToLeft = baseDirection == FRIBIDI_PAR_RTL;

  // join and shape (in logical order)
  fribidi_get_joining_types(line.data(), n, s.props.data());
  fribidi_join_arabic(s.types.data(), n, s.levels.data(), s.props.data());
  fribidi_shape(FRIBIDI_FLAG_SHAPE_ARAB_PRES | FRIBIDI_FLAG_SHAPE_ARAB_LIGA | FRIBIDI_FLAG_SHAPE_MIRRORING,
                s.levels.data(), n, s.props.data(), line.data());

  // reorder
  return fribidi_reorder_line(FRIBIDI_FLAG_REORDER_NSM, s.types.data(), n, 0, baseDirection, s.levels.data(),
                              line.data(), s.map.data()) != 0;
}

// Stage 6. The ligature flag sits on the logical slot of the lam that FriBidi
// replaced by a fill character; a fill that came with the input is kept. A lone
// tag stands before its letter in reading order: on its left in a left-to-right
// run, on its right in a right-to-left one.
void ArabicShaper::WriteLine(std::string_view text, const ShapeOptions& options, bool rightToLeft,
                             std::string& out) {
  Scratch& s = *scratch;
  const std::vector<FriBidiChar>& line = s.line;
  auto writeLoose = [&](std::size_t letter) {
    // s.loose is ordered by letter; few per line, so a scan is fine
    for (const auto& [at, tag] : s.loose)
      if (at == letter) AppendTag(text, s.tags[static_cast<std::size_t>(tag)], out);
  };
  const std::size_t n = line.size();
  s.active.clear();
  if (rightToLeft) writeLoose(n);  // the logical end of a right-to-left line is its left edge
  for (std::size_t v = 0; v < n; ++v) {
    const auto logical = static_cast<std::size_t>(s.map[v]);
    const bool hidden = (s.props[logical] & FRIBIDI_MASK_LIGATURED) || IsBidiControl(line[v]);
    const bool rightToLeftLetter = (s.levels[logical] & 1) != 0;
    if (hidden) {
      writeLoose(logical);
      continue;
    }
    const std::vector<int>& spans = s.spanSets[static_cast<std::size_t>(s.styles[logical])];
    SwitchSpans(
        text, s, spans,
        [&] {
          if (!rightToLeftLetter) writeLoose(logical);
        },
        out);
    AppendUtf8(OutputChar(line[v], options.ArabicIndicDigits), out);
    if (rightToLeftLetter) writeLoose(logical);
  }
  SwitchSpans(
      text, s, {}, [] {}, out);
  if (!rightToLeft) writeLoose(n);
}

std::string ShapeArabic(std::string_view text, const ShapeOptions& options) {
  thread_local ArabicShaper shaper;
  return shaper.Shape(text, options);
}

}  // namespace Engine::Text
