/*
 * Converts between the host's time_t and packed DOS stamps, and turns the packed words into text.
 * The getters shift and mask without a range check, so a month of 15 in a stamp reaches the text
 * and mktime as it is.
 */
#include "archive/dos_time.h"

#include <cstdio>

namespace archive {

DosStamp DosStampOf(std::time_t t) {
  std::tm tm{};
  // The default stamp has date 0x21, which is 0 << 9 | 1 << 5 | 1, the first day of 1980.
  if (!::localtime_r(&t, &tm) || tm.tm_year < 80) return {};
  int year = tm.tm_year - 80;
  // Seven bits hold the year, so 2107 is the last one; a later date keeps its month and day.
  if (year > 127) year = 127;
  DosStamp s;
  s.date = static_cast<std::uint16_t>((year << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
  // Halving drops odd seconds: 14:20:09 comes back as 14:20:08.
  s.time = static_cast<std::uint16_t>((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
  return s;
}

std::time_t TimeOfDos(DosStamp stamp) {
  std::tm tm{};
  tm.tm_year = DosYear(stamp.date) - 1900;
  tm.tm_mon = DosMonth(stamp.date) - 1;
  tm.tm_mday = DosDay(stamp.date);
  tm.tm_hour = DosHour(stamp.time);
  tm.tm_min = DosMinute(stamp.time);
  tm.tm_sec = DosSecond(stamp.time);
  // The stamp has no daylight saving flag; -1 makes mktime work it out for that date.
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

int DosYear(std::uint16_t date) {
  return 1980 + (date >> 9);
}
int DosMonth(std::uint16_t date) {
  return (date >> 5) & 0x0F;
}
int DosDay(std::uint16_t date) {
  return date & 0x1F;
}
int DosHour(std::uint16_t time) {
  return time >> 11;
}
int DosMinute(std::uint16_t time) {
  return (time >> 5) & 0x3F;
}
int DosSecond(std::uint16_t time) {
  return (time & 0x1F) * 2;
}

std::string DosDateText(std::uint16_t date, int country_format) {
  int y = DosYear(date) % 100, m = DosMonth(date), d = DosDay(date);
  char buf[16];
  if (country_format == 1) {
    std::snprintf(buf, sizeof buf, "%02d-%02d-%02d", d, m, y);
  } else if (country_format == 2) {
    std::snprintf(buf, sizeof buf, "%02d-%02d-%02d", y, m, d);
  } else {
    std::snprintf(buf, sizeof buf, "%02d-%02d-%02d", m, d, y);
  }
  return buf;
}

std::string DosTimeText(std::uint16_t time, bool with_seconds) {
  char buf[16];
  if (with_seconds) {
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", DosHour(time) % 100, DosMinute(time) % 100,
                  DosSecond(time) % 100);
  } else {
    std::snprintf(buf, sizeof buf, "%02d:%02d", DosHour(time) % 100, DosMinute(time) % 100);
  }
  return buf;
}

}  // namespace archive
