/*
 * Splits a line into words, reads strictly shaped numbers and durations from text, and quotes text
 * for messages. The parsers report failure through their return value and put a short reason in
 * why, which the caller wraps with its own context.
 */
#include "script_args.h"

#include <fmt/core.h>

#include <charconv>
#include <cmath>

namespace Motorway {

// Replaces the contents of tokens. On failure it holds the words read before the bad one. A blank
// line succeeds with no tokens, while "" gives one empty token marked as quoted.
bool Tokenize(std::string_view s, std::vector<ScriptToken>& tokens, std::string& why) {
  tokens.clear();
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] == ' ' || s[i] == '\t') {
      ++i;
      continue;
    }
    ScriptToken token;
    token.begin = i;
    if (s[i] == '"') {
      token.quoted = true;
      ++i;
      bool closed = false;
      while (i < s.size()) {
        const char c = s[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\' && i < s.size() && (s[i] == '"' || s[i] == '\\')) {
          token.text += s[i++];
          continue;
        }
        token.text += c;
      }
      if (!closed) {
        why = "a quoted word is not closed";
        return false;
      }
      if (i < s.size() && s[i] != ' ' && s[i] != '\t') {
        why = "a quoted word runs into the next";
        return false;
      }
    } else {
      while (i < s.size() && s[i] != ' ' && s[i] != '\t')
        token.text += s[i++];
    }
    token.end = i;
    tokens.push_back(std::move(token));
  }
  return true;
}

// The shape is checked by hand first, because from_chars alone would also take "inf" or stop
// quietly at trailing text. Digits are needed on both sides of a point, so ".5" and "5." are
// refused.
std::optional<double> ParseDecimal(std::string_view text, bool signAllowed, std::string& why) {
  // the shape: [sign] digits [. digits]
  size_t i = 0;
  bool negative = false;
  if (signAllowed && i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const size_t digits = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9')
    ++i;
  bool shaped = i > digits;
  if (shaped && i < text.size() && text[i] == '.') {
    const size_t fraction = ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
      ++i;
    shaped = i > fraction;
  }
  if (!shaped || i != text.size()) {
    why = "not a number";
    return std::nullopt;
  }

  // the value; from_chars reads any length in one pass
  double value = 0;
  // Starts after the sign, since from_chars does not accept a leading plus.
  const char* first = text.data() + digits;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(first, last, value, std::chars_format::fixed);
  if (error == std::errc::result_out_of_range || !std::isfinite(value)) {
    why = "out of range";
    return std::nullopt;
  }
  if (error != std::errc() || end != last) {
    why = "not a number";
    return std::nullopt;
  }
  return negative ? -value : value;
}

// Returns seconds: "+1.5h" gives 1.5 * 3600 = 5400. A sign is accepted only where it is required,
// so "-5s" fails as not a number when signRequired is false.
std::optional<double> ParseDuration(std::string_view text, bool signRequired, bool unitRequired,
                                    std::string& why) {
  if (signRequired && (text.empty() || (text[0] != '+' && text[0] != '-'))) {
    why = "no sign";
    return std::nullopt;
  }
  double unit = 1.0;
  if (!text.empty()) {
    switch (text.back()) {
      case 'd':
        unit = 86400.0;
        break;
      case 'h':
        unit = 3600.0;
        break;
      case 'm':
        unit = 60.0;
        break;
      case 's':
        break;
      default:
        // Zero marks that the last character is no unit letter and must stay part of the number.
        unit = 0.0;
    }
  }
  if (unit != 0.0) {
    text.remove_suffix(1);
  } else if (unitRequired) {
    why = "no unit";
    return std::nullopt;
  } else {
    unit = 1.0;
  }
  const std::optional<double> amount = ParseDecimal(text, signRequired, why);
  if (!amount) return std::nullopt;
  const double seconds = *amount * unit;
  // A finite amount can still overflow once multiplied by the unit.
  if (!std::isfinite(seconds)) {
    why = "out of range";
    return std::nullopt;
  }
  return seconds;
}

// The limit counts input bytes, so an escaped byte counts once though it prints as four
// characters. Exactly 60 bytes are shown whole; 61 show the first 60 and then "... (61 bytes)".
std::string Quote(std::string_view text) {
  constexpr size_t kShown = 60;  // long enough for any sane argument, short enough for a 26k-digit one
  std::string out = "'";
  size_t shown = 0;
  for (size_t i = 0; i < text.size(); ++i, ++shown) {
    if (shown == kShown) {
      out += fmt::format("... ({} bytes)", text.size());
      break;
    }
    // Without the unsigned cast, bytes from 0x80 up could be negative and be escaped as control
    // characters, breaking UTF-8 text.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7f)
      out += fmt::format("\\x{:02x}", c);
    else
      out += static_cast<char>(c);
  }
  return out + "'";
}

}  // namespace Motorway
