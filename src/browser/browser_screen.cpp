/*
 * Draws the entry list, the highlighted cursor row and its description pane, and turns entry
 * numbers into pages and rows. The public drawing calls first limit the cursor and compare its
 * page with BrowserState's Page; a different page is drawn whole, otherwise only the rows
 * concerned are. Plain rows are read into a local entry, while the highlighted row goes through
 * LoadEntry and so leaves the work index's Current on the cursor entry. The header fields and the
 * pane are drawn from Current, so they must follow that load.
 */
#include "browser/browser_screen.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "dos/val.h"
#include "dos/cp437.h"
#include "dos/error.h"
#include "dos/paths.h"
#include "listing/reading_rules.h"
#include "screen/colour_codes.h"
#include "screen/dates.h"
#include "screen/file_helpers.h"
#include "screen/format.h"
#include "screen/frame.h"

namespace browser {
namespace {

constexpr char kTagMark = 16;    // ►
constexpr char kContArrow = 25;  // ↓

void Text(screen::Ui& ui, int row, int col, std::string_view s) {
  ui.video().Locate(row, col);
  ui.video().PrintNoNewline(s);
}

// A configured template; an empty one shows the text as it is.
template <typename T>
std::string Using(const std::string& tmpl, const T& value) {
  if (tmpl.empty()) {
    // Decided at compile time, because std::string cannot be built from a number.
    if constexpr (std::is_arithmetic_v<T>)
      return screen::NumberTextTrimmed(value);
    else
      return std::string(value);
  }
  return screen::FormatUsing(tmpl, value);
}

// As used here, field 1 is the name, 2 the size, 3 the date and 4 the first description line. The
// index is not checked, so callers keep k within EntryText.
const std::string& Field(const listing::CurrentEntry& e, int k) {
  return e.EntryText[static_cast<std::size_t>(k)];
}

// Expert move target of entry n: conference and area, area 0 = none.
void MoveTargetOf(const BrowserState& st, std::int64_t n, int& conf, int& area) {
  const listing::MoveTarget t = listing::TargetOf(st.MoveTargets, n);
  conf = t.conference;
  area = t.area;
}

std::int16_t TagOf(const listing::WorkIndex& wi, std::int64_t n) {
  const auto i = static_cast<std::size_t>(n);
  // The tag list may be shorter than the listing; an entry beyond its end counts as untagged.
  return i < wi.EntryTags.size() ? wi.EntryTags[i] : 0;
}

// The description pane: lines 4 .. LastRow of the current entry on rows 3 ..
// LastRow - 1 from column DescPaneColumn + 6.
void DrawDescriptionPane(Browser& b) {
  screen::Ui& ui = b.ui();
  video::Video& v = ui.video();
  const auto& s = b.app.settings;
  const int column = s.DescPaneColumn + 6;
  if (column < 1 || column > video::Video::Columns()) return;
  const auto& cur = b.index.Current;
  const bool colours = s.DescColours;
  // Runs on past the entry's last line with empty text, so that the template's padding can cover a
  // longer description drawn before. The kMaxField limit keeps the field index valid.
  for (int j = 4; j <= ui.state.LastRow && j <= listing::kMaxField; ++j) {
    v.Colour(15, ui.state.ColourFlag);
    v.Locate(j - 1, column);
    std::string line = j <= cur.EntryLast ? Field(cur, j) : std::string();
    if (colours && j <= cur.EntryLast) {
      line.insert(0, j == 4 ? s.FirstLineColour : s.NextLineColour);
      // PrintColourCoded prints nothing for a text without codes: such a
      // line is shown as a plain one.
      if (line.find("@X") != std::string::npos) {
        int start = 1;
        screen::PrintColourCoded(v, start, line, 79);
        continue;
      }
    }
    // Codes are removed before the template is applied, or they would use up its width.
    screen::StripColourCodes(line);
    screen::ConvertPipeCodes(line, "C");
    // A pane placed so that the line runs past column 80 is cut there:
    // printing on would wrap into the next row's tag and name columns.
    std::string shown = Using(s.DescFormat, line);
    // With 80 columns and a pane at column 46, 35 characters are left.
    shown.resize(std::min<std::size_t>(
        shown.size(), static_cast<std::size_t>(video::Video::Columns() - column + 1)));
    v.PrintNoNewline(shown);
  }
}

void DrawHeaderFields(Browser& b) {
  screen::Ui& ui = b.ui();
  const auto& cur = b.index.Current;
  ui.video().Colour(0, 7);
  Text(ui, 2, 51, screen::FormatUsing("\\          \\", Field(cur, 1)));
  Text(ui, 2, 67, "Size:" + screen::FormatUsing("\\      \\", Field(cur, 2)));
  screen::DrawScrollThumb(ui, b.state.OldThumb, static_cast<double>(b.state.CursorEntry),
                          static_cast<double>(b.index.EntryCount), false);
}

// The entries of the shown page, the cursor's last (it draws the header
// fields and the description pane).
void DrawPageRows(Browser& b) {
  const BrowserState& st = b.state;
  const int rows = b.ui().state.ListRows;
  // Page 2 with 20 rows starts at entry 41; in a listing of 45 entries it ends at 45, not 60.
  const std::int64_t first = st.Page * rows + 1;
  const std::int64_t last = std::min<std::int64_t>(first + rows - 1, b.index.EntryCount);
  for (std::int64_t n = first; n <= last; ++n) {
    if (n != st.CursorEntry) DrawEntryRow(b, n, false);
  }
  if (b.index.EntryCount > 0) DrawEntryRow(b, st.CursorEntry, true);
}

void DrawFullPage(Browser& b) {
  screen::Ui& ui = b.ui();
  BrowserState& st = b.state;
  const int rows = ui.state.ListRows;
  // Must be set before rows are drawn, since DrawEntryRow skips entries that are not on this page.
  st.Page = PageOf(st.CursorEntry, rows);
  screen::MainFrame frame;
  frame.area_number = b.conf.CurrentArea;
  const auto area = static_cast<std::size_t>(b.conf.CurrentArea);
  if (area < b.table.AreaName.size()) frame.area_name = b.table.AreaName[area];
  frame.header = b.app.settings.ViewHeader[static_cast<std::size_t>(st.ViewMode == 1 ? 1 : 0)];
  frame.page_text = screen::NumberText(static_cast<double>(PageCount(b.index.EntryCount, rows)));
  frame.page_number = static_cast<double>(st.Page);
  frame.expert = st.ExpertMove;
  screen::DrawMainFrame(ui, frame);
  st.OldThumb = -1;
  ShowTaggedSize(b);
  screen::DrawHelpLines(ui, 0);
  st.LastClock = ui.clock().TimeText().substr(0, 5);
  DrawPageRows(b);
}

}  // namespace

// Entries 1 to 20 are on page 0 with 20 rows, and entry 21 is on page 1. An entry below 1 counts
// as page 0.
std::int64_t PageOf(std::int64_t entry, int list_rows) {
  if (list_rows < 1) list_rows = 1;
  return entry < 1 ? 0 : (entry - 1) / list_rows;
}

int RowOf(std::int64_t entry, int list_rows) {
  if (list_rows < 1) list_rows = 1;
  // With 20 rows, entry 40 is on page 1 and gets row 20; entry 41 is on page 2 and gets row 1.
  const auto r = static_cast<int>(entry - PageOf(entry, list_rows) * list_rows);
  return r == 0 ? list_rows : r;
}

// 41 entries at 20 rows give 40 / 20 + 1 = 3 pages.
std::int64_t PageCount(std::int64_t entry_count, int list_rows) {
  if (list_rows < 1) list_rows = 1;
  // The classic's integer division rounds toward zero: 0 entries give 1.
  return (entry_count - 1) / list_rows + 1;
}

std::string KilobyteText(double size, const std::string& size_format) {
  // Rounds to the nearest kilobyte, halves up: 1536 bytes show as 2. The limit is tested after
  // rounding, so 10239488 bytes (9999.5 kilobytes) already give "****k".
  const double kb = std::floor(size / 1024 + 0.5);
  if (kb > 9999) return "****k";
  return Using(size_format, kb);
}

int FileStatus(Browser& b, const std::string& name, double size_field) {
  // A name with wildcards would match other files: it is never "present".
  if (name.empty() || name.find_first_of("*?") != std::string::npos) return 1;
  DownloadDirFiles& files = b.state.FileCheckFiles;
  // The directory map is looked up by upper-case name. Only a to z are changed, so other bytes of
  // the name stay as they are.
  std::string dos_name = name;
  for (char& c : dos_name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  if (dos::IsDosName(dos_name)) {
    // One directory read answers for all rows until Fresh is cleared or the area's directory
    // changes.
    if (!files.Fresh || files.Dir != b.state.AreaPathOfList) {
      files = DownloadDirFiles{};
      files.Fresh = true;
      files.Dir = b.state.AreaPathOfList;
      try {
        for (const dos::DirEntry& e : b.ui().fs.Find(files.Dir + "*.*")) {
          files.Sizes.emplace(e.name, e.size);
        }
      } catch (const dos::Error&) {
        // Remembered along with Fresh, so an unreadable directory is not tried again for each row.
        files.Failed = true;
      }
    }
    if (files.Failed) return 6;
    const auto it = files.Sizes.find(dos_name);
    if (it == files.Sizes.end()) return 1;
    // Status 7 needs both sizes to be 0: an empty file listed with 500 bytes counts as present.
    return size_field == 0 && it->second == 0 ? 7 : 0;
  }
  // Any other name is looked up as it stands.
  const std::string path = b.state.AreaPathOfList + name;
  const int missing = screen::FileMissing(b.ui().fs, path);
  if (missing == 1) return 1;
  if (missing != 0) return 6;
  if (size_field == 0) {
    const auto info = screen::GetFileSize(b.ui().fs, path);
    if (info.missing == 0 && info.size == 0) return 7;
  }
  return 0;
}

void LoadEntry(Browser& b, std::int64_t n) {
  auto& wi = b.index;
  // An entry out of range leaves Current as it was.
  if (n < 1 || n > wi.EntryCount) return;
  listing::ReadEntry(b.ui().fs, b.layout, wi, n);
  // Splits the record that ReadEntry has just put into Current, so the order matters.
  listing::SplitFirstLine(b.layout, wi.Current.Record.FirstLine, wi.Current);
  listing::LoadDescription(b.ui().fs, b.layout, wi);
}

void DrawEntryRow(Browser& b, std::int64_t n, bool highlighted) {
  screen::Ui& ui = b.ui();
  video::Video& v = ui.video();
  const auto& s = b.app.settings;
  BrowserState& st = b.state;
  if (n < 1 || n > b.index.EntryCount) return;
  const int rows = ui.state.ListRows;
  if (PageOf(n, rows) != st.Page) return;  // not on the page shown
  listing::CurrentEntry row_entry;
  const listing::CurrentEntry* e = &row_entry;
  if (highlighted) {
    LoadEntry(b, n);
    e = &b.index.Current;
  } else {
    // Reads only the record, not the description, and leaves Current on the cursor entry.
    row_entry.Record = listing::ReadEntryRecord(ui.fs, b.layout, b.index, n);
    listing::SplitFirstLine(b.layout, row_entry.Record.FirstLine, row_entry);
  }
  const int fg = highlighted ? 15 : 7;
  const int bg = highlighted ? 4 : ui.state.ColourFlag;
  // The list starts on screen row 3, so entry 21 with 20 rows per page is drawn there.
  const int row = RowOf(n, rows) + 2;
  v.ShowCursor(false);
  v.Locate(row, 2);
  if (TagOf(b.index, n) == 1) {
    v.Colour(15, bg);
    v.PrintNoNewline(std::string(1, kTagMark));
  } else {
    v.Colour(7, bg);
    v.PrintNoNewline(" ");
  }
  v.Colour(fg, bg);
  v.PrintNoNewline(Using(s.NameFormat, Field(*e, 1)));
  std::string date = Field(*e, 3);
  int target_conf = 0, target_area = 0;
  MoveTargetOf(st, n, target_conf, target_area);
  // In expert move mode a chosen target takes the place of the date: conference 2, area 15 shows
  // as "MV:2,15".
  if (st.ExpertMove && target_area != 0) {
    date = "MV:" + screen::NumberTextTrimmed(target_conf) + "," +
           screen::NumberTextTrimmed(target_area);
  } else {
    screen::ConvertDateFormat(date, 1, ui.state.DateFormat);
  }
  v.PrintNoNewline(Using(s.DateFormatTemplate, date));
  if (st.ViewMode == 1) {
    const double size = dos::Val(Field(*e, 2));
    v.PrintNoNewline("│"_cp);
    v.PrintNoNewline(KilobyteText(size, s.SizeFormat));
    const int status = FileStatus(b, Field(*e, 1), size);
    v.PrintNoNewline(
        " " +
        screen::FormatUsing("\\ \\", b.app.start.StatusWords[static_cast<std::size_t>(status)]) +
        " │"_cp.str());
  } else {
    v.PrintNoNewline(Using(s.DescFormat, Field(*e, 4)));
    if (e->Record.ContCount > 0) {
      // The row's background becomes the arrow's foreground, which sets the mark off from the
      // text.
      v.Colour(bg, 7);
      v.PrintNoNewline(std::string(1, kContArrow));
    } else {
      v.PrintNoNewline(" ");
    }
  }
  if (highlighted) {
    st.CursorRow = RowOf(n, rows);
    DrawHeaderFields(b);
    DrawDescriptionPane(b);
  }
}

namespace {

// Keeps the cursor on an entry. When the cursor's page is not the one shown,
// draws that page whole and returns false.
bool CursorPageShown(Browser& b) {
  BrowserState& st = b.state;
  // The upper limit is at least 1 even for an empty listing, because std::clamp needs its limits
  // in order.
  st.CursorEntry =
      std::clamp<std::int64_t>(st.CursorEntry, 1, std::max<std::int64_t>(b.index.EntryCount, 1));
  if (st.Page >= 0 && PageOf(st.CursorEntry, b.ui().state.ListRows) == st.Page) return true;
  DrawFullPage(b);
  return false;
}

}  // namespace

void DrawBrowser(Browser& b) {
  // On false the whole page, cursor row included, has just been drawn, so nothing is left to do.
  if (!CursorPageShown(b)) return;
  if (b.index.EntryCount > 0) DrawEntryRow(b, b.state.CursorEntry, true);
}

void ShowCursorMove(Browser& b, std::int64_t old_entry) {
  if (!CursorPageShown(b)) return;
  BrowserState& st = b.state;
  // Skipped when the cursor did not move. An old entry on another page never gets here, as the
  // page change was drawn above.
  if (old_entry != st.CursorEntry) DrawEntryRow(b, old_entry, false);
  DrawEntryRow(b, st.CursorEntry, true);
}

void RedrawPage(Browser& b) {
  if (!CursorPageShown(b)) return;
  DrawPageRows(b);
  // The frame is not redrawn on this path, so the total in the title bar is brought up to date
  // separately.
  ShowTaggedSize(b);
}

void ShowTaggedSize(Browser& b) {
  screen::ShowFreeSpaceTag(b.ui(), b.index.TaggedBytes, 1);
}

}  // namespace browser
