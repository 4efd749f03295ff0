/*
 * Checks the code that builds, decodes and writes 128-byte area records. The first tests work on
 * strings: StoreAreaFields fills a record from NewAreaRecord and AreaFieldsOf decodes it again.
 * The others change a list file of ten records through the shared fixture, then compare its bytes,
 * record count or names. Record numbers start at 1, so record n begins at byte (n - 1) * 128.
 */
#include "areas/area_record_edit.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "areas/area_records.h"
#include "dos/error.h"
#include "listing/temp_site.h"

namespace areas {
namespace {

using areas_test::Field;
using areas_test::Record;

// The prefixed value picks how text fields are stored: 0 and 2 pad with spaces, 3 pads with NULs,
// and 1 puts a length byte before space-padded text.
AreaSettings Layout(int prefixed = 2) {
  AreaSettings s;
  areas_test::SetRecordLayout(s);
  s.RecLengthPrefixed = prefixed;
  return s;
}

// Each name carries the record's original number, so a test can tell which record ended up where
// after an insert or delete.
std::string Records(int n) {
  std::string out;
  for (int i = 1; i <= n; ++i) {
    out += Record("C:\\PCB\\DIR" + std::to_string(i), "C:\\FILES\\A" + std::to_string(i) + "\\",
                  "AREA " + std::to_string(i), 1);
  }
  return out;
}

TEST(AreaRecordStore, EachStorageRule) {
  struct Case {
    int prefixed;
    std::string name_field;  // bytes 61.. of the record
  };
  // Every expected field fills 35 bytes. Under rule 1 the length byte takes one of them, which
  // leaves 34 for the text.
  const Case cases[] = {
      {2, Field("Games", 35)},
      {0, Field("Games", 35)},
      {3, std::string("Games") + std::string(30, '\0')},
      {1, std::string(1, '\5') + Field("Games", 34)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefixed);
    const AreaSettings s = Layout(c.prefixed);
    AreaRecordFields f{"C:\\PCB\\DIR9", "C:\\GAMES\\", "Games", 3};
    const std::string r = StoreAreaFields(s, NewAreaRecord(s), f);
    ASSERT_EQ(r.size(), 128u);
    EXPECT_EQ(r.substr(60, c.name_field.size()), c.name_field);
    EXPECT_EQ(r[95], '\3');
    const AreaRecordFields back = AreaFieldsOf(s, r);
    EXPECT_EQ(back.DirFile, f.DirFile);
    EXPECT_EQ(back.Path, f.Path);
    EXPECT_EQ(back.Name, f.Name);
    EXPECT_EQ(back.Sort, 3);
  }
}

TEST(AreaRecordStore, NewRecordIsBlankWithSortZeroAndTextIsCut) {
  const AreaSettings s = Layout(2);
  std::string blank(128, ' ');
  blank[95] = '\0';
  EXPECT_EQ(NewAreaRecord(s), blank);
  EXPECT_EQ(NewAreaRecord(Layout(3)), std::string(128, '\0'));
  AreaRecordFields f;
  f.Name = std::string(50, 'N');
  const std::string r = StoreAreaFields(s, NewAreaRecord(s), f);
  EXPECT_EQ(r.substr(60, 35), std::string(35, 'N'));
  EXPECT_EQ(r[95], '\0');  // the name never runs into the sort byte
}

class AreaListWrites : public ::testing::Test {
 protected:
  // The file system is made from the site, so site has to stay declared before fs: members are
  // initialised in declaration order.
  AreaListWrites() : fs(site.MakeFs()) { site.Put("DIR.LST", Records(10)); }
  zolt_test::TempSite site;
  dos::Fs fs;
  AreaSettings s = Layout();
};

TEST_F(AreaListWrites, PutChangesOnlyItsRecordAndAppends) {
  const std::string before = site.Get("DIR.LST");
  const std::string r = Record("C:\\NEW", "C:\\NEWP\\", "New", 2);
  PutAreaRecord(fs, s, "C:\\DIR.LST", 4, r);
  std::string expect = before;
  expect.replace(3 * 128, 128, r);
  EXPECT_EQ(site.Get("DIR.LST"), expect);
  // With ten records, 11 is the next free number and appends. After that 13 would leave a gap at
  // 12, so it is refused.
  PutAreaRecord(fs, s, "C:\\DIR.LST", 11, r);
  EXPECT_EQ(AreaRecordCount(fs, s, "C:\\DIR.LST"), 11);
  EXPECT_THROW(PutAreaRecord(fs, s, "C:\\DIR.LST", 13, r), dos::Error);
}

TEST_F(AreaListWrites, InsertAtThreeMovesTheRestUp) {
  const std::string r = Record("C:\\INS", "C:\\INSP\\", "Inserted", 1);
  InsertAreaRecord(fs, s, "C:\\DIR.LST", 3, r);
  ASSERT_EQ(AreaRecordCount(fs, s, "C:\\DIR.LST"), 11);
  EXPECT_EQ(GetAreaRecord(fs, s, "C:\\DIR.LST", 3), r);
  EXPECT_EQ(AreaFieldsOf(s, GetAreaRecord(fs, s, "C:\\DIR.LST", 4)).Name, "AREA 3");
  EXPECT_EQ(AreaFieldsOf(s, GetAreaRecord(fs, s, "C:\\DIR.LST", 11)).Name, "AREA 10");
}

TEST_F(AreaListWrites, DeleteTheLastAndAMiddleOne) {
  DeleteAreaRecord(fs, s, "C:\\DIR.LST", 10);
  EXPECT_EQ(AreaRecordCount(fs, s, "C:\\DIR.LST"), 9);
  DeleteAreaRecord(fs, s, "C:\\DIR.LST", 2);
  EXPECT_EQ(AreaRecordCount(fs, s, "C:\\DIR.LST"), 8);
  EXPECT_EQ(AreaFieldsOf(s, GetAreaRecord(fs, s, "C:\\DIR.LST", 2)).Name, "AREA 3");
  // Eight records are left, so number 9 no longer exists; the failed delete must not shorten the
  // file.
  EXPECT_THROW(DeleteAreaRecord(fs, s, "C:\\DIR.LST", 9), dos::Error);
  EXPECT_EQ(AreaRecordCount(fs, s, "C:\\DIR.LST"), 8);
}

TEST_F(AreaListWrites, InsertIntoAMissingListCreatesIt) {
  const std::string r = Record("C:\\ONE", "C:\\ONEP\\", "One", 1);
  InsertAreaRecord(fs, s, "C:\\NEW.LST", 1, r);
  EXPECT_EQ(site.Get("NEW.LST"), r);
}

// A node holding the record's lock: the write waits, then gives up with
// 70 and the record stays as it was; other records are not locked.
TEST_F(AreaListWrites, ARecordLockedByANodeIsNotWritten) {
  const std::string before = site.Get("DIR.LST");
  // A process never conflicts with its own fcntl locks, so a child has to hold this one. It
  // signals through ready once the lock is set, then blocks on done, because its exit would
  // release the lock.
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int fd = ::open(site.Host("DIR.LST").c_str(), O_RDWR);
    struct flock l {};
    l.l_type = F_WRLCK;
    l.l_whence = SEEK_SET;
    // Byte 512 is the start of record 5; record 6 stays free for the second write below.
    l.l_start = 4 * 128;
    l.l_len = 128;
    // _exit skips the destructors and exit handlers the child inherited from the test process.
    if (fd < 0 || fcntl(fd, F_SETLK, &l) != 0) _exit(1);
    char c = 'r';
    if (write(ready[1], &c, 1) != 1) _exit(1);
    if (read(done[0], &c, 1) != 1) _exit(1);
    _exit(0);
  }
  char c;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  const std::string r = Record("C:\\X", "C:\\XP\\", "X", 1);
  try {
    PutAreaRecord(fs, s, "C:\\DIR.LST", 5, r, std::chrono::milliseconds(30));
    ADD_FAILURE() << "wrote a locked record";
  } catch (const dos::Error& e) {
    EXPECT_EQ(e.number(), 70);
  }
  EXPECT_EQ(site.Get("DIR.LST"), before);
  PutAreaRecord(fs, s, "C:\\DIR.LST", 6, r, std::chrono::milliseconds(30));
  EXPECT_EQ(GetAreaRecord(fs, s, "C:\\DIR.LST", 6), r);
  ASSERT_EQ(write(done[1], "x", 1), 1);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  for (int fd : {ready[0], ready[1], done[0], done[1]}) close(fd);
}

}  // namespace
}  // namespace areas
