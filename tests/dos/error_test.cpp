/*
 * Checks how host errno values become DOS error numbers, and that the exception thrown for one
 * carries the number, the detail and a message made of both.
 */
#include "dos/error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(DosError, ErrnoMapping) {
  struct Case {
    int err;
    int dos;
  } cases[] = {
      {ENOENT, 53},       {ENOTDIR, 76}, {EACCES, 75}, {EPERM, 75},  {EROFS, 70},     {EBUSY, 70},
      {ENOSPC, 61},       {EDQUOT, 61},  {EFBIG, 61},  {EEXIST, 58}, {ENOTEMPTY, 75}, {EISDIR, 75},
      {ENAMETOOLONG, 64}, {EMFILE, 67},  {ENFILE, 67}, {EXDEV, 74},  {ENOMEM, 7},     {ENXIO, 68},
      {ENOMEDIUM, 71},    {EBADF, 52},   {EIO, 57},    {EPROTO, 57},
  };
  // Several causes share a number: ENOSPC, EDQUOT and EFBIG are each 61, a full disk.
  for (const auto& c : cases) EXPECT_EQ(dos::ErrorFromErrno(c.err), c.dos) << c.err;
}

TEST(DosError, ThrowErrnoCarriesNumberAndDetail) {
  try {
    dos::ThrowErrno(ENOSPC, "C:\\FILES\\DIR1");
    // Reached only if ThrowErrno returns.
    FAIL();
  } catch (const dos::Error& e) {
    EXPECT_EQ(e.number(), 61);
    EXPECT_EQ(e.detail(), "C:\\FILES\\DIR1");
    EXPECT_STREQ(e.what(), "DOS error 61: C:\\FILES\\DIR1");
  }
}

}  // namespace
