#include "startup/main_sequence.h"

#include <exception>
#include <new>

#include "dos/cp437.h"
#include "dos/error.h"
#include "dos/paths.h"
#include "screen/sound.h"
#include "startup/config.h"
#include "startup/fatal_error.h"
#include "startup/geometry.h"
#include "video/console.h"
#include "video/keys.h"

namespace startup {
namespace {

// Error number of an exception that is not a DOS error.
constexpr int kInternalError = 51;

// The F keys that are trapped at start-up (F2 and F8 are not).
constexpr int kTrappedKeys[] = {1, 3, 4, 5, 6, 7, 9, 10};

void SetKeyStrings(StartupState& s) {
  s.KeyUp = video::Extended(video::scan::kUp);
  s.KeyDown = video::Extended(video::scan::kDown);
  s.KeyPgUp = video::Extended(video::scan::kPgUp);
  s.KeyPgDn = video::Extended(video::scan::kPgDn);
  s.KeyHome = video::Extended(video::scan::kHome);
  s.KeyEnd = video::Extended(video::scan::kEnd);
  s.KeyLeft = video::Extended(video::scan::kLeft);
  s.KeyRight = video::Extended(video::scan::kRight);
}

double FreeSpaceOfCurrentDrive(screen::Ui& ui) {
  try {
    return static_cast<double>(ui.fs.GetDiskSpace(ui.fs.CurrentDrive()).free_bytes);
  } catch (const std::exception&) {
    return 0;
  }
}

void ShowFatal(App& app, double records) {
  FatalScreenContext ctx;
  ctx.current_dir = app.ui.fs.CurrentDir();
  ctx.memory = MeasureMemory();
  ctx.beep = [&app] { screen::Beep(app.ui); };
  ShowFatalError(app.ui.video(), app.start.ErrorCode, app.start.ErrorDetail, records,
                 FreeSpaceOfCurrentDrive(app.ui), ctx);
  app.ui.console.Present();
}

// Steps 9 to 12 of the entry sequence: field layout, drive table, function
// keys and the work directory.
void PrepareRun(App& app) {
  auto& s = app.start;
  auto& l = app.layout;
  s.DescRecordSize = (l.FieldWidth[4] + 2) * (s.MaxDescLines - 1);
  l.FieldLabel[1] = "Filename";
  l.FieldLabel[2] = "File Size";
  l.FieldLabel[3] = "Date Sent";
  for (int i = 4; i <= s.MaxDescLines + 4; ++i) {
    if (i > kMaxField) throw dos::Error(dos::kSubscriptOutOfRange, "MaxDescLines");
    auto k = static_cast<std::size_t>(i);
    std::string n = std::to_string(i - 3);
    l.FieldLabel[k] = "[" + std::string(n.size() < 2 ? "0" : "") + n + "]";
    l.FieldColumn[k] = l.FieldColumn[4];
    l.FieldWidth[k] = l.FieldWidth[4];
  }
  s.DriveFree.fill(-1);
  s.CurrentArea = 1;

  auto& traps = app.ui.console.traps();
  for (int n : kTrappedKeys) {
    const auto& handler = app.hooks.FunctionKeys[static_cast<std::size_t>(n)];
    if (!handler) continue;  // without a handler the key stays an ordinary key
    traps.Bind(n, handler);
    traps.On(n);
  }

  if (app.settings.WorkDrive.empty()) {
    std::string dir = app.ui.fs.CurrentDir();
    // At the root the current directory already ends in "\".
    if (!dir.empty() && dir.back() == '\\') dir.pop_back();
    s.WorkDir = dir + "\\ZLTWORK\\";
  } else {
    s.WorkDir = app.settings.WorkDrive + ":\\ZLTWORK\\";
  }
}

void RunBatch(App& app) {
  auto& s = app.start;
  s.BatchMode = true;
  s.Selection = BuildConfSelection(s.CommandLine, app.settings.ConfMax);
  for (int c = 0; c <= app.settings.ConfMax; ++c) {
    if (PickOf(s.Selection, c) == ConfPick::kNo) continue;
    if (app.hooks.BatchConference) app.hooks.BatchConference(app, c);
  }
}

RunEnd RunInteractive(App& app) {
  if (app.hooks.ReuseWorkIndexes) {
    if (const std::optional<RunEnd> end = app.hooks.ReuseWorkIndexes(app)) return *end;
  }
  if (app.settings.ConfMax == 0 && app.settings.BbsType != 3) {
    if (app.hooks.SelectMainBoardArea) return app.hooks.SelectMainBoardArea(app);
  } else {
    if (app.hooks.SelectConference) return app.hooks.SelectConference(app);
  }
  return RunEnd::kQuit;
}

// Everything from the command line to the end of the run mode. Returns
// false when the program ends at once (help, Vevorev.cfg, configuration).
bool EntrySequence(App& app, std::string_view tail, MainOutcome& out) {
  auto& s = app.start;
  auto& ui = app.ui;
  s.CommandLine = MakeCommandLine(tail);
  ui.state.ScreenRows = ui.video().Rows();  // the current screen mode
  if (!s.CommandLine.empty()) ApplyRows(ui, 25);
  const std::string& cl = s.CommandLine;

  ui.state.ColourFlag = ui.console.ColourDisplay() && !HasWord(cl, "MONO") ? 1 : 0;
  if (HasWord(cl, "REMOTE") || HasWord(cl, "-R")) ui.state.RemoteMode = 1;
  ComputeGeometry(ui.state);
  s.SwitchFlags = MakeSwitchFlags(cl);
  if (HasWord(cl, "?") || HasWord(cl, "HELP")) {
    if (app.hooks.RunCommand) app.hooks.RunCommand(app, "ZSETUP ?ZOLT");
    ui.video().Colour(7, 0);
    ui.video().ClsScreen();
    return false;
  }
  SetKeyStrings(s);
  if (!ReadLabConfig(ui.fs, s.LabConfig)) {
    ui.video().Colour(12);
    ui.video().Print(kLabConfigMessage);
    // The terminal's cursor ends below the message, where a door's caller
    // (whose screen is not restored) sees what comes next.
    ui.video().ShowCursor(true);
    ui.console.Present();
    screen::Beep(ui);
    out.status = kExitLabConfig;
    out.keep_screen = true;
    return false;
  }
  LabDerived lab = DeriveFromLabConfig(s.LabConfig);
  s.Lab = LabSettingsOf(s.LabConfig);
  s.DateFormat = lab.DateFormat;
  ui.state.DateFormat = lab.DateFormat;
  s.LabOptions = ReadLabOptions(ui.fs);
  s.UploaderKeywords = {"", s.Lab.UploaderTemplate, "UPLOADER:", "BY:", "BY "};
  s.StatusWords = {"Yes", "No", "Xfer", "Online", "Offline", "Xfering", "ERROR", "(0)", ""};
  s.BlankAfterMultiLine = lab.BlankAfterMultiLine;
  s.MaxDescLines = lab.MaxDescLines;

  std::string problem;
  int code = ReadConfig(ui.fs, app.settings, app.layout, &problem);
  if (code != 0) {
    // The configuration failure path: the screen, one second, then zsetup.
    s.ErrorCode = code;
    if (code == kConfigUnreadable) s.ErrorDetail = problem;  // the item at fault
    ShowFatal(app, 0);
    // zsetup goes on below the screen (on a door's caller's screen too).
    ui.video().ShowCursor(true);
    ui.console.Present();
    ui.clock().Sleep(1000);
    out.chain_setup = true;
    out.setup_reason = code;
    out.status = kExitSetupFailed;
    out.keep_screen = true;
    return false;
  }
  ui.state.SoundOn = static_cast<int>(app.settings.SoundOn);
  ui.state.ProgramVersion = app.settings.ProgramVersion.substr(0, 4);

  if (HasWord(cl, "CONFS") || HasWord(cl, "-C")) {
    s.Selection = BuildConfSelection(cl, app.settings.ConfMax);
    app.settings.ConfFlags = ConfPickLetters(s.Selection.ConfSelection);
  }
  return true;
}

// The run mode, under the general error trap.
RunEnd RunSelectedMode(App& app) {
  auto& s = app.start;
  s.ReportMode = ReportModeOf(s.CommandLine);
  if (!s.ReportMode.empty()) {
    app.settings.NodeCount = s.CommandLine + " ";
    ApplyConfiguredRows(app.ui, app.settings.ConfiguredRows);
    if (app.hooks.LogReport) {
      app.hooks.LogReport(app, app.settings.NodeCount, s.ReportMode, 0, s.CurrentArea);
    }
    return RunEnd::kQuit;
  }
  PrepareRun(app);
  ResetTextScreen(app.ui);
  if (RunModeOf(s.CommandLine) == startup::RunMode::kBatch) {
    RunBatch(app);
    return RunEnd::kQuit;
  }
  return RunInteractive(app);
}

}  // namespace

void EndWithRecordedError() {
  throw RecordedError{};
}

std::string DosDetail(const dos::Fs& fs, const std::string& detail) {
  if (detail.empty()) return detail;
  if (detail[0] == '/') {
    std::string dos_path = fs.DosPathOf(detail);
    return dos_path.empty() ? detail : dos_path;
  }
  // A DOS path as the program wrote it ("CONFS.DAT"): its full form.
  // Anything else (a sentence) stays as it is.
  if (detail.find(' ') != std::string::npos) return detail;
  const std::size_t cut = detail.find_last_of("\\:");
  const std::string last = cut == std::string::npos ? detail : detail.substr(cut + 1);
  if (!dos::IsDosName(last)) return detail;
  try {
    return fs.FullPath(detail);
  } catch (const dos::Error&) {
    return detail;
  }
}

MainOutcome Main(App& app, std::string_view command_tail) {
  MainOutcome out;
  auto& s = app.start;
  // The general error trap: a DOS error keeps its number, anything else is
  // an internal error with its message as the detail.
  try {
    if (!EntrySequence(app, command_tail, out)) return out;
    if (RunSelectedMode(app) == RunEnd::kSetup) {
      // The chain to zsetup (reason 0: the sysop asked for it), without
      // the exit path.
      ResetTextScreen(app.ui);
      app.ui.console.Present();
      out.chain_setup = true;
      out.setup_reason = 0;
      out.status = kExitSetupFailed;
      return out;
    }
  } catch (const RecordedError&) {
  } catch (const video::LineDropped&) {
    // The remote sysop is gone: an ordinary end.
  } catch (const dos::Error& e) {
    s.ErrorCode = e.number();
    // The file it is about, so that "FILE NOT FOUND!" says which.
    s.ErrorDetail = DosDetail(app.ui.fs, e.detail());
  } catch (const std::bad_alloc&) {
    s.ErrorCode = dos::kOutOfMemory;
  } catch (const std::exception& e) {
    s.ErrorCode = kInternalError;
    s.ErrorDetail = e.what();
  } catch (...) {
    s.ErrorCode = kInternalError;
    s.ErrorDetail = "unknown exception";
  }
  out.status = ExitProgram(app);
  out.keep_screen = out.status != kExitNormal;
  return out;
}

int ExitProgram(App& app) {
  auto& ui = app.ui;
  auto& s = app.start;
  bool fatal = s.ErrorCode != 0 || !s.ErrorDetail.empty();
  try {
    ApplyRows(ui, 25);
    for (int n = video::KeyTraps::kFirst; n <= video::KeyTraps::kLast; ++n) {
      if (ui.console.traps().State(n) != video::TrapState::kUntrapped) ui.console.traps().Off(n);
    }
    ResetTextScreen(ui);
    if (fatal) {
      double records = 0;
      if (app.hooks.LoadedRecords) records = app.hooks.LoadedRecords(app);
      ShowFatal(app, records);
    }
    ui.video().Locate(ui.state.StatusRow, 1);
    ui.video().Colour(7, 0);
    // Visible, so the terminal's cursor really ends there (a door hands the
    // caller's screen back to the BBS at that row).
    ui.video().ShowCursor(true);
    ui.console.Present();
  } catch (const std::exception&) {
    // The exit path must end the program whatever the screen does.
  }
  return fatal ? kExitFatalError : kExitNormal;
}

}  // namespace startup
