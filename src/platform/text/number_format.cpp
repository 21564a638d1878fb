#include "platform/text/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace Engine::Text {
namespace {

// Adds one unit in the last place of the digits in text[begin, end) (a '.' is skipped).
// Returns false when the carry runs off the front (999 -> 000).
bool CarryUp(std::string& text, size_t begin, size_t end) {
  for (size_t i = end; i-- > begin;) {
    if (text[i] == '.') continue;
    if (text[i] != '9') {
      ++text[i];
      return true;
    }
    text[i] = '0';
  }
  return false;
}

// Whether the exact value of `magnitude` (>= 0) lies exactly halfway between two
// texts of `decimals` decimals. The fixed-point expansion of a double is finite,
// so writing enough digits shows it exactly.
bool HalfAt(const char* begin, const char* end, int decimals) {
  const char* point = std::find(begin, end, '.');
  const char* digit = point + 1 + decimals;
  if (digit >= end || *digit != '5') return false;
  return std::all_of(digit + 1, end, [](char c) { return c == '0'; });
}

bool IsExactHalf(double magnitude, int decimals) {
  // A cheap look first: a half shows as 5 and zeros in the next digits, which most values do not.
  char near[340 + 120];
  const auto shown = std::to_chars(near, near + sizeof near, magnitude, std::chars_format::fixed, decimals + 20);
  if (!HalfAt(near, shown.ptr, decimals)) return false;
  // 1074 fractional digits hold the exact value of any double; 309 integer digits its whole part.
  char exact[309 + 1 + 1100];
  const auto result = std::to_chars(exact, exact + sizeof exact, magnitude, std::chars_format::fixed, 1100);
  return HalfAt(exact, result.ptr, decimals);
}

}  // namespace

std::string FormatFixed(double value, int decimals, char decimalSeparator) {
  decimals = std::clamp(decimals, 0, 99);
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  const bool negative = std::signbit(value);
  const double magnitude = std::fabs(value);

  // Correctly rounded, with ties to even; only a tie can differ from the runtime's rule.
  char buffer[420];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, decimals);
  std::string text(buffer, result.ptr);
  if (IsExactHalf(magnitude, decimals)) {
    // to_chars went to even. Away from zero is the larger text: if it went down, go up one unit.
    char wider[440];
    const auto w = std::to_chars(wider, wider + sizeof wider, magnitude, std::chars_format::fixed, decimals + 1);
    std::string truncated(wider, w.ptr - 1);  // the exact digits up to `decimals`, the 5 dropped
    if (!truncated.empty() && truncated.back() == '.') truncated.pop_back();
    if (text == truncated) {
      if (!CarryUp(text, 0, text.size())) text.insert(text.begin(), '1');
    }
  }
  if (negative) text.insert(text.begin(), '-');
  if (decimalSeparator != '.')
    std::replace(text.begin(), text.end(), '.', decimalSeparator);
  return text;
}

}  // namespace Engine::Text
