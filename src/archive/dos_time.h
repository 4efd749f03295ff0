// DOS packed dates and times (local time) and the host's time_t.
//
//   date: bits 15-9 year - 1980, 8-5 month, 4-0 day
//   time: bits 15-11 hour, 10-5 minute, 4-0 seconds / 2
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace archive {

struct DosStamp {
  std::uint16_t date = 0x21;
  std::uint16_t time = 0;
};

DosStamp DosStampOf(std::time_t t);     // local time; before 1980 gives 1980-01-01
std::time_t TimeOfDos(DosStamp stamp);  // local time

int DosYear(std::uint16_t date);
int DosMonth(std::uint16_t date);
int DosDay(std::uint16_t date);
int DosHour(std::uint16_t time);
int DosMinute(std::uint16_t time);
int DosSecond(std::uint16_t time);

// The date in a country format: 0 MM-DD-YY, 1 DD-MM-YY, 2 YY-MM-DD.
std::string DosDateText(std::uint16_t date, int country_format);
std::string DosTimeText(std::uint16_t time, bool with_seconds);  // "14:20" / "14:20:08"

}  // namespace archive
