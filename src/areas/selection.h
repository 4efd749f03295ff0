// The conference and area screens: their run-long state and the hooks
// through which they reach the subsystems above this layer (indexing and
// the browser, the area loop, reports, the area tools, the viewers, the
// drive overview and the pull-down menus). The program's top wires the
// hooks; an empty hook does nothing (the browser hook then comes straight
// back to the area screen).
//
// Invariants: ConfRow and ConfTop lie in 0..ConfMax; AreaTop >= 1 and
// AreaRow >= 1 (the highlighted area is AreaTop + AreaRow - 1).
#pragma once

#include <functional>
#include <string>

#include "areas/area_table.h"
#include "startup/app.h"

namespace areas {

struct SelectionState {
  std::string PreviousConfText;  // the conference opened last
  int ConfTop = 0;               // first conference of the 10 shown
  int ConfRow = 0;               // the highlighted conference
  int AreaTop = 1;               // first area shown
  int AreaRow = 1;               // highlighted row of the area list, 1 = AreaTop
  bool TargetPick = false;       // the area screen picks a move target
  std::string AreaFlags;         // one per area (index 0 = area 1), "Y" = area loop
  bool DrivesMeasured = false;   // the free-space program ran in this run
  int MenuItem = 1;              // item of the BbsType 3 letter menu

  int HighlightedArea() const { return AreaTop + AreaRow - 1; }
};

// How the sysop left the browser: A, Esc and Ctrl+Q reopen the current
// conference's area screen, J asks for another conference. (Q takes the
// exit path from the browser itself.)
enum class BrowserExit { kReopenConference, kJoinConference };

// The report caller of the log module: 1 the conference screen, 2 the
// area screen.
inline constexpr int kReportFromConferences = 1;
inline constexpr int kReportFromAreas = 2;

struct SelectionHooks {
  // Indexes the opened area (its listing is in the SelectedArea) and runs
  // the browser until the sysop leaves the area.
  std::function<BrowserExit(const SelectedArea& area)> Browse;
  // The area loop over the areas flagged "Y" (sort, or sort and shrink).
  std::function<void(AreaTable& table, ConfState& conf, const std::string& flags, bool shrink)>
      AreaLoop;
  // The log and report function of a letter.
  std::function<void(char letter, int caller)> Report;
  // The directory maintenance tool of a letter ("RAIKFGC") on an area.
  std::function<void(char letter, int area)> DirectoryTool;
  // The DOS directory viewer on a directory (DOS path).
  std::function<void(const std::string& dir)> DirectoryViewer;
  // The drive overview: the free-space program's measurement of all
  // drives, then the drive-space window.
  std::function<void()> MeasureDrives;
  std::function<void()> ShowDriveSpace;
  // Pull-down menu of a kind (2 = the area menu); returns the chosen key
  // or "" (Esc, or no menu file).
  std::function<std::string(int kind, const std::string& key)> PullDownMenu;
  // The screen-mode menu: returns 25, 43 or 50 (anything else: no change).
  std::function<int()> ScreenModeMenu;
  // Where a help request comes from (LoopContext: 2 area screen, 1 other).
  std::function<void(int context)> SetLoopContext;
};

// Everything the screens work on; owned by the program's top.
struct Selection {
  startup::App& app;
  AreaTable& table;
  ConfState& conf;
  SelectionState& state;
  SelectionHooks& hooks;
};

// The area settings of ZOLT.CFG.
AreaSettings AreaSettingsOf(const startup::App& app);
AreaSettings AreaSettingsOf(const startup::Settings& s);

// The drive overview of the hub screens and the browser (H): the
// measurement the first time in a run, then the drive-space window.
void DriveOverview(const SelectionHooks& hooks, SelectionState& state);

}  // namespace areas
