/*
 * Sorts the flagged areas of the current conference one after another, or shrinks their
 * descriptions in shrink mode. AreaLoop picks the areas and asks about each one unless all were
 * chosen or batch mode is on; ProcessArea points the shared work index at the area's listing and
 * runs the pass over it. env.loop carries state between areas: AutoAll ends the questions and
 * LastOrder feeds the next choice of order.
 */
#include "commands/area_loop.h"

#include "commands/area_pass.h"
#include "commands/default_sort_order.h"
#include "commands/shrink.h"
#include "commands/sort_listing.h"
#include "listing/writer.h"
#include "screen/format.h"
#include "screen/progress_counter.h"
#include "screen/sound.h"
#include "screen/window.h"
#include "startup/main_sequence.h"
#include "startup/settings.h"

namespace commands {
namespace {

void Text(screen::Ui& ui, int row, int col, std::string_view s) {
  ui.video().Locate(row, col);
  ui.video().PrintNoNewline(s);
}

// The question of one area; true when it is to be processed, and
// `stop` set when the sysop ends the loop.
bool AskForArea(AreaLoopEnv& env, int i, bool& stop) {
  screen::Ui& ui = env.app.ui;
  const int p = ui.state.PromptRowOffset;
  screen::Beep(ui);
  screen::OpenPromptWindow(ui, 4);
  ui.video().Colour(15, ui.state.ColourFlag);
  if (env.loop.ShrinkMode) {
    Text(ui, p + 12, 28, "SHRINK DIR's Descs (y/N)?");
  } else {
    Text(ui, p + 12, 28, "SORT AREA #" + screen::NumberText(i) + "(y/N/a/q)?");
  }
  const std::string& name = env.table.AreaName[static_cast<std::size_t>(i)];
  // Centres the name around column 40: 20 characters start at column 30. Very long names start at
  // column 1.
  Text(ui, p + 13, std::max(1, 40 - static_cast<int>(name.size() / 2)), name);
  if (!env.loop.ShrinkMode) {
    ui.video().Colour(7);
    Text(ui, p + 15, 31, "<A> = Sort ALL dirs");
  }
  std::string key;
  while (key.empty()) key = ui.console.WaitKey();
  // Only single letters are upper-cased, 'y' (121) to 'Y' (89); keys of more than one character
  // stay as they are.
  if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') key[0] = static_cast<char>(key[0] - 32);
  if (key == "\x1b" || key == "Q") {
    stop = true;
    return false;
  }
  // Accepts this area too and spares the questions for the ones after it.
  if (key == "A") {
    env.loop.AutoAll = true;
    return true;
  }
  return key == "Y";
}

}  // namespace

std::string AreaAnnouncement(int conf, int area) {
  return "CONFERENCE #:" + screen::NumberText(conf) + " - Area #:" + screen::NumberText(area);
}

AreaReport ProcessArea(AreaLoopEnv& env, int i) {
  startup::App& app = env.app;
  screen::Ui& ui = app.ui;
  AreaReport r;
  r.conf = env.conf.CurrentConf;
  r.area = i;
  const areas::SelectedArea sel = areas::SelectArea(env.table, env.conf, i);
  r.listing = sel.ListingPath;
  // An area without a listing is reported as skipped before the work index or LastOrder is
  // touched.
  if (sel.ListingPath.empty()) {
    r.skipped = true;
    return r;
  }
  // Shrink mode fixes both sort type and order at 1, whatever the area's own setting is.
  const int sort_type = env.loop.ShrinkMode ? 1 : sel.SortType;
  r.order = env.loop.ShrinkMode
                ? 1
                : DefaultSortOrder(app.settings.BbsType, sort_type, env.loop.LastOrder);
  env.loop.LastOrder = r.order;

  listing::WorkIndex& wi = env.index;
  // The work files of the area before must be closed before the index is given the new listing's
  // path.
  listing::CloseWorkFiles(wi);
  wi.ListingPath = sel.ListingPath;
  wi.ConfText = env.conf.CurrentConfText;
  wi.AreaNumber = i;
  listing::IndexProgress progress;
  const int count_row = ui.state.StatusRow - 1;
  progress.on_start = [&ui] {
    ui.video().Colour(15, ui.state.ColourFlag);
    Text(ui, ui.state.BottomRow() - 2, 5, "Indexing:     ");
  };
  // The callbacks hold references to locals of this function, so they are valid only until it
  // returns; SortArea uses them within that time.
  screen::ProgressCounter counter(ui, [&ui, count_row](std::int64_t n) {
    Text(ui, count_row, 14, screen::NumberText(static_cast<double>(n)));
  });
  progress.on_count = [&counter](std::int64_t n) { counter.Count(n); };
  const auto indexed = [&counter](std::int64_t n) {
    if (n > 0) counter.Done(n);
  };
  SortEnv sort{app, env.layout, wi, i, env.expert_move};
  try {
    const AreaPassResult pass = SortArea(sort, r.order, env.loop.ShrinkMode,
                                         startup::RunsVersionStep(app.settings), progress, indexed);
    r.entries = pass.entries;
    r.shrunk = pass.shrunk;
  } catch (const listing::BackupFailed& e) {
    // The detail is recorded first, so that it is in place when the program ends with the error.
    app.start.ErrorDetail = e.detail();
    startup::EndWithRecordedError();
  }
  r.note = wi.WorkStateNote;
  return r;
}

void AreaLoop(AreaLoopEnv& env) {
  screen::Ui& ui = env.app.ui;
  const int p = ui.state.PromptRowOffset;
  screen::OpenPromptWindow(ui, 4);
  const int saved_area = env.conf.CurrentArea;
  env.loop.AutoAll = false;
  const int count = env.table.AreaCount;
  for (int i = 1; i <= count; ++i) {
    const auto at = static_cast<std::size_t>(i - 1);
    // Flags count from 0 and areas from 1, so area 3 is flag 2. An area beyond the end of the
    // flags counts as not chosen.
    if (at >= env.loop.AreaFlags.size() || env.loop.AreaFlags[at] != 'Y') continue;
    bool process = true;
    if (env.loop.AutoAll || env.app.start.BatchMode) {
      ui.video().Colour(15, ui.state.ColourFlag);
      Text(ui, p + 13, 27, AreaAnnouncement(env.conf.CurrentConf, i));
      ui.console.Present();
    } else {
      bool stop = false;
      process = AskForArea(env, i, stop);
      if (stop) break;
    }
    if (!process) continue;
    AreaReport r = ProcessArea(env, i);
    if (env.on_area) env.on_area(r);
  }
  // Reached after a stop as well, so the user's area is restored and the next loop starts in sort
  // mode again.
  env.conf.CurrentArea = saved_area;
  env.loop.ShrinkMode = false;
}

}  // namespace commands
