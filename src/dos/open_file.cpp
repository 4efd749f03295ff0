#include "dos/open_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "dos/error.h"
#include "dos/host_fs.h"

namespace dos::host {

FilePtr OpenForInput(const Fs& fs, std::string_view dos_path, std::string* host_path) {
  std::string host = fs.FindHost(dos_path);
  if (host.empty()) {
    fs.HostPath(dos_path);  // 76 for a missing directory, 64 for a bad name
    throw Error(kFileNotFound, std::string(dos_path));
  }
  FilePtr f(std::fopen(host.c_str(), "rbe"));
  if (!f) ThrowErrno(errno, dos_path);
  struct stat st {};
  if (fstat(fileno(f.get()), &st) != 0 || !S_ISREG(st.st_mode)) {
    throw Error(kPathFileAccessError, std::string(dos_path) + " is not a file");
  }
  if (host_path) *host_path = host;
  return f;
}

void RefuseReadOnly(const std::string& host_path, std::string_view dos_path) {
  auto st = Stat(host_path);
  if (st && (st->st_mode & S_IWUSR) == 0) {
    throw Error(kPathFileAccessError, std::string(dos_path) + " is read-only");
  }
  if (st && S_ISDIR(st->st_mode)) {
    throw Error(kPathFileAccessError, std::string(dos_path) + " is a directory");
  }
}

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

}  // namespace dos::host
