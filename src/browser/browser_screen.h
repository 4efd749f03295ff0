// The browser screen: title bar, header row, one row per entry, the
// highlighted cursor entry with its description pane, and the page
// arithmetic behind them.
//
// Row layout (from column 2): tag mark, name (NameFormat), date
// (DateFormatTemplate), then the description (DescFormat) and the
// continuation arrow, or in the file-check view "│" + kilobytes
// (SizeFormat) + " " + status word + " │".
#pragma once

#include <cstdint>
#include <string>

#include "browser/command_table.h"

namespace browser {

// Page of an entry (from 0) and its row within the page (1..ListRows).
std::int64_t PageOf(std::int64_t entry, int list_rows);
int RowOf(std::int64_t entry, int list_rows);
// Pages shown in the title: int((EntryCount - 1) / ListRows) + 1.
std::int64_t PageCount(std::int64_t entry_count, int list_rows);

// The size in kilobytes as the file-check view shows it: int(size / 1024 +
// 0.5) through the size template, or "****k" above 9999.
std::string KilobyteText(double size, const std::string& size_format);

// The status word of the file-check view for a file in the download
// directory (never throws): StatusWords 0 present, 7 present and empty
// with a size field of 0, 1 missing, 6 the test failed.
int FileStatus(Browser& b, const std::string& name, double size_field);

// Reads entry n into the current entry (record, fields and description):
// the entry every command works on.
void LoadEntry(Browser& b, std::int64_t n);

// Limits CursorEntry, then draws the page holding it: the whole screen
// when the page differs from the one shown (or Page is -1), otherwise only
// the highlight.
void DrawBrowser(Browser& b);
// Draws entry n's row; the highlighted row also loads the entry, fills the
// header fields and the scroll thumb and draws the description pane.
void DrawEntryRow(Browser& b, std::int64_t n, bool highlighted);
// Redraws every row of the page shown and the highlight (no frame).
void RedrawPage(Browser& b);
// After CursorEntry changed from old_entry: the old row drawn normally,
// the new one highlighted (a whole page when the page changed).
void ShowCursorMove(Browser& b, std::int64_t old_entry);
// "[nnnk]" of TaggedBytes at column 60 of the title bar.
void ShowTaggedSize(Browser& b);

}  // namespace browser
