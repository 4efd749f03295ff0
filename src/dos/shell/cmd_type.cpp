// TYPE file: the file's bytes to standard output, up to a Ctrl+Z as DOS
// text files end there.
#include "dos/error.h"
#include "dos/files.h"
#include "dos/shell/builtins.h"
#include "dos/shell/dos_names.h"

namespace dos {

int CmdType(CommandContext& ctx) {
  SplitArgs a = SplitSwitches(ctx.args);
  if (!a.switches.empty()) {
    WriteLine(ctx.err, "Invalid switch - " + a.switches[0]);
    return 1;
  }
  if (a.operands.size() != 1) {
    WriteLine(ctx.err, a.operands.empty() ? "Required parameter missing"
                                          : "Too many parameters - " + a.operands[1]);
    return 1;
  }
  const std::string& name = a.operands[0];
  if (HasWildcards(name)) {
    WriteLine(ctx.err, "Invalid filename or file not found - " + name);
    return 1;
  }
  if (Device d = DeviceOf(name); d != Device::kNone) {
    if (d == Device::kNul) return 0;  // NUL reads as nothing
    WriteLine(ctx.err, "Read fault error reading device " + DeviceName(name));
    return 1;
  }
  if (!ctx.fs.Exists(name) || ctx.fs.IsDirectory(name)) {
    WriteLine(ctx.err, "File not found - " + name);
    return 1;
  }
  std::string bytes = ReadAllBytes(ctx.fs, name);
  std::size_t eof = bytes.find('\x1a');
  if (eof != std::string::npos) bytes.resize(eof);
  ctx.out.Write(bytes);
  return 0;
}

}  // namespace dos
