// DFREE [d: ...]: free space of the named drives (all mapped drives when
// none is named), written to DFREE.TXT in the current directory, one line
// per drive in the columns the program reads:
//
//   C: 123456789012 999999999999 LABEL
//   ^1 ^4-15 free   ^17-28 total ^30 volume label
//
// A figure above 999999999999 (a disk of a terabyte or more) does not fit
// its 12 columns as digits; it is written as 2.000398E+12, which a VAL-style
// reader takes as the number, rounded down to 7 digits so that free space
// is never overstated. Clamping instead would show such a disk as full or
// empty, whatever it holds.
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "dos/error.h"
#include "dos/files.h"
#include "dos/shell/builtins.h"
#include "dos/shell/dos_names.h"

namespace dos {

std::string DfreeFigure(std::int64_t bytes) {
  constexpr std::int64_t kMaxDigits = 999999999999LL;
  if (bytes <= kMaxDigits) return RightAlign(std::to_string(std::max<std::int64_t>(bytes, 0)), 12);
  int exponent = 0;
  for (std::int64_t v = bytes; v >= 10; v /= 10) ++exponent;
  std::int64_t scale = 1;
  for (int i = 0; i < exponent - 6; ++i) scale *= 10;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6E", static_cast<double>(bytes / scale * scale));
  return buf;
}

int CmdDfree(CommandContext& ctx) {
  std::vector<char> drives;
  for (const auto& arg : ctx.args) {
    if (arg.empty() || arg[0] == '/' || arg[0] == '-') continue;  // quiet switches
    char d = static_cast<char>(std::toupper(static_cast<unsigned char>(arg[0])));
    if (!std::isalpha(static_cast<unsigned char>(d)) || (arg.size() > 1 && arg[1] != ':') ||
        arg.size() > 3) {
      WriteLine(ctx.err, "Invalid drive specification - " + arg);
      return 1;
    }
    drives.push_back(d);
  }
  if (drives.empty()) {
    for (const auto& [letter, dir] : ctx.fs.drive_map().drives) drives.push_back(letter);
  }
  std::string text;
  int status = 0;
  for (char d : drives) {
    try {
      DiskSpace s = ctx.fs.GetDiskSpace(d);
      text += std::string(1, d) + ": " + DfreeFigure(s.free_bytes) + " " +
              DfreeFigure(s.total_bytes) + " " + s.label + "\r\n";
    } catch (const Error& e) {
      // An unknown drive has no line: the program shows it as N/A.
      WriteLine(ctx.err, DosErrorText(e.number(), std::string(1, d) + ":"));
      status = 1;
    }
  }
  WriteAllBytes(ctx.fs, "DFREE.TXT", text);
  return status;
}

}  // namespace dos
