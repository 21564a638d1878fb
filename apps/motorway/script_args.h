#pragma once
// The arguments of a script line: split into words (a word in double quotes may
// hold spaces, with \" and \\ inside), and numbers read strictly: plain decimals
// ("12", "0.5", "-3"), no exponent, no hexadecimal, nothing after them. A line
// either reads whole or is refused with a reason; nothing here recurses or reads
// past what it was given (a NUL is a character like any other).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Motorway {

struct ScriptToken {
  std::string text;  // unquoted
  size_t begin = 0;  // offsets of the raw token in the argument text
  size_t end = 0;
  bool quoted = false;
};

// Splits `argument` into tokens; false with `why` set on an unterminated quote.
bool Tokenize(std::string_view argument, std::vector<ScriptToken>& tokens, std::string& why);

// A decimal number, the sign allowed when `signAllowed`. Nothing when the text is
// not one (`why`: "not a number") or does not fit a double ("out of range").
std::optional<double> ParseDecimal(std::string_view text, bool signAllowed, std::string& why);

// A duration: a decimal and a unit d, h, m or s ("1.5h", "90s"); the unit may be
// left out (seconds) unless `unitRequired`; the sign is required when
// `signRequired`, refused otherwise. Seconds, or nothing with `why` set.
std::optional<double> ParseDuration(std::string_view text, bool signRequired, bool unitRequired,
                                    std::string& why);

// `text` quoted for a message: control bytes escaped, at most about 60 characters.
std::string Quote(std::string_view text);

}  // namespace Motorway
