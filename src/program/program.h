// The whole program's state above start-up, and the wiring of the run
// modes: the conference and area screens, the browser with its command
// table, the batch maintenance and the reuse of an interrupted run's work
// indexes. main.cpp and the whole-program tests build one Program beside
// their App and call WireProgram before startup::Main.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "areas/area_table.h"
#include "areas/selection.h"
#include "browser/browser.h"
#include "browser/browser_state.h"
#include "browser/command_table.h"
#include "commands/batch.h"
#include "commands/editor_lines.h"
#include "listing/layout.h"
#include "listing/work_index.h"
#include "reports/report_run.h"
#include "startup/app.h"
#include "tools/shell_on_screen.h"
#include "tools/tools_state.h"

namespace program {

struct Program {
  startup::App& app;

  // The listing layout of ZOLT.CFG, filled when a run mode starts (the
  // configuration is read inside Main).
  listing::ListingLayout Layout;

  // Interactive state: one area table and conference state shared by the
  // screens and the browser.
  areas::AreaTable Areas;
  areas::ConfState Conf;
  areas::SelectionState SelectionState;
  areas::SelectionHooks SelectionHooks;
  areas::HubTables HubKeys;  // the conference and area screens' commands
  areas::Selection Selection{app, Areas, Conf, SelectionState, SelectionHooks, HubKeys};

  listing::WorkIndex Index;
  browser::BrowserState BrowserState;
  browser::Browser Browser{app, Layout, Index, Conf, Areas, BrowserState};
  browser::CommandTable Keys;

  // The description editor's paste buffer, kept from one opening to the next.
  commands::EditorClipboard Clipboard;

  // The tool windows' run-long state (drive table, saved frame).
  tools::ToolsState Tools;

  // Interactively, built-in commands write onto the program's screen and
  // read their pause key from its keyboard, as DOS programs do.
  std::optional<tools::ShellOnScreen> ShellScreen;

  // Batch maintenance; Progress is set for a run without a terminal.
  commands::BatchState Batch;

  // The log and report module; Progress is set for a run without a terminal.
  reports::ReportHooks Reports;

  explicit Program(startup::App& a) : app(a) {}
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
};

// Fills app.hooks (batch, interactive start, reuse, records for the fatal
// screen) and the selection hooks, and registers every layer's commands
// into the browser's table and the hub screens' tables (one call per
// layer: a layer that brings commands adds its call here).
void WireProgram(Program& p);

// The interactive start's reuse offer (exposed for tests): asks when
// DIR.ZLT exists; when the sysop accepts and entries are there, opens the
// browser on the restored conference and area and goes on with the area
// screens afterwards, returning how the run ended. nullopt: start as usual.
std::optional<startup::RunEnd> ReuseWorkIndexes(Program& p);

}  // namespace program
