// DFREE [d: ...]: free space of the named drives (all mapped drives when
// none is named), written to DFREE.TXT in the current directory, one line
// per drive in the columns the program reads:
//
//   C: 123456789012 999999999999 LABEL
//   ^1 ^4-15 free   ^17-28 total ^30 volume label
//
// Figures that do not fit their 12 columns are given as 999999999999, so
// that a very large disk never shifts the columns.
#include <algorithm>
#include <cctype>

#include "dos/error.h"
#include "dos/files.h"
#include "dos/shell/builtins.h"
#include "dos/shell/dos_names.h"

namespace dos {

namespace {
constexpr std::int64_t kMaxField = 999999999999LL;

std::string Field(std::int64_t v) {
  return RightAlign(std::to_string(std::clamp<std::int64_t>(v, 0, kMaxField)), 12);
}
}  // namespace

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
      text += std::string(1, d) + ": " + Field(s.free_bytes) + " " + Field(s.total_bytes) + " " +
              s.label + "\r\n";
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
