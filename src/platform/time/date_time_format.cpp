/*
 * Turns a time point into text and back, with both directions driven by the same token list built
 * from the pattern. Formatting splits the time into calendar and clock parts once, then writes
 * token after token. Parsing walks the text with a single cursor and collects raw numbers into the
 * same parts structure. Only after the whole text has matched does it adjust the hour, check the
 * ranges and build the time point. No state is kept between calls, so the pattern is tokenized
 * anew each time.
 */
#include "platform/time/date_time_format.h"

#include <date/date.h>
#include <fmt/format.h>

#include <cstdint>
#include <vector>

namespace Engine {

namespace {

enum class Field { Literal, Day, Month, Year, Hour24, Hour12, Minute, Second, Fraction, Designator };

// The width tells the parser how many digits to read. The formatter uses it for Fraction alone and
// has the other widths in its format strings, so a changed width must be changed in both places.
struct Token {
  Field field;
  int width = 0;        // digits of a numeric field
  std::string literal;  // for Literal
};

// The pattern as fields and literals. A letter run the runtime does not know in
// this role (say "yy") is taken as literal text, as no stamp of ours uses one.
std::vector<Token> Tokenize(std::string_view pattern) {
  std::vector<Token> tokens;
  // Neighbouring literal pieces are merged into one token, so a parse error quotes the whole
  // expected stretch.
  auto literal = [&](std::string_view text) {
    if (!tokens.empty() && tokens.back().field == Field::Literal)
      tokens.back().literal += text;
    else
      tokens.push_back({Field::Literal, 0, std::string(text)});
  };
  for (size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    if (c == '\'') {
      const size_t end = pattern.find('\'', i + 1);
      // A quote that is never closed takes the rest of the pattern as literal text.
      const size_t stop = end == std::string_view::npos ? pattern.size() : end;
      literal(pattern.substr(i + 1, stop - i - 1));
      i = stop == pattern.size() ? stop : stop + 1;
      continue;
    }
    // The whole run of one character is taken before it is compared, so "ddd" is one unknown run
    // and becomes literal text, not "dd" followed by "d".
    size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c)
      ++run;
    const std::string_view letters = pattern.substr(i, run);
    if (letters == "dd")
      tokens.push_back({Field::Day, 2, {}});
    else if (letters == "MM")
      tokens.push_back({Field::Month, 2, {}});
    else if (letters == "yyyy")
      tokens.push_back({Field::Year, 4, {}});
    else if (letters == "HH")
      tokens.push_back({Field::Hour24, 2, {}});
    else if (letters == "hh")
      tokens.push_back({Field::Hour12, 2, {}});
    else if (letters == "mm")
      tokens.push_back({Field::Minute, 2, {}});
    else if (letters == "ss")
      tokens.push_back({Field::Second, 2, {}});
    else if (c == 'f' && run <= 7)
      tokens.push_back({Field::Fraction, static_cast<int>(run), {}});
    else if (letters == "tt")
      tokens.push_back({Field::Designator, 2, {}});
    else
      literal(letters);
    i += run;
  }
  return tokens;
}

// A field the pattern lacks keeps its default when parsing, so a pattern with only a date gives
// midnight.
struct Parts {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int64_t micros = 0;
};

Parts Split(TimePoint time) {
  // Rounding down, not toward zero, keeps the time within the day non-negative for instants before
  // 1970 as well.
  const auto days = std::chrono::floor<date::days>(time);
  const date::year_month_day ymd{days};
  const auto inDay = time - days;
  Parts p;
  p.year = static_cast<int>(ymd.year());
  p.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  p.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  const int64_t us = inDay.count();
  p.hour = static_cast<int>(us / 3'600'000'000LL);
  p.minute = static_cast<int>(us / 60'000'000LL % 60);
  p.second = static_cast<int>(us / 1'000'000LL % 60);
  p.micros = us % 1'000'000LL;
  return p;
}

// The first `width` digits of the microseconds, then zeros past the sixth.
std::string FractionDigits(int64_t micros, int width) {
  // Padding to six digits first keeps leading zeros: 1234 microseconds are "001234", and width 3
  // gives "001". Extra digits are cut off, never rounded.
  std::string digits = fmt::format("{:06d}", micros);
  digits.resize(static_cast<size_t>(width), '0');
  return digits;
}

}  // namespace

std::string FormatDateTime(TimePoint time, std::string_view pattern) {
  const Parts p = Split(time);
  std::string out;
  for (const Token& t : Tokenize(pattern)) {
    switch (t.field) {
      case Field::Literal:
        out += t.literal;
        break;
      case Field::Day:
        out += fmt::format("{:02d}", p.day);
        break;
      case Field::Month:
        out += fmt::format("{:02d}", p.month);
        break;
      case Field::Year:
        out += fmt::format("{:04d}", p.year);
        break;
      case Field::Hour24:
        out += fmt::format("{:02d}", p.hour);
        break;
      case Field::Hour12:
        // Hours 0 and 12 both show as 12, and 13 shows as 01.
        out += fmt::format("{:02d}", p.hour % 12 == 0 ? 12 : p.hour % 12);
        break;
      case Field::Minute:
        out += fmt::format("{:02d}", p.minute);
        break;
      case Field::Second:
        out += fmt::format("{:02d}", p.second);
        break;
      case Field::Fraction:
        out += FractionDigits(p.micros, t.width);
        break;
      case Field::Designator:
        out += p.hour < 12 ? "AM" : "PM";
        break;
    }
  }
  return out;
}

DateTimeParse ParseDateTime(std::string_view text, std::string_view pattern) {
  auto fail = [&](std::string why) { return DateTimeParse{std::nullopt, std::move(why)}; };
  Parts p;
  bool sawHour12 = false;
  int designator = -1;  // 0 AM, 1 PM, -1 none
  size_t at = 0;
  for (const Token& t : Tokenize(pattern)) {
    if (t.field == Field::Literal) {
      // The cursor never passes the end of the text, so substr cannot throw here; near the end it
      // returns a shorter piece, which fails the comparison.
      if (text.substr(at, t.literal.size()) != t.literal)
        return fail(fmt::format("expected \"{}\" at character {}", t.literal, at + 1));
      at += t.literal.size();
      continue;
    }
    if (t.field == Field::Designator) {
      const std::string_view mark = text.substr(at, 2);
      if (mark != "AM" && mark != "PM") return fail(fmt::format("expected AM or PM at character {}", at + 1));
      designator = mark == "PM";
      at += 2;
      continue;
    }
    int64_t value = 0;
    for (int d = 0; d < t.width; ++d, ++at) {
      // Subtracting the digits already read makes the message point at the start of the field,
      // counted from 1.
      if (at >= text.size() || text[at] < '0' || text[at] > '9')
        return fail(fmt::format("expected {} digits at character {}", t.width, at + 1 - d));
      value = value * 10 + (text[at] - '0');
    }
    switch (t.field) {
      case Field::Day:
        p.day = static_cast<int>(value);
        break;
      case Field::Month:
        p.month = static_cast<int>(value);
        break;
      case Field::Year:
        p.year = static_cast<int>(value);
        break;
      case Field::Hour24:
        p.hour = static_cast<int>(value);
        break;
      case Field::Hour12:
        p.hour = static_cast<int>(value);
        sawHour12 = true;
        break;
      case Field::Minute:
        p.minute = static_cast<int>(value);
        break;
      case Field::Second:
        p.second = static_cast<int>(value);
        break;
      case Field::Fraction: {
        // Scales the digits to microseconds: "123" becomes 123000, and "1234567" becomes 123456.
        int64_t micros = value;
        for (int d = t.width; d < 6; ++d)
          micros *= 10;
        for (int d = 6; d < t.width; ++d)
          micros /= 10;  // a seventh digit is below our resolution
        p.micros = micros;
        break;
      }
      default:
        break;
    }
  }
  if (at != text.size()) return fail(fmt::format("unexpected text after character {}", at));

  // hour and designator, as the runtime adjusts them
  if (sawHour12 && (p.hour < 1 || p.hour > 12)) return fail(fmt::format("hour {} is not 01-12", p.hour));
  // This must come before the general hour check. With PM, 2 becomes 14 while 12 and 14 stay as
  // they are; with AM, 12 becomes 0.
  if (designator == 0) {
    if (p.hour > 12) return fail(fmt::format("hour {} with AM", p.hour));
    if (p.hour == 12) p.hour = 0;
  } else if (designator == 1) {
    if (p.hour > 23) return fail(fmt::format("hour {} is not 00-23", p.hour));
    if (p.hour < 12) p.hour += 12;
  }
  if (p.hour > 23) return fail(fmt::format("hour {} is not 00-23", p.hour));
  if (p.minute > 59) return fail(fmt::format("minute {} is not 00-59", p.minute));
  if (p.second > 59) return fail(fmt::format("second {} is not 00-59", p.second));

  const date::year_month_day ymd{date::year{p.year}, date::month{static_cast<unsigned>(p.month)},
                                 date::day{static_cast<unsigned>(p.day)}};
  // The calendar check covers month lengths and leap years, so 29/02/2027 is refused. Year 0 needs
  // its own test because the date library accepts it.
  if (p.year < 1 || !ymd.ok())
    return fail(fmt::format("day {:02d}/{:02d}/{:04d} does not exist", p.day, p.month, p.year));
  const TimePoint time = date::sys_days{ymd} + std::chrono::hours(p.hour) + std::chrono::minutes(p.minute) +
                         std::chrono::seconds(p.second) + std::chrono::microseconds(p.micros);
  return DateTimeParse{time, {}};
}

}  // namespace Engine
