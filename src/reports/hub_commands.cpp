/*
 * Connects the report letters of the hub screens to RunReport. Registering a letter stores a
 * handler under a one-character key. The handler reads the screen's state when it is called, not
 * when it is registered, and builds a fresh ReportRequest from it each time.
 */
#include "reports/hub_commands.h"

#include <string>

#include "areas/selection.h"
#include "reports/run_report.h"

namespace reports {

std::function<void(areas::Selection& s, char letter, int caller)> ReportRunner(
    const ReportHooks& hooks) {
  return [&hooks](areas::Selection& s, char letter, int caller) {
    ReportRequest r;
    r.NodeCount = s.app.settings.NodeCount;
    r.ReportKey = std::string(1, letter);
    r.CurrentConf = s.conf.CurrentConf;
    // From the area screen the report is about the highlighted area; from any other caller it is
    // about the conference's current area.
    r.CurrentArea =
        caller == areas::kReportFromAreas ? s.state.HighlightedArea() : s.conf.CurrentArea;
    r.ReportCaller = caller;
    RunReport(s.app, hooks, r);
  };
}

void RegisterReportLetter(areas::HubTables& t, const ReportHooks& hooks, char letter,
                          bool on_conferences, bool on_areas) {
  const std::string key(1, letter);
  if (on_conferences) {
    t.Conferences.Register(
        key, areas::ReportCommand(areas::kReportFromConferences, ReportRunner(hooks)));
  }
  if (on_areas) {
    t.Areas.Register(key, areas::ReportCommand(areas::kReportFromAreas, ReportRunner(hooks)));
  }
}

void RegisterHubCommands(areas::HubTables& t, const ReportHooks& hooks) {
  RegisterTransferLogCommands(t, hooks);
  RegisterCallerLogCommands(t, hooks);
  RegisterListingScanCommands(t, hooks);
  RegisterDupeCheckerCommands(t, hooks);
  RegisterFileStatsCommands(t, hooks);
}

}  // namespace reports
