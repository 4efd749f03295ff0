// The state of one lab run and the helpers every step shares: printing on
// the lab's page (and logging through ResultLine), running command lines,
// reading the CRCFAIL record, and changing the upload on a copy.
// Internal to the lab; one Run lives for one RunLab call.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "lab/archive_info.h"
#include "lab/failure_banner.h"
#include "lab/file_type.h"
#include "lab/lab_log.h"
#include "lab/macros.h"
#include "lab/run_lab.h"
#include "lab/scanners.h"
#include "startup/lab_settings.h"

namespace lab {

// Colours of the lab's page.
inline constexpr int kHeadingColour = 11;
inline constexpr int kInfoColour = 3;
inline constexpr int kErrorColour = 12;
inline constexpr int kValueColour = 15;
inline constexpr int kLabelColour = 10;
inline constexpr int kBlinkRed = 28;

struct Run {
  Run(screen::Ui& ui, LabArgs& args, const LabHooks& hooks);

  screen::Ui& ui;
  LabArgs& a;
  const LabHooks& hooks;
  const startup::LabConfigLines& cfg;
  // The lines typed; L(n) is kept for the three lines whose text matters
  // beyond their typed value (20 the age rule as written, 24 the date
  // format, 6 blank).
  startup::LabSettings s;
  const std::string& L(int n) const { return cfg[static_cast<std::size_t>(n)]; }

  std::string mode;
  bool banner_mode = false, numbered = false, text_scan = false;
  std::string home;  // with "\"
  std::string file, name, path, ext;
  std::string node = "0";
  std::string temp_dir, work_dir;
  std::string zip_packer;
  std::string steps;
  std::string age_rule;
  int fail_count = 0;
  FailureBanner banner;
  MacroValues v;
  FileTypeResult type;
  std::vector<std::string> members;
  ArchiveDates dates;
  int desc_index = 0;
  std::string desc_name;
  // The description table: PREVDESC.KRX's lines stand in it with count 0
  // until the stage appends its own.
  std::vector<std::string> prev;
  std::vector<std::string> desc;
  int desc_count = 0;
  std::string warning;
  bool integrity_failed = false, age_failed = false, dupe_failed = false, virus_failed = false;
  int last_step = 0;
  std::string command_note;
  LabLog log;
  bool past_detection = false;
  bool template_exists = false, template_applied = false;
  int result_lines = 0;
  int scanner_count = 0;
  int configured_scanner = 1;
  bool failure_note_written = false;
  double today_days = 0;

  bool Step(int k) const {
    return k >= 1 && static_cast<std::size_t>(k) <= steps.size() &&
           steps[static_cast<std::size_t>(k - 1)] != '-';
  }
  bool IsArchive() const { return type.FileType >= 1 && type.FileType <= 99; }

  // ---- the page
  void Print(const std::string& text, int fg, int bg = 0);  // no line end
  void EndLine();
  void EmptyLine() { EndLine(); }
  // Indented line in a colour; with `log` the text is the ResultLine and
  // goes to KRAXLOG.
  void Show(const std::string& text, int fg, bool log = true, bool indent = true);
  void StepHeading();
  void Heading(const std::string& text, bool log = true);  // empty line, "■ VEVOREV: " + text
  void Log(const std::string& text);                       // ResultLine + KRAXLOG
  void Beep();
  void Wait(double seconds);

  // ---- files and commands
  void Shell(const std::string& command_line);
  int ShellStatus(const std::string& command_line);
  bool Exists(const std::string& dos_path) const;
  double SizeOf(const std::string& dos_path) const;                       // -1 when missing
  void Remove(const std::string& dos_path);                               // no error when missing
  std::vector<std::string> ReadLines(const std::string& dos_path) const;  // {} when missing
  std::string Hook(const std::string& point) const;

  // Runs `command(copy)` on a copy of the upload and puts the copy in
  // its place when the command succeeded and left a non-empty file.
  bool ChangeOnCopy(const std::function<std::string(const std::string& copy)>& command);
  void EmptyDir(const std::string& dir);
  void RemoveDir(const std::string& dir);  // empties it first

  // The CRCFAIL record (kind 1 integrity, 2 duplicate); returns the code,
  // 0 when there was none.
  int ReadTestResult(int kind, const std::string& label);

  // Failure reasons.
  void AddReason(const std::string& reason, bool limited);
};

// The steps (each in its own file).
void DetectType(Run& r);
bool IntegrityTest(Run& r);  // false: the run goes on at the duplicate check
bool ConvertFile(Run& r);    // true: restart with the new file
void ListMembers(Run& r);
void RemoveBbsAds(Run& r);
void GatherArchiveInfo(Run& r);
void EnforceAgeStep(Run& r);
void CheckDuplicates(Run& r);
void ScanForViruses(Run& r);
void BuildDescription(Run& r);
void UploaderLine(Run& r);
void LookUpSignature(Run& r);
void TranslateMacroFile(Run& r);
void AddArchiveComment(Run& r);
void AddBbsAds(Run& r);
void FinalStage(Run& r, bool verdict);

// Pipe-code mode as the description rules take it: "S", "C" or "".
std::string PipeModeText(startup::PipeCodeMode mode);

}  // namespace lab
