// The DIZ maker: one FILE_ID.DIZ per disk of a release that spans several
// archives, built from the site's template FILE_ID.DAT (current directory;
// one output line per template line) with the codes
//
//   |NM program name   |DT release date   |TD total disks   |CD this disk
//
// (compared upper-cased; "|NM[29]" pads and cuts the value to 29
// characters). Without FILE_ID.DAT the template is
//   |NM[29] DiSK [xx of |TD]
//    RELEASE [|DT]
#pragma once

#include <string>
#include <vector>

#include "screen/ui.h"

namespace commands {

// What the DIZ maker keeps between the files of one command.
struct DizMakerState {
  std::string ProgramName;  // up to 31 characters
  std::string ReleaseDate;  // up to 8; starts as today MM/DD/YY
  std::string TotalDisks;   // up to 3; "1" for 0; "" = cancelled
  int DiskCounter = 0;      // raised for each file
};

// The template lines (FILE_ID.DAT or the built-in two).
std::vector<std::string> DizTemplate(const dos::Fs& fs);

// One template line with the codes replaced. The search for "|" restarts
// one position after the last one found, so a value holding a code is
// expanded too; other "|" sequences stay.
std::string ExpandDizLine(std::string line, const DizMakerState& s);

// MakeDiz mode 1: the "« DIZ-MAKER »" input window. Esc in any field
// leaves TotalDisks empty (the caller abandons the command).
void AskDizMaker(screen::Ui& ui, DizMakerState& s);

// MakeDiz mode 2: raises the disk counter and writes UPDESC.KRX (current
// directory) anew with the expanded template. Returns its lines.
std::vector<std::string> WriteDiz(const dos::Fs& fs, DizMakerState& s);

}  // namespace commands
