// Whole-file helpers: read all bytes, replace a file, copy a file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "dos/error.h"
#include "dos/files.h"
#include "dos/host_fs.h"
#include "dos/open_file.h"

namespace dos {

std::string ReadAllBytes(const Fs& fs, std::string_view dos_path) {
  host::FilePtr f = host::OpenForInput(fs, dos_path);
  std::string out;
  char buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0) out.append(buf, n);
  if (std::ferror(f.get())) ThrowErrno(errno, dos_path);
  return out;
}

void WriteAllBytes(const Fs& fs, std::string_view dos_path, std::string_view bytes) {
  AtomicWriter w(fs, dos_path);
  w.Write(bytes);
  w.Commit();
}

void CopyFile(const Fs& fs, std::string_view from, std::string_view to) {
  host::FilePtr f = host::OpenForInput(fs, from);
  struct stat st {};
  if (fstat(fileno(f.get()), &st) != 0) ThrowErrno(errno, from);
  {
    // Through a temporary, so a copy onto itself or a full disk loses nothing.
    AtomicWriter w(fs, to);
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0) w.Write(std::string_view(buf, n));
    if (std::ferror(f.get())) ThrowErrno(errno, from);
    w.Commit();
  }
  f.reset();
  std::string dst = fs.FindHost(to);
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  times[1] = st.st_mtim;  // DOS COPY keeps the file's date and time
  if (!dst.empty() && utimensat(AT_FDCWD, dst.c_str(), times, 0) != 0) ThrowErrno(errno, to);
}

bool LinkFile(const Fs& fs, std::string_view from, std::string_view to) {
  const std::string src = fs.FindHost(from);
  if (src.empty() || !fs.FindHost(to).empty()) return false;
  struct stat st {};
  if (::stat(src.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) return false;
  return ::link(src.c_str(), fs.HostPath(to).c_str()) == 0;
}

}  // namespace dos
