/*
 * Shows a log in screen pages and moves back by remembered byte offsets. Show loops over the
 * lines: it notes the offset, reads the line, waits for a key when the page is full, then lets
 * Filter decide whether the line is painted. PageWait turns keys into a Wait value; for Up, Down,
 * PgUp and Home it has already called Restart, which sets the file position and line_no_ together.
 * The state is shared with the caller, and a pending search lives in PagerSearch until Filter
 * finds a hit or the file ends.
 */
#include "reports/pager.h"

#include <algorithm>

#include "dos/cp437.h"
#include "reports/log_dates.h"
#include "reports/report_frame.h"
#include "screen/edit_field.h"
#include "screen/format.h"
#include "screen/text_case.h"
#include "screen/ui.h"
#include "video/keys.h"

namespace reports {
namespace {

constexpr std::size_t kKeptOnShift = 100;

std::string KeyBar() {
  return "\x18/\x19"
         "│<Enter>=More│[PgUp/PgDn]│[Home/End]│"_cp.str();
}

// Field 3 of a comma-separated transfer-log line.
std::string_view Field3(std::string_view line) {
  // Steps over two commas: "a,b,12-31-99,c" gives "12-31-99". A line with fewer than two commas
  // gives an empty view.
  std::size_t start = 0;
  for (int i = 1; i < 3; ++i) {
    const std::size_t c = line.find(',', start);
    if (c == std::string_view::npos) return {};
    start = c + 1;
  }
  const std::size_t end = line.find(',', start);
  return line.substr(start, end == std::string_view::npos ? line.size() - start : end - start);
}

bool StartsWith(std::string_view s, std::string_view p) {
  // An empty prefix counts as no match, so an unset start date does not hit the first line.
  return !p.empty() && s.substr(0, p.size()) == p;
}

}  // namespace

void DrawPagerStatus(ReportRun& run, const PagerState& st) {
  std::string text;
  switch (st.PagerMode) {
    case 0:
      text = "<Esc>=Quit │ Any other key to continue..."_cp.str();
      break;
    case 1:
      text = KeyBar() + "(D)=Start Date│(S)earch│<Esc>=Quit"_cp.str();
      break;
    case 2:
      text = "   Scroll " + KeyBar() + "(S)=Search│<Esc>=Quit"_cp.str();
      break;
    default:
      text = st.DupesFound ? "  " + KeyBar() + "<R>emove│<P>rint│<Esc>=Exit"_cp.str()
                           : "       " + KeyBar() + "<P>rint│<Esc>=Exit"_cp.str();
      break;
  }
  StatusText(run, 1, text);
}

bool AskStartDate(ReportRun& run, PagerState& st) {
  screen::Ui& ui = run.ui();
  const std::string prompt = "Starting Date (MM-DD-YY) > ";
  StatusText(run, 5, prompt);
  screen::Field f;
  f.column = 4 + static_cast<int>(prompt.size());
  f.row = run.StatusRow();
  f.max_length = 8;
  f.style = 0;
  f.insert = -1;
  // The field holds 8 characters, so a start date with a four-digit year is offered in its short
  // form.
  f.text = st.StartDate.size() == 10 ? OtherDateForm(st.StartDate) : st.StartDate;
  screen::EditField(ui, f);
  if (f.result == screen::kFieldEsc || f.text.size() != 8) return false;
  std::string answer = f.text;
  // These two types get slashes whatever separator was typed, and this must happen before the key
  // and StartDate are taken from the answer.
  if (run.cfg.BbsType == 2 || run.cfg.BbsType == 3) answer[2] = answer[5] = '/';
  st.DateKey = ShortDateKey(answer);
  st.StartDate = answer;
  st.PagerSearch = kDateSearch;
  return true;
}

Pager::Pager(ReportRun& run, LogReader& file, PagerState& state, Painter paint,
             std::size_t capacity)
    : run_(run),
      file_(file),
      st_(state),
      paint_(std::move(paint)),
      capacity_(std::max<std::size_t>(capacity, 2 * kKeptOnShift)) {}

bool Pager::AskText() {
  screen::Ui& ui = run_.ui();
  screen::Field f;
  if (st_.ActivityPrompt) {
    StatusText(run_, 4, "Activity for >");
    screen::AtPrint(ui, run_.StatusRow(), 50, 1, 7, "(Enter Filename or User)");
    f.column = 3 + 14;
  } else {
    StatusText(run_, 4, " Search for > ");
    f.column = 3 + 14;
  }
  f.row = run_.StatusRow();
  f.max_length = 30;
  f.style = 0;
  f.insert = -1;
  f.text = st_.SearchText;
  screen::EditField(ui, f);
  if (f.result == screen::kFieldEsc || f.text.empty()) return false;
  st_.SearchText = screen::UpperCase(f.text);
  st_.PagerSearch = kTextSearch;
  return true;
}

void Pager::NoteLine(std::int64_t offset) {
  if (static_cast<std::size_t>(line_no_) + 1 > capacity_) {
    std::vector<std::int64_t> kept(offsets_.end() - kKeptOnShift, offsets_.end());
    offsets_ = std::move(kept);
    line_no_ = static_cast<std::int64_t>(kKeptOnShift);
  }
  ++line_no_;
  // After paging back, offsets_ still holds the lines beyond this one; they are dropped here and
  // noted again as they are read.
  offsets_.resize(static_cast<std::size_t>(line_no_ - 1));
  offsets_.push_back(offset);
  most_ = std::max(most_, offsets_.size());
  current_offset_ = offset;
}

void Pager::Restart(std::int64_t line) {
  line = std::clamp<std::int64_t>(line, 1, std::max<std::int64_t>(1, line_no_));
  if (offsets_.empty()) {
    file_.Seek(0);
    line_no_ = 0;
  } else {
    file_.Seek(offsets_[static_cast<std::size_t>(line - 1)]);
    // One less than the target, because NoteLine counts the line up before it is read.
    line_no_ = line - 1;
  }
  row_ = 4;
}

void Pager::ShowPosition() {
  screen::Ui& ui = run_.ui();
  // An empty file has no percentage, and this avoids dividing by zero.
  if (file_.Size() <= 0) return;
  const double pct =
      static_cast<double>(current_offset_) * 100.0 / static_cast<double>(file_.Size());
  screen::AtPrint(ui, 1, 73, ui.state.ColourFlag, 7, screen::FormatUsing("[###%]", pct));
}

bool Pager::Filter(const std::string& line) {
  switch (st_.PagerSearch) {
    case kSkipToEnd:
      // Skipped lines have still been noted by Show, so the offsets for the last page are there
      // when the end is reached.
      return false;
    case kDateSearch: {
      bool hit;
      if (st_.DateInField3) {
        const std::string_view f3 = Field3(line);
        const std::string key = DateKeyOf(f3);
        // Comparing keys lets a typed "12-31-99" match a logged "12/31/1999", since both become
        // 19991231.
        hit = StartsWith(f3, st_.StartDate) || (!key.empty() && key == DateKeyOf(st_.StartDate));
      } else {
        const std::string other = OtherDateForm(st_.StartDate);
        hit = line.find(st_.StartDate) != std::string::npos ||
              (!other.empty() && line.find(other) != std::string::npos);
      }
      if (!hit) return false;
      // Clearing the search makes this hit the first of a normal page: the lines after it pass
      // unfiltered.
      st_.PagerSearch = kNoSearch;
      DrawPagerStatus(run_, st_);
      // The stars need a row of their own with one left for the hit. On 25 rows the last text row
      // is 22, so a hit there gets no stars.
      if (st_.StarLineBeforeDateHit && row_ < run_.Rows() - 3) {
        screen::AtPrint(run_.ui(), row_, 1, 5, 0, std::string(62, '*'));
        ++row_;
      }
      return true;
    }
    case kTextSearch:
      // Only the line is folded here; SearchText must already be upper case, as AskText leaves it.
      if (screen::UpperCase(line).find(st_.SearchText) == std::string::npos) return false;
      st_.PagerSearch = kNoSearch;
      DrawPagerStatus(run_, st_);
      return true;
    default:
      return true;
  }
}

Pager::Wait Pager::PageWait(bool at_end) {
  screen::Ui& ui = run_.ui();
  ShowPosition();
  const int rows = run_.Rows();
  for (;;) {
    ui.console.Present();
    std::string key = ui.console.WaitKey();
    if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') key[0] = static_cast<char>(key[0] - 32);
    const bool mode3 = st_.PagerMode == 3;
    // Extended keys arrive as a NUL and a scan code. Those with no use at the end of the file
    // break out of the switch, and the loop waits for another key.
    if (key.size() == 2 && key[0] == '\0') {
      const int scan = static_cast<unsigned char>(key[1]);
      switch (scan) {
        case video::scan::kPgDn:
          if (at_end) break;
          return Wait::kNextPage;
        case video::scan::kUp:
          Restart(line_no_ - rows + 4);
          return Wait::kRestarted;
        case video::scan::kDown:
          if (at_end) break;
          Restart(line_no_ - rows + 7);
          return Wait::kRestarted;
        case video::scan::kPgUp:
          Restart(line_no_ - rows - 15);
          return Wait::kRestarted;
        case video::scan::kHome:
          Restart(1);
          return Wait::kRestarted;
        case video::scan::kEnd:
          if (at_end) break;
          return Wait::kEnd;
        default:
          break;
      }
      continue;
    }
    if (key.size() != 1) continue;
    const char k = key[0];
    if (k == video::kEsc) return Wait::kQuit;
    if (k == 'Q' && !at_end) return Wait::kQuit;
    if (k == video::kEnter) return at_end ? Wait::kQuit : Wait::kNextPage;
    if (mode3 && k == 'P') return Wait::kPrint;
    if (mode3 && k == 'R' && st_.DupesFound) return Wait::kRemove;
    if (!mode3 && !at_end && (k == 'S' || k == 'D')) {
      const bool asked = k == 'S' ? AskText() : AskStartDate(run_, st_);
      if (!asked) {
        // The prompt has overwritten the status bar, so a cancelled one must put it back.
        DrawPagerStatus(run_, st_);
        continue;
      }
      ShowBusy(run_, kSearching);
      return Wait::kSearch;
    }
  }
}

void Pager::EndOfFileStatus(bool not_found) {
  screen::Ui& ui = run_.ui();
  screen::AtPrint(ui, run_.StatusRow(), 1, 0, 7, std::string(80, ' '));
  ReportTone(run_, 1);
  if (st_.PagerMode == 3) {
    DrawPagerStatus(run_, st_);
    return;
  }
  screen::AtPrint(ui, run_.StatusRow(), 1, 0, 7, "*** END OF FILE *** ");
  if (not_found) ui.video().PrintNoNewline(" [FILE NOT FOUND]");
}

PagerEnd Pager::Show() {
  screen::Ui& ui = run_.ui();
  const int last = run_.Rows() - 3;
  row_ = 4;
  line_no_ = 0;
  offsets_.clear();
  file_.Seek(0);
  DrawPagerStatus(run_, st_);
  // Survives the restart after a failed search, so the status at the end of the second pass still
  // reports it; cleared once a key is answered.
  bool not_found = false;
  std::string line;
  for (;;) {
    if (file_.Eof()) {
      ShowPosition();
      for (int r = row_; r <= last; ++r) screen::AtPrint(ui, r, 1, 15, 0, std::string(80, ' '));
      if (st_.PagerSearch != kNoSearch) {
        // After End, or a search that found nothing: the last lines again.
        if (st_.PagerSearch != kSkipToEnd) not_found = true;
        EndOfFileStatus(not_found);
        st_.PagerSearch = kNoSearch;
        // Shows the last 19 lines, which fill rows 4 to 22 of a 25-row screen: with 200 lines it
        // restarts at 182.
        Restart(line_no_ - 18);
        continue;
      }
      EndOfFileStatus(not_found);
      const Wait w = PageWait(true);
      if (w == Wait::kQuit) return PagerEnd::kDone;
      if (w == Wait::kPrint) return PagerEnd::kPrint;
      if (w == Wait::kRemove) return PagerEnd::kRemove;
      not_found = false;
      DrawPagerStatus(run_, st_);
      continue;  // restarted
    }
    // The offset must be taken before ReadLine moves past the line.
    NoteLine(file_.Tell());
    file_.ReadLine(line);
    if (row_ > last) {
      const Wait w = PageWait(false);
      switch (w) {
        case Wait::kQuit:
          return PagerEnd::kDone;
        case Wait::kPrint:
          return PagerEnd::kPrint;
        case Wait::kRemove:
          return PagerEnd::kRemove;
        case Wait::kRestarted:
          continue;  // the line just read is read again from the new place
        case Wait::kEnd:
          st_.PagerSearch = kSkipToEnd;
          ShowBusy(run_, kWorking);
          row_ = 4;
          break;
        // The line already read goes on to Filter and becomes the first candidate of the new page
        // or search, so none is lost between pages.
        case Wait::kSearch:
        case Wait::kNextPage:
          row_ = 4;
          break;
      }
    }
    if (!Filter(line)) continue;
    screen::AtPrint(ui, row_, 1, 15, 0, std::string(80, ' '));
    paint_(row_, line);
    ++row_;
  }
}

}  // namespace reports
