/*
 * Joins the program's state to the start-up code through stored callbacks: wiring registers
 * commands and fills hooks, and the real work starts when one of these is called. The interactive
 * hooks load the layout, hand over to the area selection, and that calls back into the browser or
 * the area loop. Results come back as enums, translated here from one layer's type to the next.
 * The lambdas hold a reference to the one Program, so it must outlive each use of the hooks.
 */
#include "program/program.h"

#include <string>

#include "areas/hub_commands.h"
#include "areas/session.h"
#include "browser/browse_area.h"
#include "commands/app_layouts.h"
#include "commands/area_loop.h"
#include "commands/browser_keys.h"
#include "dos/cp437.h"
#include "lab/dozazidu.h"
#include "lab/lab_runs.h"
#include "listing/work_state.h"
#include "reports/hub_commands.h"
#include "reports/run_report.h"
#include "screen/prompts.h"
#include "screen/ui.h"
#include "screen/window.h"
#include "tools/char_chart_key.h"
#include "tools/small_prompts.h"
#include "viewers/dir_viewer.h"
#include "viewers/viewer_keys.h"

namespace program {

namespace {

// Has to run at the start of an interactive run, not while wiring: the configuration is read only
// later, inside Main.
void RefreshLayout(Program& p) {
  p.Layout = commands::ListingLayoutOf(p.app);
}

// kAreaScreen leaves the switch and shares the final return, which also answers for a value the
// switch does not list.
areas::BrowserExit ExitOf(browser::LeaveKind kind) {
  switch (kind) {
    case browser::LeaveKind::kJoin:
      return areas::BrowserExit::kJoinConference;
    case browser::LeaveKind::kQuit:
      return areas::BrowserExit::kQuit;
    case browser::LeaveKind::kAreaScreen:
      break;
  }
  return areas::BrowserExit::kReopenConference;
}

// Every end other than kSetup counts as quitting.
startup::RunEnd EndOf(areas::SelectionEnd end) {
  return end == areas::SelectionEnd::kSetup ? startup::RunEnd::kSetup : startup::RunEnd::kQuit;
}

void WireSelection(Program& p) {
  auto& h = p.SelectionHooks;
  h.Browse = [&p](const areas::SelectedArea& area) {
    return ExitOf(browser::BrowseArea(p.Browser, p.Keys, area));
  };
  h.AreaLoop = [&p](areas::AreaTable& table, areas::ConfState& conf, const std::string& flags,
                    bool shrink) {
    // A new state for each call, so flags and shrink mode of one loop do not reach the next.
    // ExpertMove goes in by address instead, so a change made through it lands in the browser's
    // state.
    commands::AreaLoopState loop;
    loop.AreaFlags = flags;
    loop.ShrinkMode = shrink;
    commands::AreaLoopEnv env{p.app,   p.Layout, table, conf,
                              p.Index, loop,     {},    &p.BrowserState.ExpertMove};
    commands::AreaLoop(env);
  };
  h.SetLoopContext = [&p](int context) { p.BrowserState.LoopContext = context; };
}

}  // namespace

std::optional<startup::RunEnd> ReuseWorkIndexes(Program& p) {
  RefreshLayout(p);
  screen::Ui& ui = p.app.ui;
  // The row offset is read after the window is opened, and the whole prompt hangs on it: text on
  // offset + 12 and + 13, the yes/no answer on offset + 14.
  auto ask = [&ui]() {
    screen::OpenPromptWindow(ui, 4);
    int off = ui.state.PromptRowOffset;
    screen::At(ui, off + 12, 23, 14, ui.state.ColourFlag);
    ui.video().PrintNoNewline("Index files already exist, do you"_cp);
    screen::At(ui, off + 13, 26, 14, ui.state.ColourFlag);
    ui.video().PrintNoNewline("want to try and use these?"_cp);
    return screen::AskYesNo(ui, "", 35, off + 14).yes;
  };
  if (!listing::OfferReuse(ui.fs, p.Layout, p.Index, ask)) return std::nullopt;

  // The conference and area of the interrupted run, its area table, and
  // the browser on the kept indexes.
  p.Conf.CurrentConfText = p.Index.ConfText;
  // Only the leading digits count: a text such as "12(3)" gives 12, and one without a leading
  // number gives 0. The full text stays in CurrentConfText.
  p.Conf.CurrentConf = std::atoi(p.Index.ConfText.c_str());
  // Comes after both assignments to p.Conf, which is passed in to load the table; SelectArea then
  // needs the loaded table.
  p.Areas = areas::LoadAreas(ui.fs, commands::AreaSettingsOf(p.app), p.Conf);
  // The listing the indexes came from and its download directory: leaving
  // the area writes that listing, the file-check view looks there.
  const areas::SelectedArea area = areas::SelectArea(p.Areas, p.Conf, p.Index.AreaNumber);
  p.Index.ListingPath = area.ListingPath;
  p.BrowserState.AreaPathOfList = area.DownloadDir;
  p.SelectionState.PreviousConfText = p.Conf.CurrentConfText;
  // A number outside the loaded table leaves the area screen's position alone. Otherwise the list
  // starts at its top with the bar on the area: area 7 gives top 1, row 7.
  if (p.Index.AreaNumber >= 1 && p.Index.AreaNumber <= p.Areas.AreaCount) {
    p.SelectionState.AreaTop = 1;
    p.SelectionState.AreaRow = p.Index.AreaNumber;
  }
  // The browser runs first here, so the selection is entered at the point after a browser has
  // closed, with the same exit translation as the Browse hook.
  browser::LeaveKind kind = browser::RunBrowser(p.Browser, p.Keys);
  return EndOf(areas::ContinueAfterBrowser(p.Selection, ExitOf(kind)));
}

void WireProgram(Program& p) {
  startup::RunHooks& hooks = p.app.hooks;
  // Each layer's commands, lowest layer first (a later registration of
  // the same key wins).
  browser::RegisterBrowserCommands(p.Keys, p.Tools);
  commands::RegisterBrowserKeys(p.Keys, p.Clipboard);
  viewers::RegisterViewerKeys(p.Keys);
  areas::RegisterHubCommands(p.HubKeys, p.Tools);
  reports::RegisterHubCommands(p.HubKeys, p.Reports);
  lab::RegisterLabCommands(p.Keys, [](screen::Ui& ui) { return tools::AskFrameFile(ui, ""); });
  lab::RegisterDozazidu(p.app.ui.shell, p.app);
  p.HubKeys.Conferences.Register(
      "R", areas::DirectoryViewer([&p](areas::Selection&, const std::string&) {
        viewers::RunDirectoryViewer(p.app.ui, viewers::ViewerInputsOf(p.app, "", "", 2));
      }));
  WireSelection(p);
  // F3 anywhere outside a text field: the extended-character chart.
  hooks.FunctionKeys[3] = [&p] { tools::ExtendedCharKey(p.app.ui, false); };
  // F7 anywhere: the lab's processing options.
  hooks.FunctionKeys[7] = [&p] { lab::LabOptionsKey(p.app); };

  hooks.BatchConference = [&p](startup::App& a, int conf) {
    commands::RunBatchConference(a, p.Batch, conf);
  };
  // Conference and area arrive as doubles and are cut to whole numbers, 2.9 becoming 2.
  hooks.LogReport = [&p](startup::App& a, const std::string& text, const std::string& mode,
                         double conf, double area) {
    reports::RunCommandLineReport(a, p.Reports, text, mode, static_cast<int>(conf),
                                  static_cast<int>(area));
  };
  hooks.ReuseWorkIndexes = [&p](startup::App&) { return ReuseWorkIndexes(p); };
  hooks.SelectConference = [&p](startup::App&) {
    RefreshLayout(p);
    return EndOf(areas::RunSelection(p.Selection, areas::SelectionStart::kConferenceScreen));
  };
  hooks.SelectMainBoardArea = [&p](startup::App&) {
    RefreshLayout(p);
    return EndOf(areas::RunSelection(p.Selection, areas::SelectionStart::kMainBoard));
  };
  // The batch run keeps an index of its own beside the interactive one, so the total is the sum:
  // 300 and 0 entries give 300.
  hooks.LoadedRecords = [&p](startup::App&) {
    return static_cast<double>(p.Index.EntryCount + p.Batch.Index.EntryCount);
  };
}

}  // namespace program
