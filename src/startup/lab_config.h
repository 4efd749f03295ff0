// The lab's settings as start-up reads them: Vevorev.cfg (65 lines) and the
// first line of VEVOREV.OPT, with the values this program takes from them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "dos/paths.h"

namespace startup {

inline constexpr int kLabConfigLines = 65;
using LabConfigLines = std::array<std::string, kLabConfigLines + 1>;  // [1..65]

// Reads lines 1..65 of VEVOREV.CFG in the current directory. False when
// the file is missing, unreadable or shorter than 65 lines.
bool ReadLabConfig(const dos::Fs& fs, LabConfigLines& lines);
// The first line of VEVOREV.OPT, or twenty "√" when it cannot be read.
std::string ReadLabOptions(const dos::Fs& fs);
std::string AllStepsOn();  // twenty "√"

// A number of a Vevorev.cfg line: VAL (dos/val.h), and a number too large
// for a double reads as none (0).
double LabNumber(std::string_view line);

// From the lab configuration (line 34 is set to "20" when below 1).
struct LabDerived {
  std::int16_t MaxDescLines = 20;
  std::int16_t DateFormat = 0;
  bool BlankAfterMultiLine = false;
};
LabDerived DeriveFromLabConfig(LabConfigLines& lines);

}  // namespace startup
