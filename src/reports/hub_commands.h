// The report letters of the hub screens: each function's file registers
// its letters into the conference and area screens' tables, and
// RegisterHubCommands calls them all. A letter runs the module entry
// RunReport with the screen's conference and highlighted area.
#pragma once

#include <functional>

#include "areas/hub_table.h"
#include "reports/report_run.h"

namespace reports {

// The handler ReportCommand wants: RunReport for a letter from a screen.
// `hooks` must outlive the tables.
std::function<void(areas::Selection& s, char letter, int caller)> ReportRunner(
    const ReportHooks& hooks);

// Registers `letter` on the conference screen and, when `on_areas`, on the
// area screen as well.
void RegisterReportLetter(areas::HubTables& t, const ReportHooks& hooks, char letter,
                          bool on_conferences, bool on_areas);

// The files' registrations.
void RegisterTransferLogCommands(areas::HubTables& t, const ReportHooks& hooks);
void RegisterCallerLogCommands(areas::HubTables& t, const ReportHooks& hooks);
void RegisterListingScanCommands(areas::HubTables& t, const ReportHooks& hooks);
void RegisterDupeCheckerCommands(areas::HubTables& t, const ReportHooks& hooks);
void RegisterFileStatsCommands(areas::HubTables& t, const ReportHooks& hooks);

// Every report letter of the hub screens.
void RegisterHubCommands(areas::HubTables& t, const ReportHooks& hooks);

}  // namespace reports
