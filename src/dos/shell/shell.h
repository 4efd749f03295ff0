// The DOS command shell: runs the command lines the program builds.
//
// `Shell` owns the table of built-in commands (COPY, TYPE, DIR, ERASE/DEL,
// ATTRIB, MORE, COMP, DFREE, and whatever higher layers register) and the
// console hooks. A line is split into words and redirections, never given
// to a host shell; a built-in runs in process through the path layer, any
// other name is a host program started with posix_spawn and an argument
// vector. Run never throws: a failure is a message and a non-zero status.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dos/clock.h"
#include "dos/paths.h"
#include "dos/shell/streams.h"

namespace dos {

class Shell;

// What a built-in command gets: its words (quotes removed, command name
// not included), the path layer and its standard streams.
struct CommandContext {
  Shell& shell;
  Fs& fs;
  Clock& clock;
  std::string name;               // the command word as written
  std::vector<std::string> args;  // the words after it
  OutStream& out;
  OutStream& err;
  InStream& in;
};

using Handler = std::function<int(CommandContext&)>;

// How the program's screen meets the shell. Every member may be left empty:
// the defaults write to fd 1/fd 2 and read keys from fd 0.
struct ShellHooks {
  // Built-in output that is not redirected (TYPE, DIR, MORE pages).
  std::function<void(std::string_view)> console_write;
  // Messages of the shell and of built-ins ("File not found - X").
  std::function<void(std::string_view)> error_write;
  // One key for MORE and COMP's pause; -1 at end of input.
  std::function<int()> console_key;
  // Around a host program or the interactive shell, so that the program
  // can restore its terminal and rebuild the screen afterwards. A host
  // program's console output goes to fd 1 itself, not to console_write.
  // `uses_console` is false when both its input and output are redirected.
  std::function<void(bool uses_console)> before_host;
  std::function<void(bool uses_console)> after_host;
};

class Shell {
 public:
  Shell(Fs& fs, Clock& clock);
  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;

  // Runs one DOS command line; returns the exit status (the program
  // ignores it, zdos returns it).
  int Run(std::string_view command_line);
  // The same for a line built from data (paths from listings and area
  // records, configured values): when one of the pieces pasted into it
  // holds "|", "<", ">" or '"', nothing runs and the piece is reported as
  // an invalid file name, so data can never become a pipe or redirection.
  int Run(std::string_view command_line, std::initializer_list<std::string_view> data);

  // Adds or replaces a built-in; the name is matched case-insensitively
  // and without ".EXE"/".COM", with or without a directory in front.
  void Register(std::string name, Handler handler);
  bool IsBuiltin(std::string_view command_word) const;
  // The built-in a command word runs, or null.
  const Handler* FindBuiltin(std::string_view command_word) const;

  ShellHooks& hooks() { return hooks_; }
  Fs& fs() { return fs_; }
  Clock& clock() { return clock_; }

  // Rows of the console, for MORE (a page is rows - 1 lines).
  void SetScreenRows(int rows) { screen_rows_ = rows < 2 ? 2 : rows; }
  int screen_rows() const { return screen_rows_; }

  // Where host programs on the console write their messages: fd 2, or for
  // a door the caller's connection (fd 1), so that a shell's prompt and
  // errors reach the caller instead of the door's own console.
  void SetConsoleErrorFd(int fd) { console_err_fd_ = fd; }

  // A directory appended to PATH for host programs (where zdos lives, so
  // that site scripts can call the built-in commands).
  void SetHelperDir(std::string dir) { helper_dir_ = std::move(dir); }

  // The output a device name stands for: NUL, CON (the console), PRN and
  // LPT1 (appended to kPrinterFile). nullptr, with DOS's message in
  // `error`, for a device there is none of (AUX, COM1 ...).
  std::unique_ptr<OutStream> DeviceOutput(std::string_view target, std::string& error);
  // Bytes to the console as built-in output goes there.
  void WriteConsole(std::string_view bytes);

  // The DOS error number a built-in of the last Run ended with (61 for a
  // full disk ...), 0 when none did.
  int last_error() const { return last_error_; }

  // Console key through the hook (or fd 0); -1 at end of input.
  int ReadConsoleKey();
  // True when someone can answer a key: a key hook or a terminal on fd 0.
  bool ConsoleIsInteractive() const;
  void WriteError(std::string_view text);

 private:
  struct StageStreams;
  int RunStage(const struct Stage& stage, InStream& in, OutStream& out);
  int RunBuiltin(const Handler& handler, const struct Stage& stage, InStream& in, OutStream& out);
  int RunHost(const struct Stage& stage, InStream& in, OutStream& out);
  int RunInteractive();
  std::vector<std::string> HostEnvironment() const;

  Fs& fs_;
  Clock& clock_;
  ShellHooks hooks_;
  std::map<std::string, Handler> table_;  // upper-case name -> handler
  int screen_rows_ = 25;
  int console_err_fd_ = 2;
  int last_error_ = 0;
  std::string helper_dir_;
};

// Upper-cased base name of a command word without its directory and
// without ".EXE"/".COM" ("c:\zolt\lab\duvarir.exe" -> "DUVARIR").
std::string BuiltinKey(std::string_view command_word);

}  // namespace dos
