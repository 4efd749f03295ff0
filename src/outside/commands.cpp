/*
 * Runs two tools as built-in commands of the DOS shell. Each handler takes its words from the
 * command context, writes messages to the context's streams and returns 0 or 1; errors of the file
 * helpers pass through as exceptions. The date command picks its form by the number of words,
 * while the sort command parses, reads, sorts in memory and writes, in that order.
 */
#include "outside/commands.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "dos/error.h"
#include "dos/files.h"
#include "dos/shell/builtins.h"
#include "dos/shell/dos_names.h"
#include "outside/duvarir.h"
#include "outside/vivozido.h"

namespace outside {

namespace {

// The whole input in one buffer, with one read for a regular file.
std::string ReadWhole(const std::string& host_path) {
  int fd = dos::OpenRegular(host_path, O_RDONLY, host_path);
  struct stat st {};
  std::string data;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    // The sorter keeps line lengths and positions in 32 bits, so an input of 4294967295 bytes or
    // more is refused before memory is taken for it.
    if (static_cast<std::uint64_t>(st.st_size) >= UINT32_MAX) {
      ::close(fd);
      throw dos::Error(dos::kOutOfMemory, host_path);
    }
    data.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (got < data.size()) {
      ssize_t n = ::read(fd, data.data() + got, data.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        // close() may change errno, so the code of the failed read is kept first.
        int err = errno;
        ::close(fd);
        dos::ThrowErrno(err, host_path);
      }
      // The file became shorter after fstat; the resize below drops the unread tail, which would
      // otherwise be sorted as zero bytes.
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    data.resize(got);
  } else {
    try {
      data = dos::ReadFd(fd, host_path);
    } catch (...) {
      ::close(fd);
      throw;
    }
  }
  ::close(fd);
  return data;
}

// A failed write leaves no half output behind: the caller would take a
// cut SORTED.TXT for a sorted one.
void WriteWhole(const std::string& host_path, std::string_view bytes) {
  int fd = dos::OpenRegular(host_path, O_WRONLY | O_CREAT | O_TRUNC, host_path);
  try {
    dos::WriteFd(fd, bytes, host_path);
  } catch (...) {
    ::close(fd);
    ::unlink(host_path.c_str());
    throw;
  }
  // Some file systems report a failed write only at close, so this result counts as much as that
  // of the write.
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(host_path.c_str());
    dos::ThrowErrno(err, host_path);
  }
}

}  // namespace

int CmdDuvarir(dos::CommandContext& ctx) {
  const auto& args = ctx.args;
  // TOUCH is a keyword only with all four words after it: "TOUCH A.TXT" has two words and copies
  // the date of a file named TOUCH.
  if (args.size() == 5 && dos::UpperAscii(args[0]) == "TOUCH") {
    std::string error;
    if (!TouchFile(ctx.fs, args[1], args[2], args[3], args[4], error)) {
      dos::WriteLine(ctx.err, "DUVARIR: " + error);
      return 1;
    }
    return 0;
  }
  if (args.size() == 1) {
    WriteDateList(ctx.fs, args[0]);
    return 0;
  }
  if (args.size() == 2) {
    CopyFileDate(ctx.fs, args[0], args[1]);
    return 0;
  }
  dos::WriteLine(ctx.err,
                 "Usage: DUVARIR dir\\*.* | DUVARIR TOUCH file MM DD YYYY | DUVARIR source target");
  return 1;
}

int CmdVivozido(dos::CommandContext& ctx) {
  SortRequest request;
  std::string error;
  if (!ParseSortArgs(ctx.args, request, error)) {
    dos::WriteLine(ctx.err, "VIVOZIDO: " + error);
    dos::WriteLine(ctx.err, "Usage: VIVOZIDO in out [width] [first-last[:a|:d] ...] [-q]");
    return 1;
  }
  std::string in_host = ctx.fs.FindHost(request.input);
  if (in_host.empty() || ctx.fs.IsDirectory(request.input)) {
    // No output file: the caller takes its absence as a failed sort.
    dos::WriteLine(ctx.err, "VIVOZIDO: File not found - " + request.input);
    return 1;
  }
  // The input is in memory and closed before WriteWhole truncates its target, so both names may
  // mean the same file.
  std::string sorted = SortText(ReadWhole(in_host), request.ranges);
  WriteWhole(ctx.fs.HostPath(request.output), sorted);
  if (!request.quiet) {
    std::size_t lines = 0;
    // SortText ends each line with CR LF and no line holds either byte itself, so the pairs are
    // the lines. Writing i + 1 < size() keeps an empty result from wrapping below zero.
    for (std::size_t i = 0; i + 1 < sorted.size(); ++i)
      lines += sorted[i] == '\r' && sorted[i + 1] == '\n';
    dos::WriteLine(ctx.out, "VIVOZIDO: " + std::to_string(lines) + " line(s) sorted into " +
                                dos::UpperAscii(request.output));
  }
  return 0;
}

void RegisterCommands(dos::Shell& shell) {
  shell.Register("DUVARIR", CmdDuvarir);
  shell.Register("VIVOZIDO", CmdVivozido);
}

bool BuiltinSorterInUse(const dos::Shell& shell) {
  const dos::Handler* h = shell.FindBuiltin("VIVOZIDO");
  using Fn = int (*)(dos::CommandContext&);
  // target() gives null unless the handler holds exactly this pointer type, so a lambda registered
  // under the name counts as another command.
  const Fn* fn = h == nullptr ? nullptr : h->target<Fn>();
  return fn != nullptr && *fn == &CmdVivozido;
}

}  // namespace outside
