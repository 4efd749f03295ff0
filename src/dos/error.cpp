#include "dos/error.h"

#include <cerrno>

namespace dos {

// errno -> the number a DOS program would have seen for the same failure.
// "Access denied" on DOS is the path/file access error (75); permission
// denied (70) is what a write-protected disk or a file in use gave.
int ErrorFromErrno(int err) {
  switch (err) {
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
    case ELOOP:
      return kPathNotFound;
    case EACCES:
    case EPERM:
    case ENOTEMPTY:
    case EISDIR:
      return kPathFileAccessError;
    case EROFS:
    case EBUSY:
    case ETXTBSY:
    case EAGAIN:
      return kPermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kDiskFull;
    case EEXIST:
      return kFileAlreadyExists;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
      return kBadFileName;
    case EMFILE:
    case ENFILE:
      return kTooManyFiles;
    case EBADF:
      return kBadFileNumber;
    case EXDEV:
      return kRenameAcrossDisks;
    case ENOMEM:
      return kOutOfMemory;
    case ENXIO:
    case ENODEV:
      return kDeviceUnavailable;
    case ENOMEDIUM:
    case ESTALE:
    case ENOTCONN:
    case ETIMEDOUT:
    case EHOSTDOWN:
      return kDiskNotReady;
    default:
      return kDeviceIoError;  // EIO and anything unforeseen
  }
}

void ThrowErrno(int err, std::string_view what) {
  throw Error(ErrorFromErrno(err), std::string(what));
}

}  // namespace dos
