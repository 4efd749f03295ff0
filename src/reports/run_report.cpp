#include "reports/run_report.h"

#include "areas/selection.h"
#include "commands/app_layouts.h"
#include "dos/error.h"
#include "listing/writer.h"
#include "reports/caller_log.h"
#include "reports/counters.h"
#include "reports/dupe_checker.h"
#include "reports/listing_scans.h"
#include "reports/report_frame.h"
#include "reports/transfer_log.h"
#include "screen/file_helpers.h"
#include "screen/sound.h"
#include "screen/wait.h"
#include "startup/config.h"
#include "startup/main_sequence.h"

namespace reports {
namespace {

// The listing layout the commands use; a report run from the command line
// before the work directory is known keeps its work files in ZLTWORK below
// the current directory.
listing::ListingLayout LayoutOf(const startup::App& app) {
  listing::ListingLayout l = commands::ListingLayoutOf(app);
  if (l.WorkDir.empty()) {
    std::string dir = app.ui.fs.CurrentDir();
    if (!dir.empty() && dir.back() == '\\') dir.pop_back();
    l.WorkDir = dir + "\\ZLTWORK\\";
  }
  return l;
}

void Dispatch(ReportRun& run) {
  switch (run.Function) {
    case kTransferLog:
      RunTransferLogViewer(run);
      break;
    case kCallLog:
      RunCallLogViewer(run);
      break;
    case kLastCallers:
      RunLastCallers(run);
      break;
    case kNodeStats:
      RunNodeStats(run);
      break;
    case kZippyScan:
      RunZippyScan(run);
      break;
    case kNewUploads:
      RunNewUploadsScan(run);
      break;
    case kFileListing:
      RunFileListing(run);
      break;
    case kMasterList:
      DrawReportFrame(run);
      RunMasterList(run);
      break;
    case kDupeChecker:
      RunDupeChecker(run);
      break;
    case kXferActivity:
      RunXferActivity(run);
      break;
    case kDownloadCounter:
      DrawReportFrame(run);
      RunDownloadCounter(run);
      break;
    case kFileStats:
      DrawReportFrame(run);
      RunFileStats(run);
      break;
    default:
      break;
  }
}

void DeleteWorkFile(const dos::Fs& fs, std::string_view name) {
  try {
    if (!fs.FindHost(name).empty()) fs.Delete(name);
  } catch (const dos::Error&) {
  }
}

}  // namespace

void RunReport(startup::App& app, const ReportHooks& hooks, const ReportRequest& request) {
  int fn = FunctionOf(request.ReportKey);
  if (fn == kNone || fn == 9 || fn == 10) return;
  ReportRun run(app);
  run.layout = LayoutOf(app);
  run.area_settings = areas::AreaSettingsOf(app.settings);
  run.NodeCount = request.NodeCount;
  run.Function = fn;
  run.CurrentConf = request.CurrentConf;
  run.CurrentArea = request.CurrentArea;
  run.ReportCaller = request.ReportCaller;
  run.BatchRun = request.BatchRun || request.ReportKey == "LIST" || request.ReportKey == "T";
  run.Title = "- " + TitleEntry(fn);
  run.hooks = hooks;
  screen::Ui& ui = app.ui;
  try {
    Dispatch(run);
  } catch (const dos::Error& e) {
    // A command-line run ends with the error (the fatal screen, exit 1); the
    // T and M keys of the hub screens set the batch flag too, but their
    // errors end only the function.
    if (request.BatchRun) throw;
    screen::Beep(ui);
    StatusText(run, 2, std::string("ERROR: ") + e.what());
    screen::WaitSeconds(ui, 2);
  } catch (const listing::BackupFailed& e) {
    if (request.BatchRun) {
      // As every failed backup: the detail alone on the fatal screen.
      app.start.ErrorDetail = e.detail();
      startup::EndWithRecordedError();
    }
    screen::Beep(ui);
    StatusText(run, 2, e.detail());
    screen::WaitSeconds(ui, 2);
  }
  if (fn == kDownloadCounter) DeleteWorkFile(ui.fs, "TIMESDL.IDX");
  DeleteWorkFile(ui.fs, "DUPE.LST");
  video::Video& v = ui.video();
  v.ResetPrintRegion();
  v.Colour(7, 0);
  v.Locate(2, 1);
}

void RunCommandLineReport(startup::App& app, const ReportHooks& hooks, const std::string& text,
                          const std::string& mode, int conf, int area) {
  ReportRequest r;
  r.NodeCount = text;
  r.ReportKey = mode;
  r.CurrentConf = conf;
  r.CurrentArea = area;
  r.ReportCaller = 1;
  r.BatchRun = true;
  RunReport(app, hooks, r);
}

}  // namespace reports
