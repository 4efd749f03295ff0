// Free and total space of a drive, and its volume label.
#include <sys/statvfs.h>

#include <cerrno>

#include "dos/error.h"
#include "dos/host_fs.h"
#include "dos/paths.h"

namespace dos {

DiskSpace Fs::GetDiskSpace(char drive) const {
  const std::string& root = ReadyRoot(drive);
  struct statvfs vfs {};
  if (statvfs(root.c_str(), &vfs) != 0) ThrowErrno(errno, root);
  DiskSpace d;
  // f_bavail: what an unprivileged program may still use, as DOS would report.
  d.free_bytes = static_cast<std::int64_t>(vfs.f_bavail) * static_cast<std::int64_t>(vfs.f_frsize);
  d.total_bytes = static_cast<std::int64_t>(vfs.f_blocks) * static_cast<std::int64_t>(vfs.f_frsize);
  // A host directory has no label; its own name stands in for one.
  std::string base = root.substr(root.find_last_of('/') + 1);
  d.label = host::Upper(base.substr(0, 11));
  return d;
}

}  // namespace dos
