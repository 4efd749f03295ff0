// The site's scanner and tester scripts. The program calls them as
// KRAXSCAN.BAT and CRCTEST.BAT; on Linux they are the host scripts
// kraxscan.sh and crctest.sh in the program's home, and they leave the
// result records the lab reads:
//   SCANFAIL.<node>  "text,code" (0 clean, 1 virus found, 2 warning)
//   SCANLOG.<node>   the scanner's report: a "SCAN <version>" line and one
//                    "<file> Found the <name> virus" line per finding
//   CRCFAIL.<node>   "text,code", only when the test did not pass
//                    (positive = failed, negative = not tested)
#pragma once

#include <string>

namespace zolt::demo {

std::string KraxscanScript();
std::string CrctestScript();

// ClamAV signature database (.ndb) that detects the antivirus test file;
// the scanner runs offline with it alone.
std::string DemoSignatures();

inline constexpr const char* kSignatureFile = "DEMOSIGS.NDB";

}  // namespace zolt::demo
