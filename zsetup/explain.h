// `zsetup` alone, as zolt chains to it: says which condition sent the sysop
// here (ZOLT_SETUP_REASON from zolt, or what the files show), prints the
// check table when there is a ZOLT.CFG, and offers to write a starter
// configuration in the current directory.
#pragma once

#include <istream>
#include <ostream>
#include <string>

namespace zsetup {

// The sentence for a reason code of zolt ("15", "-2", "-1"); "" otherwise.
std::string ReasonText(const std::string& reason);

// `dir` is the host directory; answers are read from `in`, a line at a
// time. Returns the exit status: 0 when the configuration is in order or
// a starter one was written, 1 otherwise.
int Explain(const std::string& dir, const std::string& reason, std::istream& in, std::ostream& out);

}  // namespace zsetup
