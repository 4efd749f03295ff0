// `zsetup` alone, as zolt chains to it: says which condition sent the sysop
// here (ZOLT_SETUP_REASON from zolt, or what the files show), prints the
// check table when there is a ZOLT.CFG, and offers to write a starter
// configuration in the current directory.
#pragma once

#include <functional>
#include <istream>
#include <ostream>
#include <string>

namespace zsetup {

// The sentence for a reason code of zolt ("15", "-2", "-1"); "" otherwise.
std::string ReasonText(const std::string& reason);

// Where Explain talks: `paged` shows the report (the problem first, so it
// is on the first page whatever follows), `show` writes the question and
// what comes after, `key` reads one key (-1 at the end of input).
struct ExplainIo {
  std::function<void(const std::string&)> paged;
  std::function<void(const std::string&)> show;
  std::function<int()> key;
};

// `dir` is the host directory. The y/N answer is one key. Returns the
// exit status: 0 when the configuration is in order or a starter one was
// written, 1 otherwise.
int Explain(const std::string& dir, const std::string& reason, const ExplainIo& io);
// The same on streams: no paging, the answer is the first byte of `in`.
int Explain(const std::string& dir, const std::string& reason, std::istream& in, std::ostream& out);
// The same on a terminal (or a door's line): the report paged on out_fd,
// keys from in_fd.
int ExplainOnTerminal(const std::string& dir, const std::string& reason, int in_fd, int out_fd);

}  // namespace zsetup
