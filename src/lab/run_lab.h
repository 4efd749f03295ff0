// RunLab: one upload through the lab's pipeline.
//
// The lab works on one file and answers in files of the current
// directory: UPDESC.KRX (the new description), RESULTS.KRX (lines after
// it), ZOLTFAIL.TXT (the failure banner) and the log KRAXLOG.0; it never
// touches a listing. It writes its progress down the active video page
// (the caller shows page 1 for it).
//
// An upload is never left damaged: every step that changes the archive
// (ad removal, repacking, comments, added files, the description put
// back) works on a copy in the lab's work directory and replaces the
// upload atomically only when the step succeeded; a conversion never
// overwrites a file that was there before it; the failure action runs
// after the verdict is in the log.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "screen/ui.h"
#include "startup/lab_config.h"
#include "startup/lab_settings.h"

namespace lab {

// The eleven arguments, in their order.
struct LabArgs {
  std::string CommandLine;  // 1: "home mode file": "C:\ZOLT P C:\FILES\GAME.ZIP"
  std::string NewName;      // 2: out, the name after a conversion
  std::string Uploader;     // 3
  std::string ExtraLine;    // 4: one more result line; blank = none
  int Width = 0;            // 5: in/out, description width (0 = no wrapping or cutting)
  std::string FirstLine;    // 6: in/out, the first description line
  int Replaced = 0;         // 7: out, 1 when argument 6 was replaced
  const startup::LabConfigLines* Config = nullptr;  // 8: Vevorev.cfg lines 1..65
  // The same lines typed, as start-up read them (null: typed from Config).
  const startup::LabSettings* Settings = nullptr;
  std::string Options;               // 9: the step options (VEVOREV.OPT)
  std::string DizDate = "00-00-00";  // 10: out, date of FILE_ID.DIZ, "YY-MM-DD"
  std::string Template;              // 11: in/out, description template file
};

// Test hook: called with a point name ("step 3", "replace", ...) where
// the lab starts a step or is about to replace the upload; a test can
// kill the process there.
struct LabHooks {
  std::function<void(std::string_view point)> At;
};

void RunLab(screen::Ui& ui, LabArgs& args, const LabHooks& hooks = {});

// Flags that follow from the mode word.
bool IsBannerMode(std::string_view mode);     // ZOLT, P, O, VIRUS
bool IsNumberedMode(std::string_view mode);   // G, P
bool TextScanAllowed(std::string_view mode);  // every mode but TEST, VIRUS, UPLOADER

// The step string of a run: nine "-" in G and F, the options in O, nine
// "√" otherwise.
std::string StepString(std::string_view mode, const std::string& options);

}  // namespace lab
