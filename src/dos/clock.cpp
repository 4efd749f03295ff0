/*
 * Derives the local date and time from NowMs(), the one reading each clock supplies; Timer,
 * DateText and TimeText each read it afresh, so a caller needing date and time of the same instant
 * must take both from one Now() result.
 */
#include "dos/clock.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace dos {

DateTime Clock::Now() const {
  std::int64_t ms = NowMs();
  std::time_t secs = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  localtime_r(&secs, &tm);
  DateTime t;
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.day = tm.tm_mday;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec;
  t.millisecond = static_cast<int>(ms % 1000);
  return t;
}

double Clock::Timer() const {
  DateTime t = Now();
  return t.hour * 3600.0 + t.minute * 60.0 + t.second + t.millisecond / 1000.0;
}

std::string Clock::DateText() const {
  DateTime t = Now();
  // Three ints of up to 11 characters, two dashes and the end mark need 36 bytes at most.
  char buf[40];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", t.month, t.day, t.year);
  return buf;
}

std::string Clock::TimeText() const {
  DateTime t = Now();
  char buf[40];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return buf;
}

std::int64_t RealClock::NowMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void RealClock::Sleep(std::int64_t ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void VirtualClock::SetLocal(const DateTime& t) {
  std::tm tm{};
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  tm.tm_sec = t.second;
  // Leaves it to mktime to work out whether daylight saving applies on that date; a fixed 0 could
  // shift summer times by an hour.
  tm.tm_isdst = -1;
  now_ms_ = static_cast<std::int64_t>(std::mktime(&tm)) * 1000 + t.millisecond;
}

}  // namespace dos
