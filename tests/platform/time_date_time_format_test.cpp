/*
 * Checks FormatDateTime and ParseDateTime with the stamp and world clock formats and with formats
 * written out here. Expected times are built with At, apart from the parser, so an error there
 * cannot hide behind a round trip. A parse result holds either a time or an error text, and the
 * tests look at the time before they dereference it.
 */
#include "platform/time/date_time_format.h"

#include <date/date.h>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono;
using Engine::TimePoint;

// Adds the time of day to midnight of the given date. Neither part is range-checked here, so
// callers pass real dates.
TimePoint At(int y, unsigned m, unsigned d, int h, int min, int s, int us = 0) {
  return date::sys_days{date::year{y} / m / d} + hours(h) + minutes(min) + seconds(s) + microseconds(us);
}

TEST(DateTimeFormat, WritesStampsAsTheGameStoresThem) {
  struct Case {
    const char* name;
    TimePoint time;
    const char* stamp;
    const char* worldClock;
  };
  const Case cases[] = {
      {"afternoon: HH keeps 14, tt says PM", At(2026, 12, 24, 14, 5, 9, 123456),
       "24/12/2026 14:05:09.123456 PM", "2026-12-24T14:05Z"},
      {"midnight is 00 AM", At(2027, 1, 1, 0, 0, 0), "01/01/2027 00:00:00.000000 AM", "2027-01-01T00:00Z"},
      {"noon is 12 PM", At(2028, 2, 29, 12, 30, 59, 999999), "29/02/2028 12:30:59.999999 PM",
       "2028-02-29T12:30Z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Engine::FormatDateTime(c.time, Engine::kStampFormat), c.stamp);
    EXPECT_EQ(Engine::FormatDateTime(c.time, Engine::kWorldClockFormat), c.worldClock);
    // Only the stamp is read back and compared, since the world clock text drops the seconds:
    // 14:05:09.123456 becomes 14:05Z.
    const Engine::DateTimeParse back = Engine::ParseDateTime(c.stamp, Engine::kStampFormat);
    ASSERT_TRUE(back.time) << back.error;
    EXPECT_EQ(*back.time, c.time);
  }
}

TEST(DateTimeFormat, ReadsTheWorldClockAnswerToTheMinute) {
  const Engine::DateTimeParse p = Engine::ParseDateTime("2026-12-24T08:21Z", Engine::kWorldClockFormat);
  ASSERT_TRUE(p.time) << p.error;
  EXPECT_EQ(*p.time, At(2026, 12, 24, 8, 21, 0));
}

TEST(DateTimeFormat, TheDesignatorCorrectsTheHourAsTheRuntimeDoes) {
  struct Case {
    const char* text;
    int hour;  // -1: refused
  };
  // 12 AM becomes hour 0 and 2 PM becomes 14. Hour 14 already agrees with PM and stays, but
  // contradicts AM and is refused; 24 is refused even with PM.
  const Case cases[] = {
      {"01/01/2027 12:00:00.000000 AM", 0},  {"01/01/2027 02:00:00.000000 PM", 14},
      {"01/01/2027 14:00:00.000000 PM", 14}, {"01/01/2027 14:00:00.000000 AM", -1},
      {"01/01/2027 24:00:00.000000 PM", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Engine::DateTimeParse p = Engine::ParseDateTime(c.text, Engine::kStampFormat);
    if (c.hour < 0) {
      EXPECT_FALSE(p.time);
      EXPECT_NE(p.error.find("hour"), std::string::npos) << p.error;
    } else {
      ASSERT_TRUE(p.time) << p.error;
      EXPECT_EQ(*p.time, At(2027, 1, 1, c.hour, 0, 0));
    }
  }
}

TEST(DateTimeFormat, TextThatDoesNotMatchIsRefusedWithWhere) {
  struct Case {
    const char* text;
    const char* says;
  };
  // Positions in the messages count from 1: in 01-01-2027 the first dash is character 3. A full
  // stamp is 29 characters long, so the designator starts at 28.
  const Case cases[] = {
      {"", "expected 2 digits at character 1"},
      {"1/01/2027 00:00:00.000000 AM", "expected 2 digits at character 1"},
      {"31/02/2027 00:00:00.000000 AM", "31/02/2027 does not exist"},
      {"01-01-2027 00:00:00.000000 AM", "expected \"/\" at character 3"},
      {"01/01/2027 00:00:00.000000 AM trailing", "unexpected text after character 29"},
      {"01/01/2027 00:60:00.000000 AM", "minute 60"},
      {"01/01/2027 00:00:00.000000 XM", "expected AM or PM at character 28"},
      {"01/13/2027 00:00:00.000000 AM", "does not exist"},
      {"00/01/0000 00:00:00.000000 AM", "does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Engine::DateTimeParse p = Engine::ParseDateTime(c.text, Engine::kStampFormat);
    EXPECT_FALSE(p.time);
    // Looks for a part of the message, so the wording around it may change without breaking the
    // test.
    EXPECT_NE(p.error.find(c.says), std::string::npos) << p.error;
  }
}

TEST(DateTimeFormat, FractionsShorterAndLongerThanMicroseconds) {
  const TimePoint t = At(2027, 3, 4, 5, 6, 7, 891234);
  EXPECT_EQ(Engine::FormatDateTime(t, "ss.fff"), "07.891");
  EXPECT_EQ(Engine::FormatDateTime(t, "ss.fffffff"), "07.8912340");
  // Extra digits are cut, not rounded: .8912349 gives 891234 microseconds, where rounding would
  // give 891235.
  const Engine::DateTimeParse p =
      Engine::ParseDateTime("04/03/2027 05:06:07.8912349", "dd/MM/yyyy HH:mm:ss.fffffff");
  ASSERT_TRUE(p.time) << p.error;
  EXPECT_EQ(*p.time, t);  // the seventh digit is below the clock's resolution
}

}  // namespace
