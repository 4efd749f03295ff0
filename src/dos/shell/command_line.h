// A DOS command line split into pipe stages, words and redirections.
//
//   PKUNZIP -v C:\FILES\X.ZIP >filelist.0      one stage, output to a file
//   type C:\X\README.TXT |more                 two stages
//
// Words are separated by blanks or tabs; a double-quoted span (which may
// sit inside a word) is taken literally, and "" inside it is one quote.
// Outside quotes ">", ">>", "<" and "|" end a word and need no blanks.
// Nothing here is ever given to a host shell.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

struct Stage {
  std::vector<std::string> words;  // words[0] is the command as written
  std::optional<std::string> out;  // target of ">" or ">>" (last one wins)
  bool append = false;             // ">>"
  std::optional<std::string> in;   // source of "<"
};

struct ParsedLine {
  std::vector<Stage> stages;  // empty for a blank line
  std::string error;          // non-empty: the line is refused with this text
};

ParsedLine ParseCommandLine(std::string_view line);

// True for a redirection target that means the NUL device.
bool IsNulDevice(std::string_view target);

// True when text pasted into a command line would change what the line
// does: "|", "<", ">" and '"' (none of them can stand in a DOS path).
bool HasCommandSyntax(std::string_view data);

}  // namespace dos
