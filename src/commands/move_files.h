// M move and C copy of the tagged files, and X, the expert move mode in
// which every tagged file gets its own target area.
//
// A move never loses a file or an entry, whatever moment it stops at:
//   1. the file is renamed (same file system), or copied, flushed and its
//      size compared with the source's;
//   2. the entry is appended to the target listing (one locked write);
//   3. only then is the source file deleted and the entry marked for
//      removal from the current listing (dropped from the work index at
//      the end; the listing on disk changes when the area is written).
// A failed step leaves the source file and entry where they were and says
// why. A file that already exists in the target directory is never
// overwritten.
#pragma once

#include <functional>
#include <string>

#include "browser/command_table.h"

namespace commands {

// A step of one file's transfer, reported to `on_step` (tests stop a move
// there as a crash would): "copied", "appended", "source deleted".
using StepHook = std::function<void(const char* step)>;

struct MoveTarget {
  std::string ListingPath;
  std::string DownloadDir;  // ends in "\"
  std::string AreaName;
  int Conf = 0;
  int Area = 0;
};

struct MoveRun {
  bool copy = false;  // C: the files are copied, no listing changes
  StepHook on_step;   // may be empty
  // The target of every file (not in expert mode); for a copy only the
  // download directory counts.
  MoveTarget target;
  std::string TapeNote;  // added to every moved entry when not empty
};

struct MoveTotals {
  int files = 0;
  double bytes = 0;
};

// The copy command of the configuration (CdromCopySetting) with its
// blank; "N", "Y" or nothing mean the shell's own "COPY ".
std::string CopyCommand(const std::string& setting);

// The per-file loop over the tagged entries (after the questions); in
// expert mode each entry's own target from the move targets. Returns the
// totals; the moved entries are dropped from the current listing.
MoveTotals MoveTaggedFiles(browser::Browser& b, const MoveRun& run);

// The command-table entries of M, C and X, and the expert target pick of
// Space.
void RegisterMoveCommands(browser::CommandTable& table);

}  // namespace commands
