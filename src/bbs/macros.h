// The site's stock reasons for nukes, bonuses and warnings: the file
// "Macros" in the current directory, read item by item in sections:
//
//   [-NUKE-]
//   01) Pirated,0,Commercial software is not allowed here.
//   [-BONUS-]
//   01) Great upload,2,Thank you for a great upload!
//   [-WARNINGS-]
//   ...
//   [-END-]
//
// A record is a label whose first two characters are the macro number
// (1-20), the credit multiplier and the reason (the rest of the line).
#pragma once

#include <string>
#include <vector>

#include "bbs/action_record.h"
#include "dos/paths.h"

namespace bbs {

struct Macro {
  int number = 0;
  double multiplier = 0;
  std::string label;   // as written ("01) Pirated")
  std::string reason;  // the rest of the line
};

struct MacroSet {
  bool file_found = false;
  std::vector<Macro> macros;  // of the kind asked for, in file order
};

// The macros of one kind; records before the kind's section marker, and
// records whose number is not 1-20, are left out.
MacroSet ReadMacros(const dos::Fs& fs, CreditKind kind);

// The text shown for a macro: its label after the first ")", or from the
// second character when there is none.
std::string MacroLabelText(const std::string& label);

}  // namespace bbs
