#include "platform/ui_render/label_markup.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace Engine::UI::Render {
namespace {

constexpr std::string_view kLeftToRightOverride = "\u202D";
constexpr std::string_view kPopDirectional = "\u202C";
constexpr std::string_view kSpriteBox = "\u25A1";  // WHITE SQUARE stands for an inline sprite
constexpr int kUnitsToLayout = 1024;               // the layout library's fixed-point scale
constexpr float kLargestSpanSize = 4096.0f;        // UI units; a larger <size> is clamped

struct NamedColour {
  std::string_view name;
  std::string_view hex;
};
constexpr std::array kNamedColours{NamedColour{"black", "#000000"},  NamedColour{"white", "#FFFFFF"},
                                   NamedColour{"red", "#FF0000"},    NamedColour{"green", "#00FF00"},
                                   NamedColour{"blue", "#0000FF"},   NamedColour{"yellow", "#FFFF00"},
                                   NamedColour{"orange", "#FFA500"}, NamedColour{"purple", "#A020F0"}};

// One open span: the tag's name (to match its closing tag) and the span it opened.
struct OpenSpan {
  std::string name;
  std::string open;
};

void AppendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out += c;
    }
  }
}

// Each line starts a new paragraph, which ends any override: open one per line.
void AppendText(std::string& out, std::string_view text) {
  size_t from = 0;
  for (size_t nl = text.find('\n'); nl != std::string_view::npos; nl = text.find('\n', from)) {
    AppendEscaped(out, text.substr(from, nl - from));
    out += kPopDirectional;
    out += '\n';
    out += kLeftToRightOverride;
    from = nl + 1;
  }
  AppendEscaped(out, text.substr(from));
}

bool IsHexColour(std::string_view v) {
  if (v.size() != 7 && v.size() != 9) return false;
  if (v[0] != '#') return false;
  return std::all_of(v.begin() + 1, v.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

std::string Unquoted(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  return std::string(v);
}

// The span a colour tag opens; empty when the value is no colour.
std::string ColourSpan(std::string_view value) {
  std::string v = Unquoted(value);
  std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const NamedColour& n : kNamedColours)
    if (v == n.name) return fmt::format("<span foreground=\"{}\">", n.hex);
  if (!IsHexColour(v)) return {};
  if (v.size() == 9)  // #RRGGBBAA: the layout library takes the alpha apart
    return fmt::format("<span foreground=\"{}\" fgalpha=\"{}\">", v.substr(0, 7),
                       std::clamp(std::stoi(v.substr(7), nullptr, 16) * 257, 1, 65535));
  return fmt::format("<span foreground=\"{}\">", v);
}

// The span a size tag opens; empty when the value is no size.
std::string SizeSpan(std::string_view value, float fontSize) {
  std::string v = Unquoted(value);
  bool percent = false;
  if (!v.empty() && v.back() == '%') {
    percent = true;
    v.pop_back();
  }
  float number = 0;
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), number);
  if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(number) || number <= 0) return {};
  const float size = std::min(percent ? fontSize * number / 100.0f : number, kLargestSpanSize);
  return fmt::format("<span size=\"{}\">", std::max(1, static_cast<int>(std::lround(size * kUnitsToLayout))));
}

// Reads the tag `tag` (without its brackets) into `out`; false when it is not one
// of ours, so it is shown as typed.
bool ApplyTag(std::string_view tag, float fontSize, std::vector<OpenSpan>& open, std::string& out) {
  const bool closing = !tag.empty() && tag[0] == '/';
  if (closing) tag.remove_prefix(1);
  const size_t eq = tag.find('=');
  std::string name(tag.substr(0, std::min(eq, tag.find(' '))));
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  const std::string_view value = eq == std::string_view::npos ? std::string_view() : tag.substr(eq + 1);

  if (!closing && (name == "br" || name == "br/")) {
    AppendText(out, "\n");
    return true;
  }
  if (!closing && name == "sprite") {
    out += kSpriteBox;
    return true;
  }
  if (closing) {
    if (name != "b" && name != "i" && name != "u" && name != "s" && name != "color" && name != "size")
      return false;
    // Close down to the matching span and reopen what was opened after it.
    auto match = std::find_if(open.rbegin(), open.rend(), [&](const OpenSpan& s) { return s.name == name; });
    if (match == open.rend()) return true;  // nothing to close: dropped
    const size_t index = static_cast<size_t>(open.rend() - match) - 1;
    for (size_t i = open.size(); i-- > index;)
      out += "</span>";
    open.erase(open.begin() + static_cast<std::ptrdiff_t>(index));
    for (size_t i = index; i < open.size(); ++i)
      out += open[i].open;
    return true;
  }
  std::string span;
  if (name == "b" && value.empty()) span = "<span weight=\"bold\">";
  if (name == "i" && value.empty()) span = "<span style=\"italic\">";
  if (name == "u" && value.empty()) span = "<span underline=\"single\">";
  if (name == "s" && value.empty()) span = "<span strikethrough=\"true\">";
  if (name == "color") span = ColourSpan(value);
  if (name == "size") span = SizeSpan(value, fontSize);
  if (span.empty()) return false;
  out += span;
  open.push_back({std::move(name), std::move(span)});
  return true;
}

}  // namespace

std::string LabelMarkup(std::string_view text, bool richText, float fontSize) {
  std::string out;
  out.reserve(text.size() + 32);
  out += kLeftToRightOverride;
  std::vector<OpenSpan> open;
  size_t from = 0;
  while (from < text.size()) {
    const size_t lt = richText ? text.find('<', from) : std::string_view::npos;
    if (lt == std::string_view::npos) {
      AppendText(out, text.substr(from));
      break;
    }
    AppendText(out, text.substr(from, lt - from));
    // A tag ends at the next ">" on the same line, with no "<" before it.
    const size_t gt = text.find_first_of("<>\n", lt + 1);
    if (gt == std::string_view::npos || text[gt] != '>' ||
        !ApplyTag(text.substr(lt + 1, gt - lt - 1), fontSize, open, out)) {
      AppendText(out, "<");
      from = lt + 1;
      continue;
    }
    from = gt + 1;
  }
  for (size_t i = open.size(); i-- > 0;)
    out += "</span>";
  out += kPopDirectional;
  return out;
}

}  // namespace Engine::UI::Render
