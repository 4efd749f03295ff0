// Listing dates ("MM-DD-YY") as day numbers and in the country format.
#pragma once

#include <string>
#include <string_view>

namespace dos {
class Clock;
}

namespace screen {

// Cumulative days before each month (no leap days), entry m at (m-1)*3.
inline constexpr std::string_view kMonthTable = "0  31 59 90 120151181212243273304334";

// Day number of a listing date: years from 1900 (below 70 counts as 2000+)
// times 365 plus the month table plus the day. Leap days are not counted,
// so the number serves for comparing and subtracting dates only. A text of
// 7 characters or fewer is 0.
double DateToDays(std::string_view date);

// direction 1: stored MM-DD-YY to the display form of `date_format`
// (0 U.S., 1 European DD-MM-YY, 2 Japanese YY-MM-DD); any other direction:
// back to the stored form. A 10-character date (MM-DD-YYYY) is first cut
// to MM-DD-YY; a text whose value is 0 (a marker such as "OFF-LINE") is
// left alone.
void ConvertDateFormat(std::string& date, int direction, int date_format);

// Today as MM-DD-YY (the system date MM-DD-YYYY: its first 6 and last 2
// characters).
std::string TodayShort(const dos::Clock& clock);

}  // namespace screen
