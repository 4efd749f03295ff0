// COMP file1 file2
//
// Compares two files byte by byte, as DOS COMP reported it: "Files compare
// OK", "Files are different sizes", or up to ten "Compare error at OFFSET
// n" (hexadecimal) with both bytes. The second name may be a directory (the
// first file's name there) or a wildcard name. On the console it waits for
// a key at the end, since the program redraws its screen right after.
#include <cstdio>

#include "dos/error.h"
#include "dos/files.h"
#include "dos/shell/builtins.h"
#include "dos/shell/dos_names.h"

namespace dos {

namespace {

constexpr int kMaxMismatches = 10;

std::string Hex(std::size_t v, int width = 0) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*zX", width, v);
  return buf;
}

// Returns 0 when equal, 1 when different, 2 when a file cannot be read.
int CompareOne(CommandContext& ctx, const std::string& a, const std::string& b) {
  Fs& fs = ctx.fs;
  std::string fa = fs.FullPath(a), fb = fs.FullPath(b);
  WriteLine(ctx.out, "Comparing " + fa + " and " + fb + "...");
  for (const std::string* p : {&a, &b}) {
    if (!fs.Exists(*p) || fs.IsDirectory(*p)) {
      WriteLine(ctx.out, "Can't find/open file: " + fs.FullPath(*p));
      return 2;
    }
  }
  if (fs.FileSize(a) != fs.FileSize(b)) {
    WriteLine(ctx.out, "Files are different sizes");
    return 1;
  }
  std::string da = ReadAllBytes(fs, a), db = ReadAllBytes(fs, b);
  int mismatches = 0;
  for (std::size_t i = 0; i < da.size() && i < db.size(); ++i) {
    if (da[i] == db[i]) continue;
    WriteLine(ctx.out, "Compare error at OFFSET " + Hex(i));
    WriteLine(ctx.out, "file1 = " + Hex(static_cast<unsigned char>(da[i]), 2));
    WriteLine(ctx.out, "file2 = " + Hex(static_cast<unsigned char>(db[i]), 2));
    WriteLine(ctx.out, "");
    if (++mismatches == kMaxMismatches) {
      WriteLine(ctx.out, "10 Mismatches - ending compare");
      break;
    }
  }
  if (mismatches == 0) WriteLine(ctx.out, "Files compare OK");
  return mismatches == 0 ? 0 : 1;
}

}  // namespace

int CmdComp(CommandContext& ctx) {
  SplitArgs a = SplitSwitches(ctx.args);
  if (!a.switches.empty()) {
    WriteLine(ctx.err, "Invalid switch - " + a.switches[0]);
    return 1;
  }
  if (a.operands.size() != 2) {
    WriteLine(ctx.err, a.operands.size() < 2 ? "Required parameter missing"
                                             : "Too many parameters - " + a.operands[2]);
    return 1;
  }
  Fs& fs = ctx.fs;
  const std::string& first = a.operands[0];
  const std::string& second = a.operands[1];
  std::vector<std::string> firsts;
  DosPathParts fp = SplitDosPath(first);
  if (HasWildcards(fp.name)) {
    for (const auto& e : fs.Find(first)) firsts.push_back(fp.dir + e.name);
    if (firsts.empty()) {
      WriteLine(ctx.out, "Can't find/open file: " + first);
      return 2;
    }
  } else {
    firsts.push_back(first);
  }
  bool second_dir = second.back() == '\\' || second.back() == '/' || second.back() == ':' ||
                    fs.IsDirectory(TrimTrailingSeparator(second));
  DosPathParts sp = SplitDosPath(second);
  int status = 0;
  for (const auto& f : firsts) {
    std::string name = SplitDosPath(f).name;
    std::string other;
    if (second_dir) {
      char last = second.back();
      other = second + (last == '\\' || last == '/' || last == ':' ? "" : "\\") + name;
    } else if (HasWildcards(sp.name)) {
      other = sp.dir + ApplyWildcardName(name, sp.name);
    } else {
      other = second;
    }
    int r = CompareOne(ctx, f, other);
    if (r > status) status = r;
    WriteLine(ctx.out, "");
  }
  if (ctx.out.IsConsole() && ctx.in.IsConsole() && ctx.shell.ConsoleIsInteractive()) {
    ctx.out.Write("Press any key to continue . . .");
    ctx.shell.ReadConsoleKey();
    ctx.out.Write("\r\n");
  }
  return status;
}

}  // namespace dos
