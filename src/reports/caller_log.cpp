/*
 * Reads a node's caller log and shows it as a whole, as an extract of logons, or as a table with
 * counts per day. All three ways start by choosing the log, and Esc there ends them. BbsType
 * decides the log's name, the columns of its dates and the words that mark an event. The whole log
 * and the extract, written to a scratch file first, go through the same pager; the table is
 * counted in one pass and printed a day at a time.
 */
#include "reports/caller_log.h"

#include <algorithm>
#include <cctype>

#include "dos/files.h"
#include "reports/hub_commands.h"
#include "reports/log_dates.h"
#include "reports/log_reader.h"
#include "reports/pager.h"
#include "reports/painters.h"
#include "reports/report_frame.h"
#include "screen/dates.h"
#include "screen/edit_field.h"
#include "screen/file_helpers.h"
#include "screen/format.h"
#include "screen/sound.h"
#include "screen/text_case.h"
#include "video/keys.h"

namespace reports {
namespace {

constexpr std::int64_t kLastCallersBytes = 15000;

// Case counts, so callers pass an upper-cased line with upper-case words. An empty `p` is found in
// every line.
bool Has(std::string_view s, std::string_view p) {
  return s.find(p) != std::string_view::npos;
}

// Columns count from 1. Column 0 or one past the end gives an empty string, which keeps substr
// from throwing, and a short rest is cut: column 4, length 8 of "ABCDE" gives "DE".
std::string MidText(std::string_view s, std::size_t col, std::size_t n = std::string::npos) {
  if (col < 1 || col > s.size()) return {};
  return std::string(s.substr(col - 1, n));
}

// The two characters at `col` read as a non-zero number.
bool DateAt(std::string_view line, std::size_t col) {
  const std::string two = MidText(line, col, 2);
  return screen::NumberValue(two) != 0;
}

// The node prompt and the log's name; false after Esc.
bool ChooseLog(ReportRun& run, std::string& log) {
  screen::Ui& ui = run.ui();
  DrawReportFrame(run);
  std::string node;
  // With no nodes configured there is no prompt and `node` stays empty, so the log's name carries
  // no number.
  if (screen::NumberValue(run.NodeCount) > 0) {
    const std::string prompt = "Node # to View > ";
    StatusText(run, 5, prompt);
    screen::Field f;
    // Follows the prompt's length: its 17 characters put the field at column 21.
    f.column = 4 + static_cast<int>(prompt.size());
    f.row = run.StatusRow();
    f.max_length = 4;
    f.style = 0;
    f.insert = -1;
    screen::EditField(ui, f);
    if (f.result == screen::kFieldEsc) return false;
    // <Enter> on an empty field means node 1. The addition stays in run.Title, so later redraws of
    // the frame still name the node.
    node = f.text.empty() ? "1" : f.text;
    run.Title += " (Node " + node + ")";
    DrawReportFrame(run);
  }
  log = CallerLogName(run, node);
  return true;
}

// Type 2 logs write dates with slashes, so 03-15-97 becomes 03/15/97; the two separators sit at
// indexes 2 and 5.
std::string TodayForLog(const ReportRun& run, screen::Ui& ui) {
  std::string today = screen::TodayShort(ui.clock());
  if (run.cfg.BbsType == 2) today[2] = today[5] = '/';
  return today;
}

// The painter reads PagerMode from `st` at each line, so a change of mode shows at the next
// painting. Reader and pager live only until Show returns.
void ShowCallerFile(ReportRun& run, std::string_view file_name, PagerState& st) {
  LogReader file(run.ui().fs, file_name);
  Pager pager(run, file, st, [&run, &st](int row, const std::string& line) {
    PaintCallerLine(run, row, line, st.PagerMode);
  });
  pager.Show();
}

}  // namespace

// With prefix "CALLER" and node "2" this gives "CALLER2", or "CALLERLOG2.TXT" for type 4. An empty
// node gives "CALLER" or "CALLERLOG.TXT".
std::string CallerLogName(const ReportRun& run, const std::string& node) {
  if (run.cfg.BbsType == 4) return run.cfg.CallerLogPrefix + "LOG" + node + ".TXT";
  return run.cfg.CallerLogPrefix + node;
}

void RunCallLogViewer(ReportRun& run) {
  screen::Ui& ui = run.ui();
  std::string log;
  if (!ChooseLog(run, log)) return;
  PagerState st;
  st.PagerMode = 1;
  st.StartDate = TodayForLog(run, ui);
  st.StarLineBeforeDateHit = run.cfg.BbsType == 1;
  const screen::FileSizeInfo size = screen::GetFileSize(ui.fs, log);
  // A missing log, or one under five bytes, ends in a tone without opening the pager.
  if (size.missing != 0 || size.size < 5) {
    ReportTone(run, 2);
    return;
  }
  ShowCallerFile(run, log, st);
}

long ExtractLastCallers(const ReportRun& run, std::string_view log, std::string_view out) {
  const dos::Fs& fs = run.app.ui.fs;
  LogReader in(fs, log);
  // A log of 40000 bytes is read from offset 25000; one shorter than the limit is read from its
  // start.
  in.Seek(std::max<std::int64_t>(0, in.Size() - kLastCallersBytes));
  dos::AtomicWriter w(fs, out, dos::AtomicWriter::Durability::kScratch);
  std::string line;
  // Type 4 spreads a logon over several lines, so these carry over between them: the "--" line
  // sets the date and clears the suffix, "CONNECTED" sets the suffix, and the name line writes all
  // of it out.
  std::string t, suffix;
  long n = 0;
  auto put = [&](const std::string& text) {
    w.WriteLine(text);
    ++n;
  };
  while (in.ReadLine(line)) {
    // The copy is for matching; types other than 4 write the line as it stood in the log.
    const std::string u = screen::UpperCase(line);
    switch (run.cfg.BbsType) {
      case 1:
        if (DateAt(u, 1) && Has(u, "(") && !Has(u, "OFF")) put(line);
        break;
      case 4:
        if (u.starts_with("--")) {
          t = MidText(u, 30, 8);
          suffix.clear();
        } else if (Has(u, "CONNECTED")) {
          suffix = " at " + MidText(u, 29);
        } else if (Has(u, "USER ENTERED NAME")) {
          // With date 03-15-97, a line starting 10:22:05, SYSOP from column 30 and suffix " at
          // 9600", the result is " @X0A03-15-97 @X0210:22:05 @X07- @X0BSYSOP@X03 at 9600".
          std::string l = " @X0A";
          l += t;
          l += " @X02";
          l += u.substr(0, 8);
          l += " @X07- @X0B";
          l += MidText(u, 30);
          l += "@X03";
          l += suffix;
          put(l);
        }
        break;
      default:
        if (Has(u, "LOGGED ON AT")) put(line);
        break;
    }
  }
  // RunLastCallers opens the file right after this returns, so the extract must be complete here.
  w.Commit();
  return n;
}

void RunLastCallers(ReportRun& run) {
  screen::Ui& ui = run.ui();
  std::string log;
  if (!ChooseLog(run, log)) return;
  if (screen::GetFileSize(ui.fs, log).missing != 0) {
    screen::Beep(ui);
    return;
  }
  ExtractLastCallers(run, log, "Temp.txt");
  PagerState st;
  st.PagerMode = 1;
  st.StartDate = TodayForLog(run, ui);
  st.StarLineBeforeDateHit = run.cfg.BbsType == 1;
  ShowCallerFile(run, "Temp.txt", st);
}

namespace {

// Prints finished days below each other; row_ is the next free row, which Header puts back to 5 on
// each new page.
class NodeStatsTable {
 public:
  explicit NodeStatsTable(ReportRun& run) : run_(run) {}

  void Header() {
    screen::AtPrint(run_.ui(), 4, 1, 1, 7,
                    "    DATE       CALLS    POSTS     UL'S     DL'S  NEW USERS MINS USED (PCT) ");
    row_ = 5;
  }
  // false when the sysop pressed Esc at a full page.
  bool Print(const DayStats& d) {
    screen::Ui& ui = run_.ui();
    // Tested before printing, so the wait comes only when another day follows. With 25 rows a page
    // holds rows 5 to 22, 18 days.
    if (row_ > run_.Rows() - 3) {
      if (!WaitPage()) return false;
    }
    video::Video& v = ui.video();
    auto put = [&v](int colour, const std::string& text) {
      v.Colour(colour, 0);
      v.PrintNoNewline(text);
    };
    v.Locate(row_, 3);
    put(15, d.Date);
    put(11, screen::FormatUsing("     #### ", static_cast<double>(d.Calls)));
    put(3, screen::FormatUsing("    #### ", static_cast<double>(d.Posts)));
    put(10, screen::FormatUsing("    #### ", static_cast<double>(d.Uploads)));
    put(2, screen::FormatUsing("    #### ", static_cast<double>(d.Downloads)));
    put(9, screen::FormatUsing("    #### ", static_cast<double>(d.NewUsers)));
    // A day with credits lines shows dashes in place of both minutes and percentage.
    if (d.CreditsSeen) {
      put(8, "       -       -");
    } else {
      put(13, screen::FormatUsing("    ##### ", static_cast<double>(d.Minutes)));
      // Share of the day's 1440 minutes: 360 minutes give 25%.
      put(5, screen::FormatUsing("   ###%", static_cast<double>(d.Minutes) * 100.0 / 1440.0));
    }
    ++row_;
    return true;
  }
  // Esc gives false and ends the report; another key redraws the frame and header for the next
  // page.
  bool WaitPage() {
    screen::Ui& ui = run_.ui();
    PagerState st;
    DrawPagerStatus(run_, st);
    ui.console.Present();
    const std::string key = ui.console.WaitKey();
    if (key.size() == 1 && key[0] == video::kEsc) return false;
    DrawReportFrame(run_);
    ShowBusy(run_, kWorking);
    Header();
    return true;
  }

 private:
  ReportRun& run_;
  int row_ = 5;
};

// The first date of the log, for the prompt's default.
std::string FirstDate(const ReportRun& run, std::string_view log, std::size_t date_col) {
  LogReader in(run.app.ui.fs, log);
  std::string line;
  while (in.ReadLine(line)) {
    switch (run.cfg.BbsType) {
      case 3: {
        const std::size_t slash = line.find('/');
        // The date starts two characters before the line's first slash: in "ON 03/15/97" the slash
        // is at index 5, so eight characters are taken from index 3.
        if (slash != std::string::npos && slash >= 2) return line.substr(slash - 2, 8);
        break;
      }
      case 4:
        if (line.starts_with("--")) return MidText(line, 30, 8);
        break;
      default:
        if (DateAt(line, date_col)) return MidText(line, date_col, 8);
        break;
    }
  }
  return {};
}

}  // namespace

void RunNodeStats(ReportRun& run) {
  screen::Ui& ui = run.ui();
  std::string log;
  if (!ChooseLog(run, log)) return;
  if (screen::GetFileSize(ui.fs, log).missing != 0) return;
  const std::size_t date_col = run.cfg.BbsType == 2 ? 14 : 1;
  PagerState st;
  st.StartDate = FirstDate(run, log, date_col);
  if (!AskStartDate(run, st)) return;
  ShowBusy(run, kWorking);
  NodeStatsTable table(run);
  table.Header();

  const int type = run.cfg.BbsType;
  LogReader in(ui.fs, log);
  std::string line;
  bool started = false;
  bool have_row = false;
  DayStats day;
  // Counts a call on the open day, or prints that day and opens a new one. Two logons on 03-15 and
  // one on 03-16 print 03-15 with 2 calls when the third arrives. Only the open day is compared,
  // so a date that comes back later gets a second row. False means Esc, and the callers stop.
  auto logon = [&](const std::string& date) -> bool {
    if (have_row && date == day.Date) {
      ++day.Calls;
      return true;
    }
    if (have_row && !table.Print(day)) return false;
    day = DayStats{};
    day.Date = date;
    day.Calls = 1;
    have_row = true;
    return true;
  };
  while (in.ReadLine(line)) {
    if (line.size() < 22) continue;
    const std::string u = screen::UpperCase(line);
    // Counting starts at the first line holding the start date or dated later, so a start day
    // without calls falls through to the next one. After that the date is not tested again.
    if (!started) {
      // Keys with the century: a log that runs into 2000 stays in order.
      const bool dated = DateAt(u, date_col);
      const std::string key = dated ? DateKeyOf(MidText(u, date_col, 8)) : "";
      if (!Has(u, st.StartDate) && !(!key.empty() && key > DateKeyOf(st.StartDate))) continue;
      started = true;
    }
    // Events before the first logon of the range belong to no day.
    auto add = [&](long DayStats::*counter, long n = 1) {
      if (have_row) day.*counter += n;
    };
    switch (type) {
      case 1:
        if (Has(u, "* NEW USER *")) add(&DayStats::NewUsers);
        if (DateAt(u, 1) && !Has(u, "OFF")) {
          if (!logon(u.substr(0, 8))) return;
        }
        if (Has(u, "(U)")) add(&DayStats::Uploads);
        if (Has(u, "(D)")) add(&DayStats::Downloads);
        if (Has(u, "MINUTES USED:")) {
          // Fits a marker starting in column 7: its 13 characters end in column 19 and the number
          // follows. Fractions are dropped.
          add(&DayStats::Minutes, static_cast<long>(screen::NumberValue(MidText(u, 20))));
        }
        if (Has(u, "CREDITS USED:") && have_row) day.CreditsSeen = true;
        if (Has(u, "MESSAGE LEFT") || Has(u, "COMMENT LEFT")) add(&DayStats::Posts);
        break;
      case 2:
        if (Has(u, "*** NEW USER:")) add(&DayStats::NewUsers);
        if (Has(u, "LOGGED ON AT")) {
          if (!logon(MidText(u, 14, 8))) return;
        }
        // "DOWNLOADED" does not contain "UPLOADED", so a download line does not count as an upload
        // too.
        if (Has(u, "UPLOADED")) add(&DayStats::Uploads);
        if (Has(u, "DOWNLOADED")) add(&DayStats::Downloads);
        if (Has(u, "POSTED MESS")) add(&DayStats::Posts);
        break;
      case 3: {
        const std::size_t at = u.find("LOGGED ON AT");
        if (at != std::string::npos) {
          // `at` counts from 0 and MidText from 1, hence the + 1; 13 is the 12-character marker
          // and a blank. Found at 10, the date starts in column 24.
          if (!logon(MidText(u, at + 1 + 13, 8))) return;
        }
        if (Has(u, "UPLOADED FILE:")) add(&DayStats::Uploads);
        if (Has(u, "DOWNLOADED FILE:")) add(&DayStats::Downloads);
        if (Has(u, "ENTERED MESSAGE")) add(&DayStats::Posts);
        break;
      }
      default:
        if (u.starts_with("--")) {
          if (!logon(MidText(u, 30, 8))) return;
        }
        if (Has(u, "NEWUSER:")) add(&DayStats::NewUsers);
        if (Has(u, "ENTER MESSAGE TO:")) add(&DayStats::Posts);
        break;
    }
  }
  // A day is printed only when the next one begins, so the last one is still open here.
  if (have_row && !table.Print(day)) return;
  DrawPagerStatus(run, st);
  ui.console.Present();
  ui.console.WaitKey();
}

// C, L and B on the conference screen.
void RegisterCallerLogCommands(areas::HubTables& t, const ReportHooks& hooks) {
  for (char letter : {'C', 'L', 'B'}) RegisterReportLetter(t, hooks, letter, true, false);
}

}  // namespace reports
