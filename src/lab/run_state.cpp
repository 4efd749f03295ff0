/*
 * Gives the steps of a run their shared state and helpers for screen output, logging, files and
 * commands. Print, EndLine and Log are the base on which Show and Heading build. The file helpers
 * turn a dos::Error into a plain answer such as "missing" or an empty list, so scratch files
 * cannot end a run. ChangeOnCopy alters the upload by way of a copy, and ReadTestResult turns a
 * tester's record file into result texts, flags and the failure count.
 */
#include "lab/run_state.h"

#include <sys/stat.h>

#include <filesystem>

#include "dos/cp437.h"
#include "dos/error.h"
#include "dos/files.h"
#include "dos/shell/shell.h"
#include "screen/sound.h"
#include "screen/wait.h"

namespace lab {

// args.Config must not be null. Members are initialised in the order of their declaration, and log
// reads s.LogDir, so s has to be declared before log.
Run::Run(screen::Ui& u, LabArgs& args, const LabHooks& h)
    : ui(u),
      a(args),
      hooks(h),
      cfg(*args.Config),
      s(args.Settings ? *args.Settings : startup::LabSettingsOf(*args.Config)),
      log(u.fs, u.clock(), s.LogDir, "0") {}

std::string PipeModeText(startup::PipeCodeMode mode) {
  switch (mode) {
    case startup::PipeCodeMode::kConvert:
      return "S";
    case startup::PipeCodeMode::kDelete:
      return "C";
    default:
      return "";
  }
}

void Run::Print(const std::string& text, int fg, int bg) {
  ui.video().Colour(fg, bg);
  ui.video().PrintNoNewline(text);
}

void Run::EndLine() {
  ui.video().Colour(kInfoColour, 0);
  ui.video().Print();
}

void Run::Show(const std::string& text, int fg, bool log_it, bool indent) {
  Print((indent ? "  " : "") + text, fg);
  EndLine();
  if (log_it) Log(text);
}

void Run::StepHeading() {
  Print("■"_cp.str(), kValueColour);
  Print(" VEVOREV: ", kHeadingColour);
}

void Run::Heading(const std::string& text, bool log_it) {
  EmptyLine();
  StepHeading();
  Print(text, kHeadingColour);
  EndLine();
  if (log_it) Log(text);
}

// v.ResultLine is set even while the log is inactive.
void Run::Log(const std::string& text) {
  v.ResultLine = text;
  log.Line(text);
}

void Run::Beep() {
  screen::Beep(ui);
}

void Run::Wait(double seconds) {
  screen::WaitSeconds(ui, seconds);
}

void Run::Shell(const std::string& line) {
  ShellStatus(line);
}

// Present comes first, so the progress printed so far is on the screen before the command runs.
int Run::ShellStatus(const std::string& line) {
  ui.console.Present();
  return ui.shell.Run(line);
}

// A directory of that name does not count, and an error is answered as "not there".
bool Run::Exists(const std::string& p) const {
  try {
    return ui.fs.Exists(p) && !ui.fs.IsDirectory(p);
  } catch (const dos::Error&) {
    return false;
  }
}

// Returns -1 for a missing file, a directory or an error, and 0 for an empty file.
double Run::SizeOf(const std::string& p) const {
  try {
    if (!Exists(p)) return -1;
    return static_cast<double>(ui.fs.FileSize(p));
  } catch (const dos::Error&) {
    return -1;
  }
}

void Run::Remove(const std::string& p) {
  try {
    if (Exists(p)) ui.fs.Delete(p);
  } catch (const dos::Error&) {
    // A read-only scratch file: clear the attribute and try once more.
    try {
      ui.fs.SetReadOnly(p, false);
      ui.fs.Delete(p);
    } catch (const dos::Error&) {
    }
  }
}

std::vector<std::string> Run::ReadLines(const std::string& p) const {
  try {
    if (!Exists(p)) return {};
    return dos::ReadAllLines(ui.fs, p);
  } catch (const dos::Error&) {
    return {};
  }
}

std::string Run::Hook(const std::string& point) const {
  if (hooks.At) hooks.At(point);
  return point;
}

void Run::EmptyDir(const std::string& dir) {
  // Only the lab's own directories are ever emptied; a run that never set
  // them up (mode UPLOADER) has none.
  if (dir.empty() || (dir != temp_dir && dir != work_dir)) return;
  std::string host;
  try {
    host = ui.fs.FindHost(dir);
  } catch (const dos::Error&) {
    return;
  }
  if (host.empty()) return;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(host, ec)) {
    // Unpacked members may be read-only; they are ours to remove.
    for (const auto& sub : std::filesystem::recursive_directory_iterator(e.path(), ec)) {
      ::chmod(sub.path().c_str(), sub.is_directory() ? 0755 : 0644);
    }
    ::chmod(e.path().c_str(), e.is_directory() ? 0755 : 0644);
    std::filesystem::remove_all(e.path(), ec);
  }
}

// The contents go first, since a DOS directory can be removed only when it is empty.
void Run::RemoveDir(const std::string& dir) {
  if (dir.empty()) return;
  EmptyDir(dir);
  try {
    if (ui.fs.IsDirectory(dir)) ui.fs.RmDir(dir);
  } catch (const dos::Error&) {
  }
}

// The callback gets the path of the copy and returns the command line to run on it. The upload is
// not written until the command has ended with status 0 and the copy is not empty. The copy is
// removed on success and on failure.
bool Run::ChangeOnCopy(const std::function<std::string(const std::string&)>& command) {
  try {
    if (!ui.fs.IsDirectory(work_dir)) ui.fs.MkDir(work_dir);
  } catch (const dos::Error&) {
  }
  const std::string copy = work_dir + "\\" + name;
  bool ok = false;
  try {
    dos::CopyFile(ui.fs, file, copy);
    const int status = ShellStatus(command(copy));
    ok = status == 0 && SizeOf(copy) > 0;
    if (ok) {
      Hook("replace");
      dos::CopyFile(ui.fs, copy, file);
    }
  } catch (const dos::Error&) {
    ok = false;
  }
  Remove(copy);
  return ok;
}

// No record file means the test passed. Otherwise the record holds a text and a number: above 0 is
// a failure, counted and stored under integrity for kind 1 and under duplicates for any other
// kind; 0 or less is only shown and logged. A record without a number counts as 0.
int Run::ReadTestResult(int kind, const std::string& label) {
  if (type.FileType == 100) {
    EmptyLine();
    StepHeading();
    Print("GIFTEST Test Results: ", kHeadingColour);
  }
  const std::string rec = "CRCFAIL." + node;
  if (!Exists(rec)) {
    Print("PASSED", kValueColour);
    EndLine();
    Log(label + "PASSED");
    return 0;
  }
  std::string text;
  double code = 0;
  try {
    dos::ItemReader in(ui.fs, rec);
    text = in.ReadString();
    if (!in.Eof()) code = in.ReadNumber();
  } catch (const dos::Error&) {
  }
  Print(text, code < 0 ? kValueColour : code == 0 ? kErrorColour : kBlinkRed);
  EndLine();
  if (code > 0) {
    ++fail_count;
    if (kind == 1) {
      v.TestResult = text;
      integrity_failed = true;
    } else {
      v.DupeResult = text;
      dupe_failed = true;
    }
    if (banner.BannerLine < 4) banner.Add(BannerMarker(), text);
  }
  Log(label + text);
  // A record left in place would be taken for the result of the next test.
  Remove(rec);
  return static_cast<int>(code);
}

void Run::AddReason(const std::string& reason, bool limited) {
  if (limited && banner.BannerLine >= 4) return;
  banner.Add(BannerMarker(), reason);
}

}  // namespace lab
