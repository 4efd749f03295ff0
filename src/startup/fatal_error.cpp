/*
 * Builds and draws the screen for an error code. ShowFatalError takes its headline from
 * FatalErrorMessage and its memory figures from the context the caller passes in, which
 * MeasureMemory can fill beforehand. NumberText formats the numbers of both the headline and the
 * report.
 */
#include "startup/fatal_error.h"

#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "dos/cp437.h"
#include "dos/host_memory.h"
#include "screen/text_case.h"

namespace startup {
namespace {

struct CodeMessage {
  int code;
  const char* text;
};

// Messages of the codes that have one; 9, 14 and 63 are built below.
const CodeMessage kMessages[] = {
    {-1, "ZOLT UPDATED!...LOADING SETUP"},
    {-2, "CONFIG FILE ERROR...LOADING ZSETUP"},
    {5, "ILLEGAL FUNCTION CALL!!!"},
    {7, "OUT OF MEMORY!!!"},
    {11, "DIVISION BY ZERO"},
    {15, "CAN'T FIND CONFIG FILE (ZOLT.CFG)"},
    {24, "DEVICE TIMEOUT"},
    {25, "DEVICE FAULT"},
    {51, "INTERNAL ERROR!!!"},
    {52, "BAD FILE # OR NAME!"},
    {53, "FILE NOT FOUND!"},
    {54, "BAD FILE MODE!"},
    {55, "FILE ALREADY OPEN!"},
    {57, "DEVICE I/O ERROR!"},
    {58, "FILE ALREADY EXISTS!"},
    {61, "DISK FULL!!!"},
    {62, "INPUT PAST END OF FILE!"},
    {64, "BAD FILE NAME!"},
    {68, "DEVICE/DRIVE NOT AVAILABLE!!!"},
    {70, "PERMISSION DENIED!"},
    {71, "DISK NOT READY!!!"},
    {72, "DISK-MEDIA ERROR!!!"},
    {73, "FEATURE UNAVAILABLE!!!"},
    {75, "PATH/FILE ACCESS ERROR!"},
    {76, "PATH NOT FOUND!"},
};

// Start of the process stack from /proc/self/stat (field 28), 0 if unknown.
std::uintptr_t StackStart() {
  std::ifstream in("/proc/self/stat");
  // Read to the end through iterators, because files under /proc report no useful size. If the
  // file cannot be opened the string stays empty, and the search for ")" below ends in 0.
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The command name (field 2) may hold blanks; fields count from its ")".
  auto close = all.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream rest(all.substr(close + 1));
  std::string field;
  // Counting starts at 3 because the first word after ")" is field 3. A line that ends before
  // field 28 leaves the loop and gives 0.
  for (int n = 3; n <= 28 && rest >> field; ++n) {
    if (n == 28) return static_cast<std::uintptr_t>(std::strtoull(field.c_str(), nullptr, 10));
  }
  return 0;
}

}  // namespace

std::string NumberText(double v) {
  char buf[64];
  // Whole numbers below 1e15 print every digit, so 12345678 does not become 1.234568e+07. Other
  // values get seven significant digits.
  if (v == std::floor(v) && std::fabs(v) < 1e15) {
    std::snprintf(buf, sizeof buf, "%.0f", std::fabs(v));
  } else {
    std::snprintf(buf, sizeof buf, "%.7g", std::fabs(v));
  }
  // The sign was dropped by fabs above and is put back here: 3 gives " 3" and -3 gives "-3".
  return (v < 0 ? "-" : " ") + std::string(buf);
}

// The code is compared as a double, so 5.5 matches no table entry and ends as "ERROR: # 5.5". The
// blank after "#" comes from NumberText.
std::string FatalErrorMessage(double code, double record_count) {
  for (const auto& m : kMessages)
    if (code == m.code) return m.text;
  if (code == 9) return std::string("SUBSCRIPT OUT OF RANGE - NOTIFY ") + kSupportContact;
  if (code == 14) {
    return "TOO MANY RECORDS:" + NumberText(record_count) + " - OUT OF STRING MEMORY";
  }
  if (code == 63) return std::string("BAD RECORD # - NOTIFY ") + kSupportContact;
  if (code > 0) return "ERROR: #" + NumberText(code);
  return {};
}

MemoryFigures MeasureMemory() {
  MemoryFigures m;
  m.largest_free = dos::ReadHostMemory().available_bytes;
  rlimit lim{};
  if (getrlimit(RLIMIT_STACK, &lim) == 0) {
    // An unlimited stack is given a large finite figure, since RLIM_INFINITY is not a byte count
    // to subtract from.
    std::int64_t limit = lim.rlim_cur == RLIM_INFINITY ? std::int64_t{0x7fffffff}
                                                       : static_cast<std::int64_t>(lim.rlim_cur);
    // The address of this local stands for the current stack position; volatile keeps it a real
    // object in memory.
    volatile char here = 0;
    auto now = reinterpret_cast<std::uintptr_t>(&here);
    std::uintptr_t start = StackStart();
    // The stack grows downward, so depth is start minus now. The comparison keeps the unsigned
    // subtraction from wrapping, and an unknown start of 0 counts as depth 0, which reports the
    // whole limit as free.
    std::int64_t depth = start > now ? static_cast<std::int64_t>(start - now) : 0;
    m.free_stack = limit > depth ? limit - depth : 0;
  }
  return m;
}

void ShowFatalError(video::Video& v, double code, const std::string& detail, double record_count,
                    double free_space, const FatalScreenContext& ctx) {
  v.ResetPrintRegion();
  v.Colour(7, 0);
  v.Cls();
  v.Print();
  v.Colour(4);
  v.PrintNoNewline("┌───"_cp);
  v.Colour(12);
  v.PrintNoNewline("▄▒▓██▄"_cp);
  v.Colour(4);
  v.Print("───────── ─·· ·"_cp);
  v.PrintNoNewline("│"_cp);
  v.Colour(12);
  v.Print("  ░▀████▀█   FATAL ERROR!"_cp);
  v.Colour(4);
  v.PrintNoNewline("│"_cp);
  v.Colour(12);
  v.PrintNoNewline("  ▀▄▄▀▀▄▄▀   ■ "_cp);
  v.Colour(31);
  v.Print(FatalErrorMessage(code, record_count));
  v.Colour(4);
  v.PrintNoNewline("│"_cp);
  v.Colour(12);
  v.PrintNoNewline("    ▀▀▀▀     "_cp);
  if (!detail.empty()) {
    v.PrintNoNewline("■ "_cp);
    v.Colour(15);
    v.Print(screen::UpperCase(detail));
  } else {
    // Without a detail the row must still be ended, or the bottom border would continue on it.
    v.Print();
  }
  v.Colour(4);
  v.PrintNoNewline("└────"_cp);
  v.Colour(12);
  v.PrintNoNewline(" ▀▀ "_cp);
  v.Colour(4);
  v.Print("──── ─·· · ·"_cp);
  // Codes of 0 or less, such as the two configuration codes, get no memory and disk report.
  if (code > 0) {
    v.Print();
    v.Colour(12);
    v.PrintNoNewline("  MEMORY INFO:  ");
    v.Colour(7);
    v.PrintNoNewline("Conventional:");
    v.Colour(15);
    // Rounded down to whole kilobytes: 1000000 bytes show as " 976k".
    v.PrintNoNewline(NumberText(std::floor(static_cast<double>(ctx.memory.largest_free) / 1024)) +
                     "k");
    v.Colour(7);
    v.PrintNoNewline("  Stack:");
    v.Colour(15);
    v.Print(NumberText(static_cast<double>(ctx.memory.free_stack)));
    v.Colour(12);
    v.PrintNoNewline("    DISK INFO:  ");
    v.Colour(7);
    v.PrintNoNewline("Dir: ");
    v.Colour(15);
    v.PrintNoNewline(ctx.current_dir);
    v.Colour(7);
    v.PrintNoNewline("  Free Space:");
    v.Colour(15);
    v.Print(NumberText(std::floor(free_space / 1024)) + "k");
  }
  v.Colour(7);
  v.Print();
  // Calling an empty std::function would throw, hence the test.
  if (ctx.beep) ctx.beep();
}

}  // namespace startup
