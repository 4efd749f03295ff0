// The user file: names of the four record layouts, credit changes in place
// (MBF and 32-bit), counters that stop at their range, and the record lock.
#include "bbs/user_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

#include "common/drive_c.h"
#include "common/temp_dir.h"
#include "dos/binary.h"
#include "dos/error.h"
#include "dos/files.h"

namespace {

using bbs::CreditResult;
using bbs::CreditSide;

// Builds small user files byte by byte, lets UserFile look up names and change credits in them,
// then checks both the returned result and the raw bytes on disk. Record lays out one record for a
// BBS type, Site joins the records into C:\USERS and supplies the matching layout. The positions
// below count from 1 while the byte helpers take offsets from 0, hence the -1 in the code. The
// last test forks a second process to compete for a record lock.
constexpr int kRecLen = 64;
constexpr int kUploadsPos = 41;  // 41-42 uploads, 43-44 downloads
constexpr int kBytesPos = 55;    // 47-54 downloaded, 55-62 uploaded

struct User {
  std::string name;
  int uploads, downloads;
  double up_bytes, down_bytes;
};

// Types 1 and 4 hold the name padded with blanks, type 2 puts a length byte before it, and type 3
// pads with zero bytes. The fill is chosen first because the name covers only part of the field.
std::string Record(int bbs_type, const User& u) {
  std::string rec(kRecLen, bbs_type == 3 ? '\0' : ' ');
  switch (bbs_type) {
    case 2:
      rec[0] = static_cast<char>(u.name.size());
      rec.replace(1, u.name.size(), u.name);
      break;
    case 3:
      rec.replace(0, u.name.size(), u.name);
      break;
    default:
      rec.replace(0, u.name.size(), u.name);
  }
  // Offset 41 - 1 = 40 takes the uploads and 41 + 1 = 42 the downloads, two bytes each.
  dos::PutU16(rec, kUploadsPos - 1, static_cast<std::uint16_t>(u.uploads));
  dos::PutU16(rec, kUploadsPos + 1, static_cast<std::uint16_t>(u.downloads));
  // Type 1 stores both totals as 8-byte MBF doubles. The other types use 32-bit integers at the
  // same offsets, 54 for uploaded and 46 for downloaded, and leave the upper four bytes of each
  // field as filled.
  if (bbs_type == 1) {
    rec.replace(kBytesPos - 1, 8, dos::DoubleToMbfDouble(u.up_bytes));
    rec.replace(kBytesPos - 9, 8, dos::DoubleToMbfDouble(u.down_bytes));
  } else {
    dos::PutU32(rec, kBytesPos - 1, static_cast<std::uint32_t>(u.up_bytes));
    dos::PutU32(rec, kBytesPos - 9, static_cast<std::uint32_t>(u.down_bytes));
  }
  return rec;
}

// Records follow each other without a file header, so record n starts at offset (n - 1) * 64.
// Members are initialised in declaration order: fs needs dir's path, and the constructor body
// writes into dir.
struct Site {
  test_common::TempDir dir;
  dos::Fs fs = test_common::DriveC(dir.path());
  int type;

  explicit Site(int bbs_type, const std::vector<User>& users) : type(bbs_type) {
    std::string bytes;
    for (const auto& u : users) bytes += Record(bbs_type, u);
    dir.Write("USERS", bytes);
  }
  bbs::UserFileLayout Layout() const {
    return {type, kRecLen, kUploadsPos, kBytesPos, "C:\\PCB\\"};
  }
  std::string Raw() const { return dos::ReadAllBytes(fs, "C:\\USERS"); }
};

const std::vector<User> kUsers = {
    {"SYSOP", 12, 40, 2.5e6, 9.75e5},
    {"Jane Smith", 3, 25, 512345, 2.1e6},
    {"BOB JONES", 7, 12, 1048576, 734003},
};

TEST(UserFile, FindsNamesInEveryLayout) {
  for (int type : {1, 2, 3}) {
    SCOPED_TRACE(type);
    Site site(type, kUsers);
    bbs::UserFile users(site.fs, "C:\\USERS", site.Layout());
    EXPECT_EQ(users.Count(), 3);
    // The record holds "Jane Smith"; names are compared and returned in upper case.
    EXPECT_EQ(users.NameOfRecord(users.ReadRecord(2)), "JANE SMITH");
    EXPECT_EQ(users.Find("BOB JONES"), 3);
    EXPECT_EQ(users.Find("JANE SMITH"), 2);
    // Records count from 1, which leaves 0 free to mean not found. An empty name must give 0 too,
    // not match a blank record.
    EXPECT_EQ(users.Find("NOBODY"), 0);
    EXPECT_EQ(users.Find(""), 0);
  }
  Site type4(4, kUsers);
  bbs::UserFile users(type4.fs, "C:\\USERS", type4.Layout());
  EXPECT_EQ(users.Find("SYSOP"), 0);  // type 4 records carry no name we read
}

TEST(UserFile, NukeOfTypeOneChangesOnlyThatRecordInMbf) {
  Site site(1, kUsers);
  const std::string before = site.Raw();
  bbs::UserFile users(site.fs, "C:\\USERS", site.Layout());
  // Nuke x 3 of a 2000-byte file.
  CreditResult r = users.Adjust(2, {CreditSide::kUploader, -1, -3, 2000});
  ASSERT_EQ(r.status, CreditResult::Status::kWritten);
  EXPECT_EQ(r.old_count, 3);
  EXPECT_EQ(r.new_count, 2);
  EXPECT_DOUBLE_EQ(r.new_bytes, 512345 - 6000);
  const std::string after = site.Raw();
  ASSERT_EQ(after.size(), before.size());
  // Records 1 and 3 are compared byte for byte, so a write that strays outside record 2 shows up.
  EXPECT_EQ(after.substr(0, kRecLen), before.substr(0, kRecLen));
  EXPECT_EQ(after.substr(2 * kRecLen), before.substr(2 * kRecLen));
  const std::string rec = after.substr(kRecLen, kRecLen);
  EXPECT_EQ(dos::GetI16(rec, kUploadsPos - 1), 2);
  EXPECT_EQ(dos::GetI16(rec, kUploadsPos + 1), 25);
  EXPECT_DOUBLE_EQ(dos::MbfDoubleToDouble(rec.substr(kBytesPos - 1, 8)), 506345);
  EXPECT_DOUBLE_EQ(dos::MbfDoubleToDouble(rec.substr(kBytesPos - 9, 8)), 2.1e6);

  // The downloader side: count at +2, bytes 8 before.
  r = users.Adjust(3, {CreditSide::kDownloader, -1, -1, 1000});
  EXPECT_EQ(r.new_count, 11);
  EXPECT_DOUBLE_EQ(r.new_bytes, 733003);
}

TEST(UserFile, CountersStopAtTheirRange) {
  struct Case {
    int type;
    User user;
    bbs::CreditChange change;
    int count;
    double bytes;
    bool clamped;
  };
  // The clamped flag marks only the upper limits here; stopping at 0 leaves it false. In the first
  // row 500 - 6000 ends at 0, in the fourth 1 + 2 * 100 = 201 bytes are still added although the
  // count is stuck. In the last row 2147483000 + 2048000 exceeds the signed 32-bit maximum, so the
  // total stops at 2147483647.
  const Case cases[] = {
      // Never below 0.
      {1, {"A", 0, 0, 500, 0}, {CreditSide::kUploader, -1, -3, 2000}, 0, 0, false},
      // BbsType 2: kilobytes, int(2000 / 1024) x 3 = 3.
      {2, {"A", 1, 0, 10, 0}, {CreditSide::kUploader, -1, -3, 2000}, 0, 7, false},
      {2, {"A", 1, 0, 2, 0}, {CreditSide::kUploader, -1, -3, 2000}, 0, 0, false},
      // A bonus past 32767 uploads stops there instead of wrapping negative.
      {1, {"A", 32767, 0, 1, 0}, {CreditSide::kUploader, 1, 2, 100}, 32767, 201, true},
      {3,
       {"A", 5, 0, 2147483000, 0},
       {CreditSide::kUploader, 1, 2, 1024 * 1000},
       6,
       2147483647,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " count " << c.user.uploads);
    Site site(c.type, {c.user});
    bbs::UserFile users(site.fs, "C:\\USERS", site.Layout());
    CreditResult r = users.Adjust(1, c.change);
    ASSERT_EQ(r.status, CreditResult::Status::kWritten);
    EXPECT_EQ(r.new_count, c.count);
    EXPECT_DOUBLE_EQ(r.new_bytes, c.bytes);
    EXPECT_EQ(r.clamped, c.clamped);
    // The file holds one record, so record offsets are also file offsets.
    const std::string rec = site.Raw();
    EXPECT_EQ(dos::GetI16(rec, kUploadsPos - 1), c.count);
  }
}

// A total of -1 is kept as it is while the upload count still drops from 4 to 3.
TEST(UserFile, NegativeMbfBytesAreLeftAlone) {
  Site site(1, {{"A", 4, 0, -1, 0}});
  bbs::UserFile users(site.fs, "C:\\USERS", site.Layout());
  CreditResult r = users.Adjust(1, {CreditSide::kUploader, -1, -1, 5000});
  EXPECT_TRUE(r.bytes_left_alone);
  EXPECT_EQ(r.new_count, 3);
  EXPECT_DOUBLE_EQ(dos::MbfDoubleToDouble(site.Raw().substr(kBytesPos - 1, 8)), -1);
}

TEST(UserFile, RefusesPositionsOutsideTheRecordAndMissingFiles) {
  Site site(1, kUsers);
  bbs::UserFileLayout bad = site.Layout();
  // Eight bytes from position 64 would run to 71, beyond the 64-byte record, so the constructor
  // has to throw.
  bad.UserBytesPos = kRecLen;  // 8 bytes from the last byte
  EXPECT_THROW(bbs::UserFile(site.fs, "C:\\USERS", bad), dos::Error);
  EXPECT_THROW(bbs::UserFile(site.fs, "C:\\NOUSERS", site.Layout()), dos::Error);
  bbs::UserFile users(site.fs, "C:\\USERS", site.Layout());
  EXPECT_EQ(users.Adjust(9, {CreditSide::kUploader, -1, -1, 1}).status,
            CreditResult::Status::kNoRecord);
}

// A second process (a BBS node) holds record 2's lock: the change waits for
// it while it is held briefly, and reports instead of writing when it stays.
TEST(UserFile, WaitsForOrReportsANodeHoldingTheRecordLock) {
  Site site(1, kUsers);
  const std::string host = site.dir / "USERS";
  // The child sends one byte through this pipe once it has the lock. Without it the parent could
  // call Adjust before the lock exists.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  // The lock must belong to another process, since POSIX record locks never conflict within one
  // process.
  auto hold = [&](int ms) {
    pid_t pid = fork();
    if (pid == 0) {
      int fd = open(host.c_str(), O_RDWR);
      struct flock fl {};
      fl.l_type = F_WRLCK;
      fl.l_whence = SEEK_SET;
      // Offset 64 with length 64 covers record 2 alone.
      fl.l_start = kRecLen;
      fl.l_len = kRecLen;
      fcntl(fd, F_SETLKW, &fl);
      char c = 1;
      if (write(ready[1], &c, 1) != 1) _exit(2);
      usleep(static_cast<useconds_t>(ms) * 1000);
      // Exiting drops the lock. _exit skips destructors and exit handlers, so the child does not
      // clean up the test state it shares with the parent.
      _exit(0);
    }
    char c;
    EXPECT_EQ(read(ready[0], &c, 1), 1);
    return pid;
  };
  bbs::UserFile users(site.fs, "C:\\USERS", site.Layout());

  // Two seconds far outlasts the 50 ms that Adjust may wait below, and the child is killed as soon
  // as the checks are done.
  pid_t pid = hold(2000);
  // Other records stay free.
  EXPECT_EQ(users.Adjust(1, {CreditSide::kUploader, 1, 1, 10}, std::chrono::milliseconds(0)).status,
            CreditResult::Status::kWritten);
  const std::string before = site.Raw();
  EXPECT_EQ(
      users.Adjust(2, {CreditSide::kUploader, -1, -1, 10}, std::chrono::milliseconds(50)).status,
      CreditResult::Status::kLocked);
  EXPECT_EQ(site.Raw(), before);
  kill(pid, SIGKILL);
  // Reaping the child makes sure it has ended, and its lock with it, before the next one asks for
  // the same record.
  waitpid(pid, nullptr, 0);

  pid = hold(100);
  const auto start = std::chrono::steady_clock::now();
  CreditResult r = users.Adjust(2, {CreditSide::kUploader, -1, -1, 10}, std::chrono::seconds(5));
  EXPECT_EQ(r.status, CreditResult::Status::kWritten);
  // The bound is half the 100 ms hold, because the clock starts only after the child has reported
  // its lock.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
  // Down from 3: the attempt that met the lock changed nothing.
  EXPECT_EQ(r.new_count, 2);
  waitpid(pid, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
}

}  // namespace
