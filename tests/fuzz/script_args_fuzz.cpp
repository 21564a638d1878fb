// The argument parsing of session scripts on any bytes (NULs included): words
// cover the line in order and read back from it, numbers are accepted exactly in
// their strict shape and read as the standard conversion reads them, durations
// scale by their unit, and a quoted text never shows a control byte.
#include "fuzz_support.h"
#include "script_args.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using FuzzSupport::Check;

// Spells the accepted grammar out by hand, so the parser is judged against a second reading: an
// optional sign if allowed, digits, then optionally a dot with more digits. "12" and "0.5" pass;
// ".5", "5." and "1e3" do not.
bool StrictShape(std::string_view t, bool signAllowed) {
  size_t i = 0;
  if (signAllowed && i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  const size_t digits = i;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9')
    ++i;
  if (i == digits) return false;
  if (i == t.size()) return true;
  if (t[i++] != '.') return false;
  const size_t fraction = i;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9')
    ++i;
  // "5." ends with i equal to fraction, and "1.2.3" stops at its second dot before the end, so
  // both fail here.
  return i > fraction && i == t.size();
}

// Holds the parser to the shape in both directions: an accepted text must have it, and a text that
// has it may be refused only as out of range.
void Number(std::string_view text, bool signAllowed) {
  std::string why;
  const std::optional<double> value = Motorway::ParseDecimal(text, signAllowed, why);
  if (!value) {
    Check(why == "not a number" || why == "out of range", "an undocumented reason: " + why);
    Check(why == "out of range" || !StrictShape(text, signAllowed),
          "a number of the strict shape was refused");
    return;
  }
  Check(StrictShape(text, signAllowed), "accepted outside the strict shape");
  Check(std::isfinite(*value), "a number that is not finite");
  const std::string copy(text);  // strtod needs the terminating NUL
  Check(*value == std::strtod(copy.c_str(), nullptr), "read differently from strtod");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  std::vector<Motorway::ScriptToken> tokens;
  std::string why;
  if (Motorway::Tokenize(text, tokens, why)) {
    // End of the previous word. Each gap from here to the next word must be blank, as must the
    // tail after the last one, so no byte of the line is dropped unnoticed. In `a "b c"` the words
    // span 0 to 1 and 2 to 7, quotes included.
    size_t at = 0;
    for (const Motorway::ScriptToken& t : tokens) {
      Check(t.begin >= at && t.begin < t.end && t.end <= text.size(),
            "words out of order or outside the line");
      for (size_t i = at; i < t.begin; ++i)
        Check(text[i] == ' ' || text[i] == '\t', "skipped a non-blank byte");
      const std::string_view raw = text.substr(t.begin, t.end - t.begin);
      if (t.quoted) {
        Check(raw.size() >= 2 && raw.front() == '"' && raw.back() == '"', "a quoted word without its quotes");
        // The text may be shorter than what the quotes enclose, never longer: "b c" is 5 raw
        // bytes, so at most 3 of text.
        Check(t.text.size() <= raw.size() - 2, "a quoted word longer than its quotes hold");
      } else {
        Check(t.text == raw && raw.find_first_of(" \t") == std::string_view::npos,
              "a plain word differs from the line");
      }
      at = t.end;
      if (t.text.size() <= 40) {
        Number(t.text, false);
        Number(t.text, true);
      }
    }
    for (size_t i = at; i < text.size(); ++i)
      Check(text[i] == ' ' || text[i] == '\t', "ignored a trailing byte");
  } else {
    Check(why == "a quoted word is not closed" || why == "a quoted word runs into the next",
          "an undocumented reason: " + why);
  }

  // The whole input also goes to the number parsers without being split, so blanks and control
  // bytes reach them too.
  if (size <= 64) {
    Number(text, data[0] & 1);
    for (bool signRequired : {false, true})
      for (bool unitRequired : {false, true}) {
        std::string reason;
        const std::optional<double> seconds =
            Motorway::ParseDuration(text, signRequired, unitRequired, reason);
        if (!seconds) continue;
        Check(std::isfinite(*seconds), "a duration that is not finite");
        Check(signRequired || *seconds >= 0, "a negative duration without a sign");
        const char unit = text.back();
        // A missing unit counts as seconds, like 's'. For "1.5h" the amount is "1.5" and the
        // result must be exactly 1.5 * 3600 = 5400.
        const double scale = unit == 'd' ? 86400 : unit == 'h' ? 3600 : unit == 'm' ? 60 : 1;
        const std::string_view amount =
            unit == 'd' || unit == 'h' || unit == 'm' || unit == 's' ? text.substr(0, text.size() - 1) : text;
        // The amount is shorter than the text only when a unit was cut off.
        Check(!unitRequired || amount.size() < text.size(), "a duration without its required unit");
        std::string ignored;
        const std::optional<double> value = Motorway::ParseDecimal(amount, signRequired, ignored);
        Check(value && *value * scale == *seconds, "a duration that is not its amount times its unit");
      }
  }

  const std::string quoted = Motorway::Quote(text);
  Check(quoted.size() >= 2 && quoted.front() == '\'' && quoted.back() == '\'', "a quote without its marks");
  // Unsigned, because bytes from 0x80 up would be negative in a signed char and fail the lower
  // bound.
  for (unsigned char c : quoted)
    Check(c >= 0x20 && c != 0x7f, "a control byte in a quoted text");
  Check(quoted.size() <= 2 + 60 * 4 + 32, "a quoted text that is not cut short");
  return 0;
}
