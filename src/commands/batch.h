// Batch maintenance ("zolt SORT ...", "zolt SHRINK ..."): the work on one
// selected conference, called by start-up for every conference the
// command line selects.
#pragma once

#include <functional>
#include <string>

#include "commands/area_loop.h"

namespace commands {

// The state of a batch run, owned by the program's top for the whole run.
struct BatchState {
  areas::AreaTable Areas;
  areas::ConfState Conf;
  listing::WorkIndex Index;
  AreaLoopState Loop;
  // One line per area (and per skipped conference), for a run without a
  // terminal; empty: no progress lines.
  std::function<void(const std::string&)> Progress;
};

// The progress line of a processed area.
std::string ProgressLine(const AreaReport& r, bool shrink);

// Looks the conference up (skipped when it names no area list), loads its
// areas, marks them as the command line says (only the upload area with
// UPLOAD, skipped when there is none; the listed areas of a "P"
// conference; else all) and runs the area loop with BatchMode set.
void RunBatchConference(startup::App& app, BatchState& state, int conf);

}  // namespace commands
