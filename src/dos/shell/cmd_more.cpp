// MORE [file]  or  command | MORE  or  MORE < file
//
// Shows its input a screen at a time: after (rows - 1) screen lines it
// prints "-- More --" and waits for a key; Ctrl+C ends it. Lines longer
// than 80 columns take several screen lines, tabs stop every 8 columns.
// Output that is not the console is copied whole, without pauses.
#include "dos/error.h"
#include "dos/files.h"
#include "dos/shell/builtins.h"
#include "dos/shell/dos_names.h"

namespace dos {

namespace {
constexpr int kScreenColumns = 80;
constexpr int kCtrlC = 3;

// Screen lines one text line takes (at least one).
int ScreenLines(std::string_view line) {
  int col = 0;
  for (char c : line) {
    if (c == '\r') continue;
    col = c == '\t' ? (col / 8 + 1) * 8 : col + 1;
  }
  return col <= kScreenColumns ? 1 : (col + kScreenColumns - 1) / kScreenColumns;
}
}  // namespace

int CmdMore(CommandContext& ctx) {
  SplitArgs a = SplitSwitches(ctx.args);
  if (!a.switches.empty()) {
    WriteLine(ctx.err, "Invalid switch - " + a.switches[0]);
    return 1;
  }
  std::string data;
  if (!a.operands.empty()) {
    const std::string& name = a.operands[0];
    if (!ctx.fs.Exists(name) || ctx.fs.IsDirectory(name)) {
      WriteLine(ctx.err, "File not found - " + name);
      return 1;
    }
    data = ReadAllBytes(ctx.fs, name);
  } else {
    data = ctx.in.ReadAll();
  }
  std::size_t eof = data.find('\x1a');
  if (eof != std::string::npos) data.resize(eof);
  if (!ctx.out.IsConsole()) {
    ctx.out.Write(data);
    return 0;
  }
  const int page = ctx.shell.screen_rows() - 1;
  int used = 0;
  bool ask = true;  // no more pauses once the keyboard has ended
  std::size_t pos = 0;
  while (pos < data.size()) {
    std::size_t nl = data.find('\n', pos);
    std::size_t end = nl == std::string::npos ? data.size() : nl + 1;
    std::string_view line(data.data() + pos, end - pos);
    int lines = ScreenLines(line.substr(0, line.size() - (nl == std::string::npos ? 0 : 1)));
    if (ask && used > 0 && used + lines > page) {
      ctx.out.Write("-- More --");
      int key = ctx.shell.ReadConsoleKey();
      ctx.out.Write("\r\n");
      if (key == kCtrlC) return 0;
      if (key < 0) ask = false;
      used = 0;
    }
    ctx.out.Write(line);
    used += lines;
    pos = end;
  }
  return 0;
}

}  // namespace dos
