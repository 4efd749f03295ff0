// The dates of an archive's members and the age enforcer's rules.
//
// All dates here are "YY-MM-DD" texts, compared as texts (so a year 00-69
// sorts before 70-99, as the listings always did). Member dates come from
// characters 1-8 of the member entries, rearranged by the country date
// format for the ZIP, ARC, PAK and RAR listings; ARJ and LHA print
// YY-MM-DD whatever the country.
#pragma once

#include <string>
#include <vector>

namespace lab {

struct ArchiveDates {
  std::string NewestDate = "00-00-00";
  std::string OldestDate = "99-99-99";
  std::string NfoDate = "00-00-00";
  std::string DizDate = "00-00-00";
  std::string DizFlag;  // "φ DIZ" when FILE_ID.DIZ is a member
  double AgeSum = 0;
  int OldCount = 0;
};

// A member date as "YY-MM-DD" (archive type 1..6, date format 0..2).
std::string MemberDateYmd(const std::string& entry_date, int archive_type, int date_format);

// "MM-DD-YY" of a "YY-MM-DD" text, the form the day-number helper takes.
std::string YmdToMdy(const std::string& ymd);

// Marks the members matched by an EXCLUDE pattern ("SKIPDATE" over the
// CRC field); returns the number of members marked.
int ApplyExcludeList(std::vector<std::string>& members, const std::vector<std::string>& patterns);

// Walks the member entries. `rule` is Vevorev.cfg line 20 ("NEW" when
// empty); AgeSum and OldCount are gathered only for AVG, MOST and n%.
ArchiveDates GatherMemberDates(const std::vector<std::string>& members, int archive_type,
                               int date_format, const std::string& today_ymd,
                               const std::string& rule, double max_age);

struct AgeVerdict {
  bool Valid = true;          // false: the rule is none of the six forms
  std::string CheckLine;      // shown indented, macros not yet expanded
  bool CheckOwnLine = false;  // MOST: the count stands on a line of its own
  bool ShowDays = false;      // NEW, OLD, DIZ, AVG: "(n Days)" follows
  long Age = 0;
  bool Off = false;  // maximum age 0
  bool Failed = false;
  std::string AgeResult;  // "OLDER THAN 730 DAYS", "75% OLDER THAN 30 DAYS"
};

// The verdict of one rule. An archive without a datable member has no age.
AgeVerdict EnforceAge(const ArchiveDates& dates, const std::string& rule, double max_age,
                      int member_count, const std::string& today_ymd);

}  // namespace lab
