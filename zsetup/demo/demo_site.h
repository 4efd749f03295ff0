// `zsetup demo DIR`: writes a complete sample BBS that `zolt` runs on at
// once from DIR (ZOLT.INI maps drive C: to DIR itself, so the DOS paths of
// the configuration, C:\PCB\..., point inside it).
//
// BbsType 1 with conferences 0-3 (2 disabled), 3-5 areas each and an upload
// area per enabled conference; listings with header blocks, multi-line and
// colour-coded descriptions, OFF-LINE and DELETED entries, successive
// versions of one program, one area of several pages; real ZIPs with
// FILE_ID.DIZ, pictures, an ARJ when arj is installed, an archive holding
// the antivirus test file, files the listings lack; transfer log, caller
// logs of two nodes, user file, macros, menus, display files, the lab's
// settings and lists, and the scanner and tester scripts.
#pragma once

#include <iosfwd>
#include <string>

namespace zolt::demo {

struct DemoOptions {
  long today = -1;      // days since 1970-01-01 that the dates count back from; -1 = today
  // false leaves the samples made by host archivers (ARJ, LZH, ARC, 7z) out
  // even when the tools are installed
  bool use_arj = true;
};

// Writes the site into host_dir (created; it must not exist or be empty).
// Throws std::runtime_error with a readable message on failure.
void BuildDemoSite(const std::string& host_dir, const DemoOptions& options, std::ostream& log);

// The command: prints progress to `log`, returns 0 on success, 1 after a
// failure (message on `log`).
int WriteDemoSite(const std::string& host_dir, std::ostream& log);

// Today in the local time zone, as days since 1970-01-01.
long LocalToday();

}  // namespace zolt::demo
