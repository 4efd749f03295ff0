/*
 * Switches the shared browser state to a newly chosen area, indexes its listing under a running
 * count, and hands control to the key loop until the sysop leaves.
 */
#include "browser/browse_area.h"

#include "screen/format.h"
#include "screen/progress_counter.h"

namespace browser {

LeaveKind BrowseArea(Browser& b, const CommandTable& table, const areas::SelectedArea& area) {
  screen::Ui& ui = b.ui();
  auto& wi = b.index;
  listing::CloseWorkFiles(wi);
  wi.ListingPath = area.ListingPath;
  wi.ConfText = b.conf.CurrentConfText;
  wi.AreaNumber = b.conf.CurrentArea;
  // A record of the area left before is not this area's entry.
  wi.Current = listing::CurrentEntry{};
  b.state.ExpertMove = false;
  // Targets are kept by entry number, so old ones would attach to unrelated entries of this
  // listing.
  b.state.MoveTargets.clear();
  const int row = ui.state.StatusRow - 1;
  listing::IndexProgress progress;
  progress.on_start = [&ui, row] {
    ui.video().Colour(15, ui.state.ColourFlag);
    ui.video().Locate(row, 5);
    ui.video().PrintNoNewline("Indexing:     ");
    ui.console.Present();
  };
  screen::ProgressCounter counter(ui, [&ui, row](std::int64_t count) {
    ui.video().Colour(15, ui.state.ColourFlag);
    // Column 14 follows the colon: the notice starts at 5 and "Indexing:" is nine characters long.
    ui.video().Locate(row, 14);
    ui.video().PrintNoNewline(screen::NumberText(static_cast<double>(count)));
  });
  progress.on_count = [&counter](std::int64_t count) { counter.Count(count); };
  listing::BuildIndex(ui.fs, b.layout, wi, progress);
  if (wi.EntryCount > 0) counter.Done(wi.EntryCount);
  b.state.AreaPathOfList = area.DownloadDir;
  return RunBrowser(b, table, false);
}

}  // namespace browser
