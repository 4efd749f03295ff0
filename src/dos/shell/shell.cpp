/*
 * Runs DOS command lines: a line is parsed into stages, and each stage goes to a built-in handler
 * or, if none has that name, to a host program. Stages run one after another, with the full output
 * of one held in memory as the input of the next. RunStage opens redirections first, then hands
 * the same pair of streams to RunBuiltin or RunHost. Console bytes, keys and messages go through
 * hooks_ when set and otherwise through descriptors 0, 1 and 2. Failures end as a message and a
 * nonzero status, and last_error_ keeps the DOS error number of a failed built-in or final flush.
 */
#include "dos/shell/shell.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "dos/error.h"
#include "dos/shell/builtins.h"
#include "dos/shell/command_line.h"
#include "dos/shell/dos_names.h"
#include "dos/shell/host_program.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace dos {

namespace {

// Reads one byte from fd 0, in non-canonical mode when it is a terminal
// (restored afterwards) so that MORE continues on any key.
int ReadKeyFromStdin() {
  // Terminal settings are changed only if the current ones could be read, so there is always
  // something to restore.
  termios saved{};
  bool tty = ::isatty(0) && ::tcgetattr(0, &saved) == 0;
  if (tty) {
    termios raw = saved;
    // Without ISIG, Ctrl+C arrives as a key (MORE ends on it) and no
    // signal can leave the terminal in this mode.
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG));
    // One byte is enough to end the read, and there is no timeout, so it waits until a key comes.
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(0, TCSANOW, &raw);
  }
  unsigned char c = 0;
  ssize_t n;
  do {
    n = ::read(0, &c, 1);
  } while (n < 0 && errno == EINTR);
  if (tty) ::tcsetattr(0, TCSANOW, &saved);
  // The byte is unsigned, so keys give 0 to 255 and cannot be confused with -1, which stands for
  // end of input or a read error.
  return n == 1 ? c : -1;
}

void WriteToFd(int fd, std::string_view text) {
  try {
    WriteFd(fd, text, "console");
  } catch (const Error&) {
    // A console that cannot be written to has nobody to tell.
  }
}

// An anonymous host file that carries bytes to or from a host program of
// a pipe, as DOS itself carried pipes through temporary files.
class TempFd {
 public:
  TempFd() {
    // Close-on-exec keeps this descriptor itself out of host programs; they get only the copy that
    // the spawn places on 0, 1 or 2.
    fd_ = ::memfd_create("zolt-pipe", MFD_CLOEXEC);
    // Throwing here means no TempFd exists without a valid descriptor.
    if (fd_ < 0) ThrowErrno(errno, "pipe");
  }
  ~TempFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  TempFd(const TempFd&) = delete;
  TempFd& operator=(const TempFd&) = delete;
  int fd() const { return fd_; }
  // The file offset is shared with the child's copy of the descriptor. After writing it stands at
  // the end, so a reader would see no data without this.
  void Rewind() const { ::lseek(fd_, 0, SEEK_SET); }

 private:
  int fd_ = -1;
};

}  // namespace

// Directory, letter case and an .EXE or .COM ending do not matter for built-ins: "C:\DOS\more.com"
// gives "MORE". A .BAT ending is kept, so such a word does not match the bare name.
std::string BuiltinKey(std::string_view command_word) {
  std::size_t cut = command_word.find_last_of("\\/");
  if (cut == std::string_view::npos && command_word.size() >= 2 && command_word[1] == ':') cut = 1;
  std::string base =
      UpperAscii(cut == std::string_view::npos ? command_word : command_word.substr(cut + 1));
  if (base.size() > 4) {
    std::string ext = base.substr(base.size() - 4);
    if (ext == ".EXE" || ext == ".COM") base.resize(base.size() - 4);
  }
  return base;
}

Shell::Shell(Fs& fs, Clock& clock) : fs_(fs), clock_(clock) {
  for (const auto& e : DosBuiltins()) Register(e.name, e.handler);
}

void Shell::Register(std::string name, Handler handler) {
  // Lookups strip directory and extension but this does not, so names must be registered bare.
  // Registering a name again replaces its handler, including one set by the constructor.
  table_[UpperAscii(name)] = std::move(handler);
}

bool Shell::IsBuiltin(std::string_view command_word) const {
  return table_.count(BuiltinKey(command_word)) > 0;
}

// The result points into table_, so it is borrowed, not owned; null means no built-in has that
// name.
const Handler* Shell::FindBuiltin(std::string_view command_word) const {
  const auto it = table_.find(BuiltinKey(command_word));
  return it == table_.end() ? nullptr : &it->second;
}

int Shell::ReadConsoleKey() {
  if (hooks_.console_key) return hooks_.console_key();
  return ReadKeyFromStdin();
}

// A key hook counts as a console even when descriptor 0 is a file or pipe.
bool Shell::ConsoleIsInteractive() const {
  return static_cast<bool>(hooks_.console_key) || ::isatty(0);
}

void Shell::WriteError(std::string_view text) {
  std::string line(text);
  line += "\r\n";
  if (hooks_.error_write) {
    hooks_.error_write(line);
  } else {
    WriteToFd(2, line);
  }
}

// The pieces are only checked, not inserted: the caller has already put them into command_line. A
// piece such as "A|B.TXT" would add a pipe stage, so the line is refused with status 1 before it
// is parsed.
int Shell::Run(std::string_view command_line, std::initializer_list<std::string_view> data) {
  for (std::string_view piece : data) {
    if (HasCommandSyntax(piece)) {
      WriteError(DosErrorText(kBadFileName, piece));
      return 1;
    }
  }
  return Run(command_line);
}

int Shell::Run(std::string_view command_line) {
  last_error_ = 0;
  ParsedLine parsed = ParseCommandLine(command_line);
  if (!parsed.error.empty()) {
    WriteError(parsed.error);
    return 1;
  }
  // A blank line opens an interactive host shell, as opposed to doing nothing.
  if (parsed.stages.empty()) return RunInteractive();

  ConsoleOut console([this](std::string_view bytes) { WriteConsole(bytes); });
  ConsoleIn console_in;
  // Each stage's output is the next stage's input, one after the other.
  std::unique_ptr<InStream> piped;
  int status = 0;
  for (std::size_t i = 0; i < parsed.stages.size(); ++i) {
    bool last = i + 1 == parsed.stages.size();
    // A fresh buffer for each stage; for the last stage it stays unused because output goes to the
    // console.
    BufferOut captured;
    InStream& in = piped ? *piped : static_cast<InStream&>(console_in);
    OutStream& out = last ? static_cast<OutStream&>(console) : captured;
    status = RunStage(parsed.stages[i], in, out);
    // Replacing piped destroys the stream that `in` referred to, so this has to wait until
    // RunStage has returned. A failed stage does not stop the pipe, and the status returned is
    // that of the last stage.
    if (!last) piped = std::make_unique<BufferIn>(std::move(captured.data));
  }
  return status;
}

void Shell::WriteConsole(std::string_view bytes) {
  if (hooks_.console_write) {
    hooks_.console_write(bytes);
  } else {
    WriteToFd(1, bytes);
  }
}

// Returns null with `error` filled when the device cannot be written; the caller reports it.
std::unique_ptr<OutStream> Shell::DeviceOutput(std::string_view target, std::string& error) {
  switch (DeviceOf(target)) {
    case Device::kNul:
      return std::make_unique<NullOut>();
    case Device::kCon:
      return std::make_unique<ConsoleOut>([this](std::string_view b) { WriteConsole(b); });
    case Device::kPrn:
      try {
        // The printer is a file opened for appending, so successive print jobs follow one another
        // in it.
        return std::make_unique<FileOut>(fs_.HostPath(kPrinterFile), true);
      } catch (const Error& e) {
        error = DosErrorText(e.number(), kPrinterFile);
        return nullptr;
      }
    case Device::kOther:
    case Device::kNone:
      break;
  }
  error = "Write fault error writing device " + DeviceName(target);
  return nullptr;
}

// The order is device targets, then files, then the command, so a redirection that fails means the
// command does not run. A redirection takes precedence over the pipe or console stream passed in
// as the default.
int Shell::RunStage(const Stage& stage, InStream& in_default, OutStream& out_default) {
  std::unique_ptr<OutStream> out_redirect;
  std::unique_ptr<InStream> in_redirect;
  // Devices: NUL, CON and the printer work; the others are not there.
  if (stage.out && DeviceOf(*stage.out) != Device::kNone) {
    std::string error;
    out_redirect = DeviceOutput(*stage.out, error);
    if (!out_redirect) {
      WriteError(error);
      return 1;
    }
  }
  if (stage.in) {
    Device d = DeviceOf(*stage.in);
    if (d == Device::kCon) {
      in_redirect = std::make_unique<ConsoleIn>();
    } else if (d != Device::kNone && d != Device::kNul) {
      WriteError("Read fault error reading device " + DeviceName(*stage.in));
      return 1;
    }
  }
  try {
    // Output is opened before the command runs, as DOS did (so DIR of the
    // current directory lists its own output file).
    if (stage.out && !out_redirect) {
      std::string host = fs_.HostPath(*stage.out);
      out_redirect = std::make_unique<FileOut>(host, stage.append);
    }
    if (stage.in && !in_redirect) {
      if (IsNulDevice(*stage.in)) {
        in_redirect = std::make_unique<BufferIn>("");
      } else {
        std::string host = fs_.FindHost(*stage.in);
        if (host.empty()) throw Error(kFileNotFound, *stage.in);
        in_redirect = std::make_unique<FileIn>(host);
      }
    }
  } catch (const Error& e) {
    // Output is opened first, so if it is still missing it was the one that failed; otherwise the
    // input name is reported.
    std::string what = stage.out && !out_redirect ? *stage.out : stage.in.value_or("");
    WriteError(e.number() == kFileNotFound ? "File not found - " + what
                                           : "File creation error - " + what);
    return 1;
  }
  InStream& in = in_redirect ? *in_redirect : in_default;
  OutStream& out = out_redirect ? *out_redirect : out_default;
  if (stage.words.empty()) return 0;  // only redirections: the files are made

  int status = 0;
  // Built-ins are looked up first, so they hide host programs of the same name, even when the word
  // carries a directory.
  auto it = table_.find(BuiltinKey(stage.words[0]));
  if (it != table_.end()) {
    status = RunBuiltin(it->second, stage, in, out);
  } else {
    status = RunHost(stage, in, out);
  }
  try {
    // A write error may show only at this point; it turns status 0 into 1 but leaves an earlier
    // failure status as it was.
    out.Flush();
  } catch (const Error& e) {
    last_error_ = e.number();
    WriteError(DosErrorText(e.number(), *stage.out));
    status = status ? status : 1;
  }
  return status;
}

// Turns exceptions from a handler into a message and status 1, so they do not reach the caller of
// Run. Only a DOS Error carries a number to keep in last_error_.
int Shell::RunBuiltin(const Handler& handler, const Stage& stage, InStream& in, OutStream& out) {
  // Messages go to the error hook, whatever the output redirection, so
  // that ">NUL" never hides a failure from the sysop or a site script.
  ConsoleOut err([this](std::string_view bytes) {
    if (hooks_.error_write) {
      hooks_.error_write(bytes);
    } else {
      WriteToFd(2, bytes);
    }
  });
  // words[0] is passed apart from the arguments; RunStage has already returned for a stage without
  // words, so it exists.
  CommandContext ctx{*this,
                     fs_,
                     clock_,
                     stage.words[0],
                     std::vector<std::string>(stage.words.begin() + 1, stage.words.end()),
                     out,
                     err,
                     in};
  try {
    return handler(ctx);
  } catch (const Error& e) {
    last_error_ = e.number();
    WriteError(DosErrorText(e.number(), e.detail()));
    return 1;
  } catch (const std::exception& e) {
    WriteError(std::string(stage.words[0]) + ": " + e.what());
    return 1;
  }
}

std::vector<std::string> Shell::HostEnvironment() const {
  std::vector<std::string> env;
  std::string path;
  for (char** e = environ; e && *e; ++e) {
    std::string_view kv(*e);
    // Inherited ZOLT_DRIVES and PATH entries are held back and rebuilt below, so the child does
    // not get two entries for either name.
    if (kv.rfind("ZOLT_DRIVES=", 0) == 0) continue;
    if (kv.rfind("PATH=", 0) == 0) {
      path = std::string(kv.substr(5));
      continue;
    }
    env.emplace_back(kv);
  }
  // The helper directory goes last, so programs on the user's own PATH win over helpers of the
  // same name.
  if (!helper_dir_.empty()) path = path.empty() ? helper_dir_ : path + ":" + helper_dir_;
  if (!path.empty()) env.push_back("PATH=" + path);
  // The child sees the same drives, so zdos in a site script resolves the
  // same DOS paths as the program.
  std::string drives;
  for (const auto& [letter, dir] : fs_.drive_map().drives) {
    // ";" separates the entries in ZOLT_DRIVES, as in "C=/srv/c;D=/srv/d", so a directory
    // containing one cannot be expressed and its drive is left out.
    if (dir.find(';') != std::string::npos) continue;
    if (!drives.empty()) drives += ";";
    drives += std::string(1, letter) + "=" + dir;
  }
  if (!drives.empty()) env.push_back("ZOLT_DRIVES=" + drives);
  return env;
}

// Connects the stage's streams to real descriptors, since a child process cannot use stream
// objects. Streams with a descriptor are passed directly; the others go through temporary files
// filled before the run or read after it. Returns the program's status, or 127 when it is not
// found and 126 when it cannot be started, as Unix shells do.
int Shell::RunHost(const Stage& stage, InStream& in, OutStream& out) {
  auto fail = [&](const std::string& text) {
    // With output in a file, the message goes there (the program may show
    // that file); otherwise to the error hook.
    if (out.Fd() >= 0 && !out.IsConsole()) {
      WriteLine(out, text);
    } else {
      WriteError(text);
    }
  };
  std::string cwd;
  try {
    cwd = fs_.HostPath(fs_.CurrentDir());
  } catch (const Error& e) {
    fail("Invalid directory - " + fs_.CurrentDir());
    return 1;
  }
  const char* path_env = std::getenv("PATH");
  // The search uses this process's own PATH; helper_dir_ is added only to the one the child
  // receives.
  auto program = FindHostProgram(fs_, stage.words[0], cwd, path_env ? path_env : "");
  if (!program) {
    fail("Bad command or file name - " + stage.words[0]);
    return 127;
  }

  SpawnRequest req;
  req.cwd = cwd;
  req.env = HostEnvironment();
  if (program->via_sh) {
    // With the script as the first argument, sh reads it as a file, which needs no execute
    // permission.
    req.program = "/bin/sh";
    req.argv = {"sh", program->path};
  } else {
    req.program = program->path;
    req.argv = {program->path};
  }
  for (std::size_t i = 1; i < stage.words.size(); ++i)
    req.argv.push_back(HostArgument(fs_, stage.words[i]));

  try {
    // Input: a descriptor of its own, or the pipe's bytes in a temp file.
    std::unique_ptr<TempFd> in_tmp;
    if (in.Fd() >= 0) {
      req.in_fd = in.Fd();
    } else {
      in_tmp = std::make_unique<TempFd>();
      const std::string* buf = in.Buffer();
      // A stream with neither descriptor nor buffer gives the program an empty input.
      WriteFd(in_tmp->fd(), buf ? std::string_view(*buf) : std::string_view(), "pipe");
      in_tmp->Rewind();
      req.in_fd = in_tmp->fd();
    }
    std::unique_ptr<TempFd> out_tmp;
    std::unique_ptr<NullOut> discard;
    int null_fd = -1;
    // Output written earlier must leave the stream before the child writes to the same descriptor,
    // or the two would appear in the wrong order.
    out.Flush();
    if (out.Fd() >= 0) {
      req.out_fd = out.Fd();
    } else if (dynamic_cast<NullOut*>(&out)) {
      // Discarded output still needs a valid descriptor; this one is closed again after the run.
      null_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
      req.out_fd = null_fd;
    } else {
      out_tmp = std::make_unique<TempFd>();
      req.out_fd = out_tmp->fd();
    }
    bool console = in.IsConsole() || out.IsConsole();
    // Off the console, its messages are kept and shown as the shell's own
    // (on the program's screen), not written across the terminal.
    std::unique_ptr<TempFd> err_tmp;
    // Three cases: off the console with an error hook, messages are collected; on the console,
    // they go to console_err_fd_; with neither, descriptor 2 stays as the default.
    if (!console && hooks_.error_write) {
      err_tmp = std::make_unique<TempFd>();
      req.err_fd = err_tmp->fd();
    } else if (console) {
      req.err_fd = console_err_fd_;
    }
    if (hooks_.before_host) hooks_.before_host(console);
    std::string error;
    int status = SpawnAndWait(req, error);
    // SpawnAndWait reports failure by its return value, so this also runs when the program could
    // not be started, and whatever before_host did can be undone.
    if (hooks_.after_host) hooks_.after_host(console);
    if (null_fd >= 0) ::close(null_fd);
    if (out_tmp) {
      // The child's writes moved the shared offset to the end, so the file is rewound before its
      // bytes are copied into the stage's output.
      out_tmp->Rewind();
      out.Write(ReadFd(out_tmp->fd(), "pipe"));
    }
    if (err_tmp) {
      err_tmp->Rewind();
      std::string messages = ReadFd(err_tmp->fd(), "pipe");
      // err_tmp exists only if the error hook is set, so the call needs no further test.
      if (!messages.empty()) hooks_.error_write(messages);
    }
    if (status < 0) {
      fail("Cannot run " + stage.words[0] + ": " + error);
      return 126;
    }
    return status;
  } catch (const Error& e) {
    fail(DosErrorText(e.number(), e.detail()));
    return 1;
  }
}

// Serves a blank command line: the user's host shell runs in the DOS current directory with the
// same environment as host programs, and its exit status is returned.
int Shell::RunInteractive() {
  std::string cwd;
  try {
    cwd = fs_.HostPath(fs_.CurrentDir());
  } catch (const Error&) {
    WriteError("Invalid directory - " + fs_.CurrentDir());
    return 1;
  }
  const char* sh = std::getenv("SHELL");
  // An empty SHELL is treated like an unset one.
  std::string program = sh && *sh ? sh : "/bin/sh";
  SpawnRequest req;
  req.program = program;
  req.argv = {program};
  req.cwd = cwd;
  req.env = HostEnvironment();
  // Input and output keep their defaults, descriptors 0 and 1, because this shell talks to the
  // console directly.
  req.err_fd = console_err_fd_;
  if (hooks_.before_host) hooks_.before_host(true);
  std::string error;
  int status = SpawnAndWait(req, error);
  if (hooks_.after_host) hooks_.after_host(true);
  if (status < 0) {
    WriteError("Cannot run " + program + ": " + error);
    return 126;
  }
  return status;
}

}  // namespace dos
