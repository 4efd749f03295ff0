/*
 * Reduces an archive's member dates to a few figures and judges them by one age rule.
 * ApplyExcludeList has to run before GatherMemberDates, which passes over the entries it marked.
 * EnforceAge then takes the gathered ArchiveDates, and must get the same rule and maximum age,
 * because the sums and counts are gathered only for the rules that use them. Dates are put in
 * YY-MM-DD form first, then ordered through TimeKey and subtracted as day numbers.
 */
#include "lab/archive_info.h"

#include <cmath>

#include "dos/cp437.h"
#include "lab/member_list.h"
#include "lab/name_pattern.h"
#include "screen/dates.h"
#include "screen/format.h"

namespace lab {

namespace {

int Num(const std::string& s, std::size_t pos) {
  return static_cast<int>(screen::NumberValue(s.size() > pos ? s.substr(pos, 2) : ""));
}

double Days(const std::string& ymd) {
  return screen::DateToDays(YmdToMdy(ymd));
}

// A "YY-MM-DD" date in time order, with the century window of DateToDays
// (70-99 = 19xx, 00-69 = 20xx): as plain text a 1995 member would come
// after a 2026 today and count as a future date, so that old uploads were
// never judged old.
std::string TimeKey(const std::string& ymd) {
  return (Num(ymd, 0) < 70 ? "2" : "1") + ymd;
}

// The first character outside digits, points and blanks must be the closing percent sign: "75%"
// passes, "7x%" and a lone "%" do not.
bool IsPercentRule(const std::string& rule) {
  return rule.size() >= 2 && rule.back() == '%' &&
         rule.find_first_not_of("0123456789. ") == rule.size() - 1;
}

}  // namespace

std::string YmdToMdy(const std::string& d) {
  if (d.size() < 8) return d;
  return d.substr(3, 5) + "-" + d.substr(0, 2);
}

std::string MemberDateYmd(const std::string& e, int type, int date_format) {
  std::string d = e.substr(0, 8);
  d.resize(8, ' ');
  if (type == 2 || type == 3) return d;  // ARJ and LHA: YY-MM-DD already
  switch (date_format) {
    case 0:
      // Month first: "03-15-26" becomes "26-03-15".
      return d.substr(6, 2) + "-" + d.substr(0, 5);
    case 1:
      // Day first: "15-03-26" gives "26" + "-03-" + "15".
      return d.substr(6, 2) + d.substr(2, 4) + d.substr(0, 2);
    default:
      return d;
  }
}

int ApplyExcludeList(std::vector<std::string>& members, const std::vector<std::string>& patterns) {
  int marked = 0;
  for (const auto& p : patterns) {
    for (auto& m : members) {
      if (m.size() < 17) continue;
      if (MatchNamePattern(p, MemberName(m))) {
        // Eight characters replace eight, so the name behind the field keeps its position.
        m.replace(8, 8, "SKIPDATE");
        ++marked;
      }
    }
  }
  return marked;
}

ArchiveDates GatherMemberDates(const std::vector<std::string>& members, int type, int date_format,
                               const std::string& today, const std::string& rule_in,
                               double max_age) {
  ArchiveDates a;
  const std::string rule = rule_in.empty() ? "NEW" : rule_in;
  const bool counting = rule == "AVG" || rule == "MOST" || IsPercentRule(rule);
  const double today_days = Days(today);
  for (const auto& m : members) {
    if (m.size() < 8 || m.substr(0, 8).find_first_not_of(' ') == std::string::npos) continue;
    std::string date = MemberDateYmd(m, type, date_format);
    if (Num(date, 3) > 12 || Num(date, 6) > 31) continue;
    std::string rest = m.size() > 8 ? m.substr(8) : "";
    // Taken before the skip below, so an excluded or future-dated member still supplies these two
    // dates. The first .NFO wins, but the last DIZ.
    if (a.NfoDate == "00-00-00" && rest.find(".NFO") != std::string::npos) a.NfoDate = date;
    if (rest.find(DescriptionName(1)) != std::string::npos) {
      a.DizDate = date;
      a.DizFlag = "φ DIZ"_cp.str();
    }
    if (date == "00-00-00" || TimeKey(date) > TimeKey(today) || MemberCrc(m) == "SKIPDATE")
      continue;
    if (counting) {
      double age = today_days - Days(date);
      if (rule == "AVG") {
        if (age >= 0) a.AgeSum += age;
      } else if (age > max_age) {
        ++a.OldCount;
      }
    }
    // The start values need their own test because TimeKey misplaces them: "99-99-99" counts as
    // 1999, before any 2026 date, and "00-00-00" as 2000, after any 1995 date.
    if (a.OldestDate == "99-99-99" || TimeKey(date) < TimeKey(a.OldestDate)) a.OldestDate = date;
    if (a.NewestDate == "00-00-00" || TimeKey(date) > TimeKey(a.NewestDate)) a.NewestDate = date;
  }
  return a;
}

AgeVerdict EnforceAge(const ArchiveDates& d, const std::string& rule_in, double max_age, int count,
                      const std::string& today) {
  AgeVerdict v;
  std::string rule = rule_in.empty() ? "NEW" : rule_in;
  // Without a dated DIZ the newest member is judged instead.
  if (rule == "DIZ" && d.DizDate == "00-00-00") rule = "NEW";
  const std::string max_text = screen::NumberText(max_age);
  auto age_of = [&](const std::string& date) -> long {
    // No member with a usable date: nothing to judge.
    if (date == "00-00-00" || date == "99-99-99") return 0;
    return static_cast<long>(Days(today) - Days(date));
  };
  bool failing_rule = false;
  if (rule == "NEW" || rule == "OLD" || rule == "DIZ" || rule == "AVG") {
    v.ShowDays = true;
    if (rule == "NEW") {
      v.CheckLine = "Checking Age of Newest: |nf... ";
      v.Age = age_of(d.NewestDate);
    } else if (rule == "OLD") {
      v.CheckLine = "Checking Age of Oldest: |of... ";
      v.Age = age_of(d.OldestDate);
    } else if (rule == "DIZ") {
      v.CheckLine = "Checking Age of DIZ: |dd... ";
      v.Age = age_of(d.DizDate);
    } else {
      v.CheckLine = "Checking Average Age of files... ";
      v.Age = count > 0 ? static_cast<long>(std::floor(d.AgeSum / count)) : 0;
    }
  } else if (rule == "MOST") {
    v.CheckLine = "Checking # of OLD files..." + screen::NumberText(d.OldCount);
    v.CheckOwnLine = true;
    // Integer division, so more than half must be old: 3 of 5 fails, 2 of 4 passes.
    failing_rule = d.OldCount > count / 2;
  } else if (IsPercentRule(rule)) {
    // Rounded down, and only a share above the limit fails: 3 old of 4 is 75, which passes "75%"
    // but fails "70%".
    const long p = count > 0 ? static_cast<long>(std::floor(100.0 * d.OldCount / count)) : 0;
    const std::string pct = std::to_string(p) + "% ";
    v.CheckLine = "Checking % of OLD files... " + pct;
    failing_rule = p > screen::NumberValue(rule);
    if (failing_rule) v.AgeResult = pct;
  } else {
    v.Valid = false;
    return v;
  }
  // Tested only now, so that the check line and age are filled in even when enforcement is off.
  if (max_age == 0) {
    v.Off = true;
    v.AgeResult.clear();
    return v;
  }
  if (rule == "MOST" || IsPercentRule(rule))
    v.Failed = failing_rule;
  else
    v.Failed = v.Age > max_age;
  if (v.Failed)
    v.AgeResult += "OLDER THAN" + max_text + " DAYS";
  else
    v.AgeResult.clear();
  return v;
}

}  // namespace lab
