// The log pager: shows a text file page by page on rows 4 .. ScreenRows-3
// of the report frame, with paging back, a skip to the end and searches
// for a start date or a text.
//
// Only line offsets stay in memory, never the text: LineOffsets holds at
// most `capacity` entries (5000 in the program). When a line number would
// pass it, the last 100 offsets move to 1..100 and numbering goes on at
// 101, so paging back reaches the last 100 remembered lines before the
// current position plus those read since.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "reports/log_reader.h"
#include "reports/report_run.h"

namespace reports {

inline constexpr std::size_t kLineOffsetCapacity = 5000;

// PagerSearch values.
inline constexpr int kSkipToEnd = -1;
inline constexpr int kNoSearch = 0;
inline constexpr int kDateSearch = 1;
inline constexpr int kTextSearch = 2;

struct PagerState {
  int PagerMode = 0;  // status bar 0..3
  int PagerSearch = kNoSearch;
  std::string StartDate;
  std::string DateKey;
  std::string SearchText;   // upper case
  bool DupesFound = false;  // mode 3: the duplicate checker offers <R>emove
  // A date search compares field 3 of a transfer-log line (else the line).
  bool DateInField3 = false;
  // The Call Log Viewer of BbsType 1 prints a line of 62 "*" before a date hit.
  bool StarLineBeforeDateHit = false;
  // "Activity for >" instead of " Search for > " (File Xfer Activity).
  bool ActivityPrompt = false;
};

// How the pager ended.
enum class PagerEnd { kDone, kPrint, kRemove };

using Painter = std::function<void(int row, const std::string& line)>;

class Pager {
 public:
  Pager(ReportRun& run, LogReader& file, PagerState& state, Painter paint,
        std::size_t capacity = kLineOffsetCapacity);
  PagerEnd Show();

  // For tests: the offsets kept, and the most ever kept at once.
  std::size_t OffsetsKept() const { return offsets_.size(); }
  std::size_t MostOffsetsKept() const { return most_; }

 private:
  enum class Wait { kNextPage, kRestarted, kSearch, kEnd, kPrint, kRemove, kQuit };
  Wait PageWait(bool at_end);
  void ShowPosition();
  void Restart(std::int64_t line);
  bool Filter(const std::string& line);
  bool AskDate();
  bool AskText();
  void EndOfFileStatus(bool not_found);
  void NoteLine(std::int64_t offset);

  ReportRun& run_;
  LogReader& file_;
  PagerState& st_;
  Painter paint_;
  std::size_t capacity_;
  std::vector<std::int64_t> offsets_;  // offsets_[n - 1] = offset of line n
  std::int64_t line_no_ = 0;
  std::int64_t current_offset_ = 0;
  int row_ = 4;
  std::size_t most_ = 0;
};

// The pager's status bar for a mode (row ScreenRows - 1).
void DrawPagerStatus(ReportRun& run, const PagerState& st);

// The start-date prompt on the status row; false after Esc or an answer
// that is not 8 characters. Sets StartDate, DateKey and PagerSearch.
bool AskStartDate(ReportRun& run, PagerState& st);

}  // namespace reports
