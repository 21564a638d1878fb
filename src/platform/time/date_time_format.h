#pragma once
// Date-times as text, in the managed runtime's custom format patterns and with its
// invariant culture: the one place where stamps are written and read.
//
//   FormatDateTime(t, kStampFormat)   -> "24/12/2026 14:05:09.123456 PM"
//   ParseDateTime(text, kStampFormat) -> the same instant, or an error that says
//                                        where the text stops matching
//
// Pattern letters: dd MM yyyy (day, month, four-digit year), HH (00-23), hh (01-12),
// mm ss, f..f (1 to 7 digits of the fraction of a second; past microseconds they
// are zeros), tt ("AM"/"PM"); text in single quotes and any other character stand
// for themselves. Parsing is exact: every field has its full width, nothing may
// follow, and the date must exist. As in the managed runtime, "tt" also corrects
// the hour read with HH or hh: "12 AM" is 00, "02 PM" is 14, and "14 AM" is refused.
// Times are UTC, to the microsecond.
#include "platform/engine/frame_context.h"

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// The stamps the game stores ("dg-lc", the daily rewards record).
inline constexpr std::string_view kStampFormat = "dd/MM/yyyy HH:mm:ss.ffffff tt";
// What the world-clock service answers in "currentDateTime".
inline constexpr std::string_view kWorldClockFormat = "yyyy-MM-dd'T'HH:mm'Z'";

std::string FormatDateTime(TimePoint time, std::string_view pattern);

struct DateTimeParse {
  std::optional<TimePoint> time;  // empty when the text does not match
  std::string error;              // why, when it does not ("day 31 does not exist in 02/2027")
};
DateTimeParse ParseDateTime(std::string_view text, std::string_view pattern);

}  // namespace Engine
