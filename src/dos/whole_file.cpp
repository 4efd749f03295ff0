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
  std::FILE* f = host::OpenForInput(fs, dos_path);
  std::string out;
  char buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  bool failed = std::ferror(f) != 0;
  int err = errno;
  std::fclose(f);
  if (failed) ThrowErrno(err, dos_path);
  return out;
}

void WriteAllBytes(const Fs& fs, std::string_view dos_path, std::string_view bytes) {
  AtomicWriter w(fs, dos_path);
  w.Write(bytes);
  w.Commit();
}

void CopyFile(const Fs& fs, std::string_view from, std::string_view to) {
  std::string src_host;
  std::FILE* f = host::OpenForInput(fs, from, &src_host);
  struct stat st {};
  fstat(fileno(f), &st);
  try {
    // Through a temporary, so a copy onto itself or a full disk loses nothing.
    AtomicWriter w(fs, to);
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) w.Write(std::string_view(buf, n));
    if (std::ferror(f)) ThrowErrno(errno, from);
    w.Commit();
  } catch (...) {
    std::fclose(f);
    throw;
  }
  std::fclose(f);
  std::string dst = fs.FindHost(to);
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  times[1] = st.st_mtim;  // DOS COPY keeps the file's date and time
  if (!dst.empty() && utimensat(AT_FDCWD, dst.c_str(), times, 0) != 0) ThrowErrno(errno, to);
}

}  // namespace dos
