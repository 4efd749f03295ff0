// One run of a report function: the caller's arguments, the settings read
// again at entry, the listing layout and the area settings derived from
// them, and how the run talks to the sysop (or, from the command line, to
// stderr). Built by RunReport; every function takes it by reference.
#pragma once

#include <functional>
#include <string>

#include "areas/area_settings.h"
#include "listing/layout.h"
#include "startup/app.h"
#include "startup/settings.h"

namespace reports {

// The function letters; the 1-based position is the function number.
inline constexpr std::string_view kReportLetters = "XCLZUVMD--BATF";

enum Function : int {
  kNone = 0,
  kTransferLog = 1,
  kCallLog = 2,
  kLastCallers = 3,
  kZippyScan = 4,
  kNewUploads = 5,
  kFileListing = 6,
  kMasterList = 7,
  kDupeChecker = 8,
  kNodeStats = 11,
  kXferActivity = 12,
  kDownloadCounter = 13,
  kFileStats = 14,
};

// What the program hands the module besides the App.
struct ReportHooks {
  // A run without a terminal: one line per area (and per problem) on
  // stderr. Empty for a run on a screen.
  std::function<void(const std::string&)> Progress;
};

struct ReportRun {
  startup::App& app;
  startup::Settings cfg;  // ZOLT.CFG as read at entry (the program's copy when unreadable)
  listing::ListingLayout layout;
  areas::AreaSettings area_settings;
  std::string NodeCount;  // the node count, or the command line + " " for a batch run
  int Function = kNone;
  int CurrentConf = 0;
  int CurrentArea = 1;
  int ReportCaller = 1;  // 1 conference screen, 2 area screen
  bool BatchRun = false;
  std::string Title;  // "- " + the title entry (Node Stats adds the node)
  ReportHooks hooks;

  explicit ReportRun(startup::App& a) : app(a), cfg(a.settings) {}
  // The walk's area line on the screen (ScanAreas): its row, and whether
  // it is still open for figures behind the name.
  int ScanRow = 0;
  bool ScanLineOpen = false;

  screen::Ui& ui() { return app.ui; }
  int Rows() const { return app.ui.state.ScreenRows; }
  int StatusRow() const { return app.ui.state.ScreenRows - 1; }
  // A batch run without a terminal: nobody reads the screen, waits are skipped.
  bool Unattended() const { return static_cast<bool>(hooks.Progress); }
  void Say(const std::string& line) const {
    if (hooks.Progress) hooks.Progress(line);
  }
  // A pause for the sysop to read the screen (skipped unattended).
  void Pause(double seconds);
};

// The title entry of a function ("" for 9, 10 and unknown numbers).
std::string TitleEntry(int function);

// The function number of a letter ("" and unknown letters are 0; "LIST"
// is the master list).
int FunctionOf(std::string_view letter);

}  // namespace reports
