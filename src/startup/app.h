// The program's state: one object of plain structs handed to every
// operation by reference.
//
// startup::App holds what start-up owns (the settings of ZOLT.CFG, the
// listing's field layout, the command line and the values derived at the
// start) plus references to the platform (the screen context of the
// routine library: console, file system, shell and screen state). Higher
// layers keep their own state in structs of their own and reach this one
// through the App they are given; the program's top (main.cpp) builds one
// App and the hooks that plug the run modes in.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "screen/ui.h"
#include "startup/command_line.h"
#include "startup/lab_config.h"
#include "startup/lab_settings.h"
#include "startup/run_hooks.h"
#include "startup/settings.h"

namespace startup {

// Program-wide values of the entry sequence.
struct StartupState {
  std::string CommandLine;   // the tail, leading blanks removed, a-z upper-cased
  Switches SwitchFlags;      // no shell, no deletion, no configuration change
  LabConfigLines LabConfig;  // VEVOREV.CFG lines 1..65, as read
  LabSettings Lab;           // the same lines typed (startup/lab_settings.h)
  std::string LabOptions;    // first line of VEVOREV.OPT
  std::int16_t MaxDescLines = 20;
  std::int16_t DateFormat = 0;
  bool BlankAfterMultiLine = false;
  std::array<std::string, 5> UploaderKeywords;  // 1..4
  std::array<std::string, 9> StatusWords;       // 0..8
  std::string KeyUp, KeyDown, KeyPgUp, KeyPgDn, KeyHome, KeyEnd, KeyLeft, KeyRight;
  std::string WorkDir;  // always ends in "\"
  bool BatchMode = false;
  double ErrorCode = 0;  // negative: start-up condition; positive: run-time error
  std::string ErrorDetail;
  // Batch and "CONFS" selections ("Y"/"N"/"P" per conference) and the area
  // lists of the "P" conferences; StartConf is the first selected one.
  ConfSelectionResult Selection;
  std::string ReportMode;            // "T", "F", "LIST" or ""
  int DescRecordSize = 0;            // (FieldWidth(4) + 2) x (MaxDescLines - 1)
  std::array<double, 26> DriveFree;  // free bytes per drive A..Z, -1 = not measured
  double CurrentArea = 1;

  StartupState() { DriveFree.fill(-1); }
};

struct App {
  screen::Ui& ui;
  Settings settings;
  FieldLayout layout;
  StartupState start;
  RunHooks hooks;

  explicit App(screen::Ui& platform) : ui(platform) {}
};

}  // namespace startup
