// The conference and area screens: their run-long state, their key tables
// (areas/hub_table.h: the commands of this layer and of the layers above,
// reports, viewers, the area configuration) and the hooks through which
// they reach the browser and the area loop. The program's top wires the
// hooks; an empty hook does nothing (the browser hook then comes straight
// back to the area screen).
//
// Invariants: ConfRow and ConfTop lie in 0..ConfMax; AreaTop >= 1 and
// AreaRow >= 1 (the highlighted area is AreaTop + AreaRow - 1).
#pragma once

#include <functional>
#include <string>

#include "areas/area_table.h"
#include "areas/hub_table.h"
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
  int MenuItem = 1;              // item of the BbsType 3 letter menu

  int HighlightedArea() const { return AreaTop + AreaRow - 1; }
};

// How the sysop left the browser: A, Esc and Ctrl+Q reopen the current
// conference's area screen, J asks for another conference, Q takes the
// exit path.
enum class BrowserExit { kReopenConference, kJoinConference, kQuit };

struct SelectionHooks {
  // Indexes the opened area (its listing is in the SelectedArea) and runs
  // the browser until the sysop leaves the area.
  std::function<BrowserExit(const SelectedArea& area)> Browse;
  // The area loop over the areas flagged "Y" (sort, or sort and shrink).
  std::function<void(AreaTable& table, ConfState& conf, const std::string& flags, bool shrink)>
      AreaLoop;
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
  HubTables& keys;
};

// The area settings of ZOLT.CFG.
AreaSettings AreaSettingsOf(const startup::App& app);
AreaSettings AreaSettingsOf(const startup::Settings& s);

}  // namespace areas
