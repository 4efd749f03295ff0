// The starter configuration `zsetup init DIR` writes: ZOLT.CFG for BbsType 1
// with the example listing layout (name 1-12, size 14-21, date 24-31,
// description from 34, 45 wide), Vevorev.cfg with 65 lines of working
// defaults, VEVOREV.OPT with every step on and an empty Confs.dat.
//
// ZOLT.CFG is laid out one item per line: items 1-60 on lines 1-60, one
// "column,width" pair per line, then the 13 texts of group 7.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "startup/lab_config.h"
#include "startup/settings.h"

namespace zsetup {

void StarterSettings(startup::Settings& s, startup::FieldLayout& l);
std::vector<std::string> ConfigLines(const startup::Settings& s, const startup::FieldLayout& l);
startup::LabConfigLines StarterLabLines();

enum class Overwrite { kNever, kBackUp };

// Writes the starter files into host directory `dir` (created when
// missing). kNever refuses when ZOLT.CFG exists and keeps the other files
// that exist; kBackUp renames an existing ZOLT.CFG to ZOLT.OLD (and an
// unreadable Vevorev.cfg to VEVOREV.OLD) first. Returns 0 or 1 (message
// on `log`).
int WriteStarter(const std::string& dir, Overwrite mode, std::ostream& log);

}  // namespace zsetup
