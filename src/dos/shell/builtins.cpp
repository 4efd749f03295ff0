/*
 * Holds the command table, built on the first call and shared by reference afterwards, and the
 * line writer that command handlers use for their messages.
 */
#include "dos/shell/builtins.h"

namespace dos {

const std::vector<BuiltinEntry>& DosBuiltins() {
  static const std::vector<BuiltinEntry> table = {
      {"COPY", CmdCopy},   {"TYPE", CmdType}, {"DIR", CmdDir},
      {"ERASE", CmdErase}, {"DEL", CmdErase}, {"ATTRIB", CmdAttrib},
      {"MORE", CmdMore},   {"COMP", CmdComp}, {"DFREE", CmdDfree},
  };
  return table;
}

void WriteLine(OutStream& out, std::string_view text) {
  std::string line(text);
  line += "\r\n";
  out.Write(line);
}

}  // namespace dos
