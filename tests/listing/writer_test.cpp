/*
 * Checks how the work files become a new listing and its .IDX, and what is left when that fails.
 * Tests call Index to store a listing and build its index, set wi.Changed, and call Write; then
 * they compare the listing, the .IDX, the .BAK and the work directory. Changed has to be set after
 * Index, because an unchanged listing is not written. The reason given to Write decides whether
 * the work files are deleted or kept for further use. Failures come from a fault hook on the
 * drive's writes, from a blocked backup name or from a small tmpfs.
 */
#include "listing/writer.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "dos/binary.h"
#include "dos/error.h"
#include "dos/files.h"
#include "listing/idx.h"
#include "listing/listing_site.h"
#include "listing/work_index.h"
#include "listing/work_state.h"

namespace listing {
namespace {

using zolt_test::C;
using zolt_test::L;
using zolt_test::Text;

class ListingWriter : public zolt_test::ListingSite {
 protected:
  void Index(const std::string& text) {
    site.Put("DIR1", text);
    BuildIndex(fs, layout, wi);
  }
  // Reason 27 is a normal exit, which empties the work directory; kSaveReason keeps it.
  WriteResult Write(int reason = 27) { return WriteListing(fs, layout, clock, wi, reason); }
  std::vector<std::string> WorkFiles() const {
    std::vector<std::string> names;
    // A missing work directory counts as an empty one; the directory iterator would throw on it.
    if (!site.Has("ZLTWORK")) return names;
    for (const auto& e : std::filesystem::directory_iterator(site.Host("ZLTWORK"))) {
      names.push_back(e.path().filename().string());
    }
    // Directory order is not defined, so the names are sorted.
    std::sort(names.begin(), names.end());
    return names;
  }
  // Regular files only, which leaves out the work directory. Compared before and after a write,
  // the list shows a forgotten temporary file.
  std::vector<std::string> SiteFiles() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(site.root())) {
      if (e.is_regular_file()) names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

// One 16-byte .IDX record: 8 + 3 characters of name without the dot, a 2-byte packed date and the
// low 24 bits of the offset, lowest byte first.
std::string Rec(const std::string& name83, std::uint16_t date, std::uint32_t offset) {
  std::string r = name83;
  r += dos::U16Bytes(date);
  r += static_cast<char>(offset & 0xFF);
  r += static_cast<char>((offset >> 8) & 0xFF);
  r += static_cast<char>((offset >> 16) & 0xFF);
  return r;
}

TEST_F(ListingWriter, RewritesTheSameBytesAndAnIndexComputedByHand) {
  const std::string one = L("ONE.ZIP", "100", "03-15-95", "First file");
  const std::string two = L("TWO.ZIP", "2000", "OFF-LINE", "Gone");
  const std::string three = L("THREE", "3", "12-31-99", "No extension");
  const std::string text =
      Text({"Header, with a comma", "", one, C("second line"), C("third line"), two, three});
  Index(text);
  wi.Changed = true;
  EXPECT_EQ(Write(), WriteResult::kWritten);
  EXPECT_EQ(site.Get("DIR1"), text);

  // Offsets are searched in the text itself, which holds because the listing is written back byte
  // for byte.
  const std::uint32_t off1 = static_cast<std::uint32_t>(text.find(one));
  const std::uint32_t off2 = static_cast<std::uint32_t>(text.find(two));
  const std::uint32_t off3 = static_cast<std::uint32_t>(text.find(three));
  std::string expected;
  // 10:30 on 05-17-96: 213, 83; (16 << 9) | (5 << 5) | 17 = 0x20B1; newest 12-31-99.
  expected += dos::U32Bytes(static_cast<std::uint32_t>(text.size()));
  expected += std::string("\xD5\x53", 2) + dos::U16Bytes(0x20B1) + dos::U16Bytes(0x279F);
  // Six zero bytes fill the header up to 16, the length of an entry record: 4 for the listing
  // size, then 2 each for time, date and newest entry date.
  expected += std::string(6, '\0');
  // 03-15-95 packs to (15 << 9) | (3 << 5) | 15 = 0x1E6F, with the year counted from 1980.
  expected += Rec("ONE     ZIP", 0x1E6F, off1);
  // OFF-LINE is no date to pack; the record gets this fixed value.
  expected += Rec("TWO     ZIP", 28 * 256 + 126, off2);
  expected += Rec("THREE      ", 0x279F, off3);
  EXPECT_EQ(site.Get("DIR1.IDX"), expected);
  // Left normally: the work directory is emptied.
  EXPECT_TRUE(WorkFiles().empty());
  EXPECT_FALSE(wi.Changed);
}

TEST_F(ListingWriter, NormalisesFirstLinesAndCutsToTheWidth) {
  // Leaves 45 - 5 = 40 columns of description.
  layout.DescReserve = 5;
  std::string messy = L("ONE.ZIP", "1", "03-15-95", "x");
  messy[31] = '|';  // columns 32-33 are always written as blanks
  messy += std::string(60, 'y');
  // 33 columns of junk and blanks without a marker still make a continuation line; it is written
  // back with the marker.
  Index(Text({messy, std::string(20, '#') + "         " + std::string(4, ' ') + "cont",
              C("@X0F" + std::string(50, 'c'))}));
  wi.Changed = true;
  Write();
  // The x and 39 of the 60 y's make up the 40 columns.
  std::string first = L("ONE.ZIP", "1", "03-15-95", "x" + std::string(39, 'y'));
  // 40 columns plus 4 for the colour code.
  EXPECT_EQ(site.Get("DIR1"), Text({first, C("cont"), C("@X0F" + std::string(40, 'c'))}));
}

TEST_F(ListingWriter, UnchangedListingIsNotWritten) {
  // The short last line counts as a header in the index, so a rewrite would move it to the top and
  // be noticed.
  const std::string text = Text({L("ONE.ZIP", "1", "03-15-95", "x")}) + "junk after\r\n";
  Index(text);
  EXPECT_EQ(Write(), WriteResult::kUnchanged);
  EXPECT_EQ(site.Get("DIR1"), text);
  EXPECT_FALSE(site.Has("DIR1.IDX"));
  EXPECT_TRUE(WorkFiles().empty());
}

TEST_F(ListingWriter, SaveKeyKeepsTheWorkFiles) {
  // The two trailing blanks are dropped by a rewrite, so the new size must differ from the old
  // one.
  Index(Text({"Head", L("ONE.ZIP", "1", "03-15-95", "x  ")}));
  const std::int64_t old_size = wi.IndexedSize;
  // Without changes the indexed size stays (nothing was written).
  EXPECT_EQ(Write(kSaveReason), WriteResult::kUnchanged);
  EXPECT_EQ(wi.IndexedSize, old_size);
  EXPECT_FALSE(WorkFiles().empty());

  wi.Changed = true;
  EXPECT_EQ(Write(kSaveReason), WriteResult::kWritten);
  const std::int64_t new_size = static_cast<std::int64_t>(site.Get("DIR1").size());
  // The indexed size follows the new file. An old value would make the next write misjudge where
  // appended uploads begin.
  EXPECT_EQ(wi.IndexedSize, new_size);
  EXPECT_NE(new_size, old_size);
  EXPECT_FALSE(wi.Changed);
  // Checks that the new size also reached DIR.ZLT and not just wi.
  WorkIndex again;
  ASSERT_TRUE(OfferReuse(fs, layout, again, [] { return true; }));
  EXPECT_EQ(again.IndexedSize, new_size);
  // The browser goes on reading entries.
  ReadEntry(fs, layout, wi, 1);
  EXPECT_EQ(wi.Current.Record.FirstLine.substr(0, 7), "ONE.ZIP");
}

TEST_F(ListingWriter, BlankLineAfterMultiLineDescriptions) {
  layout.BlankAfterMultiLine = true;
  const std::string a = L("A.ZIP", "1", "03-15-95", "a");
  const std::string b = L("B.ZIP", "1", "03-15-95", "b");
  const std::string c = L("C.ZIP", "1", "03-15-95", "c");
  // A gets a blank line after its description, B has no continuation line and gets none, and C
  // already ends in one.
  Index(Text({a, C("a2"), b, c, C("c2"), C("")}));
  wi.Changed = true;
  Write(kSaveReason);
  const std::string expected = Text({a, C("a2"), C(""), b, c, C("c2"), C("")});
  EXPECT_EQ(site.Get("DIR1"), expected);
  // Not stored: writing again adds nothing more.
  BuildIndex(fs, layout, wi);
  wi.Changed = true;
  Write();
  EXPECT_EQ(site.Get("DIR1"), expected);
}

TEST_F(ListingWriter, BbsType3GoesThroughLineFormatWithoutIndex) {
  layout.BbsType = 3;
  layout.DescReserve = 5;
  layout.LineFormat = "&";
  // In this mode column 32 is not blanked and the 45 c's are not cut to 40, although DescReserve
  // is 5.
  std::string first = L("A.ZIP", "1", "03-15-95", "a");
  first[31] = '*';
  const std::string cont = C(std::string(45, 'c'));
  Index(Text({first, cont}));
  wi.Changed = true;
  Write();
  EXPECT_EQ(site.Get("DIR1"), Text({first, cont}));
  EXPECT_FALSE(site.Has("DIR1.IDX"));

  layout.LineFormat = "\\        \\";  // a ten-character field cuts every line
  // The write before emptied the work directory, so the index has to be built again.
  Index(Text({first, cont}));
  wi.Changed = true;
  Write();
  // The first ten columns of a continuation line are all blanks.
  EXPECT_EQ(site.Get("DIR1"), Text({first.substr(0, 10), std::string(10, ' ')}));
}

TEST_F(ListingWriter, AppendedUploadsAreIndexedBeforeWriting) {
  const std::string a = L("A.ZIP", "1", "03-15-95", "a");
  const std::string b = L("B.ZIP", "2", "03-15-95", "b");
  Index(Text({"Head", a, C("a2"), b, C("b2")}));
  const std::string files_before = Work("FILES.ZLT");
  const std::string descs_before = Work("DESCS.ZLT");
  // The BBS appends two uploads while the area is open.
  const std::string n1 = L("NEW1.ZIP", "10", "05-17-96", "new one");
  const std::string n2 = L("NEW2.ZIP", "20", "05-17-96", "new two");
  site.Append("DIR1", Text({n1, C("n1 second"), "", n2}));
  wi.Changed = true;
  Write(kSaveReason);
  EXPECT_EQ(wi.EntryCount, 4);
  EXPECT_EQ(site.Get("DIR1"), Text({"Head", a, C("a2"), b, C("b2"), n1, C("n1 second"), n2}));
  // New records and blocks go behind the old ones, whose bytes stay the same.
  EXPECT_EQ(Work("FILES.ZLT").substr(0, files_before.size()), files_before);
  EXPECT_EQ(Work("DESCS.ZLT").substr(0, descs_before.size()), descs_before);
  EXPECT_EQ(wi.HeaderLines, (std::vector<std::string>{"Head"}));
}

TEST_F(ListingWriter, AppendedUploadsGetFreshBlocksAfterDeletions) {
  const std::string a = L("A.ZIP", "1", "03-15-95", "a");
  const std::string b = L("B.ZIP", "2", "03-15-95", "b");
  const std::string c = L("C.ZIP", "3", "03-15-95", "c");
  Index(Text({a, C("a2"), b, C("b2"), c, C("c2")}));
  {
    // Drop entry A: two entries remain, using blocks 2 and 3.
    FilesTmpWriter tmp(fs, layout);
    // Two entries are left with blocks 2 and 3. Taking entry count plus one as the next block
    // would give 3 and overwrite C's description; the new entry must get 4.
    tmp.Add(ReadEntryRecord(fs, layout, wi, 2), 0);
    tmp.Add(ReadEntryRecord(fs, layout, wi, 3), 0);
    tmp.Close();
  }
  RebuildEntryIndex(fs, layout, wi);
  wi.Changed = true;
  const std::string n = L("NEW.ZIP", "9", "05-17-96", "new");
  site.Append("DIR1", Text({n, C("n2")}));
  Write(kSaveReason);
  EXPECT_EQ(site.Get("DIR1"), Text({b, C("b2"), c, C("c2"), n, C("n2")}));
  ReadEntry(fs, layout, wi, 3);
  EXPECT_EQ(wi.Current.Record.Block, 4);
}

TEST_F(ListingWriter, BackupCopyIsMadeAndChecked) {
  layout.BackupListing = true;
  // The trailing blanks would be lost in a rewrite, so a .BAK equal to this text is the old
  // listing and not the new one.
  const std::string text = Text({L("A.ZIP", "1", "03-15-95", "a   ")});
  Index(text);
  wi.Changed = true;
  std::vector<std::string> words;
  WriteHooks hooks;
  // The view is copied into a string, since it need not outlive the call.
  hooks.status_word = [&](std::string_view w) { words.emplace_back(w); };
  std::string from, to;
  hooks.backing_up = [&](const std::string& f, const std::string& t) {
    from = f;
    to = t;
  };
  WriteListing(fs, layout, clock, wi, 27, hooks);
  EXPECT_EQ(site.Get("DIR1.BAK"), text);
  EXPECT_EQ(from, "C:\\DIR1");
  EXPECT_EQ(to, "C:\\DIR1.BAK");
  EXPECT_EQ(words, (std::vector<std::string>{" *Wait* ", " *Writing* "}));
}

// Tells whether two names are the same file. 0 means the file could not be examined.
ino_t InodeOf(const std::string& host) {
  struct stat st {};
  return ::stat(host.c_str(), &st) == 0 ? st.st_ino : 0;
}

// The old listing itself becomes the .BAK (no byte copied, its own file
// time kept); a listing that has another name already is copied instead,
// so that other name goes on naming the old listing alone.
TEST_F(ListingWriter, BackupIsTheOldListingItselfUnlessItHasOtherNames) {
  layout.BackupListing = true;
  const std::string text = Text({L("A.ZIP", "1", "03-15-95", "a   ")});
  for (const bool other_name : {false, true}) {
    SCOPED_TRACE(other_name ? "listing with a second name" : "listing alone");
    // Removing a name that is not there is no error, so the first round passes too.
    std::filesystem::remove(site.Host("OTHER"));
    Index(text);
    if (other_name) {
      // A hard link: two names for one file, and so a link count of 2.
      ASSERT_EQ(::link(site.Host("DIR1").c_str(), site.Host("OTHER").c_str()), 0);
    }
    const ino_t old_listing = InodeOf(site.Host("DIR1"));
    const auto old_time = std::filesystem::last_write_time(site.Host("DIR1"));
    wi.Changed = true;
    Write();
    EXPECT_EQ(site.Get("DIR1.BAK"), text);
    EXPECT_EQ(std::filesystem::last_write_time(site.Host("DIR1.BAK")), old_time);
    // The old file still exists under .BAK or OTHER, so its inode number cannot have been given to
    // the new listing.
    EXPECT_NE(InodeOf(site.Host("DIR1")), old_listing);
    EXPECT_EQ(InodeOf(site.Host("DIR1.BAK")) == old_listing, !other_name);
    if (other_name) {
      EXPECT_EQ(site.Get("OTHER"), text);
      // DIR1 is a new file and the .BAK a copy, which leaves OTHER as the only name of the old
      // one.
      EXPECT_EQ(std::filesystem::hard_link_count(site.Host("OTHER")), 1u);
    }
    EXPECT_EQ(std::filesystem::hard_link_count(site.Host("DIR1")), 1u);
  }
}

TEST_F(ListingWriter, FailedBackupStopsWithTheOldListingAndWorkFiles) {
  layout.BackupListing = true;
  const std::string text = Text({L("A.ZIP", "1", "03-15-95", "a")});
  Index(text);
  wi.Changed = true;
  // A directory under the backup's name blocks both a rename and a copy.
  std::filesystem::create_directory(site.Host("DIR1.BAK"));  // the copy cannot be made
  try {
    Write();
    FAIL() << "no error";
  } catch (const BackupFailed& e) {
    EXPECT_EQ(e.detail(), "ERROR BACKING UP C:\\DIR1");
  }
  EXPECT_EQ(site.Get("DIR1"), text);
  EXPECT_FALSE(WorkFiles().empty());
}

TEST_F(ListingWriter, StopAfterTheRenameDoesNotDuplicateEntriesOnReuse) {
  const std::string a = L("A.ZIP", "1", "03-15-95", "a");
  Index(Text({a, L("B.ZIP", "2", "03-15-95", "b")}));
  // The edit makes the new listing longer than the indexed one.
  ReadEntry(fs, layout, wi, 1);
  LoadDescription(fs, layout, wi);
  // Entry A had no continuation line; index 5 is the first one, and EntryLast must be raised to 5
  // for it to be stored.
  wi.Current.EntryText[5] = "a much longer description line than before";
  wi.Current.EntryLast = 5;
  StoreDescription(fs, layout, wi);
  // A stop after the rename, before the work directory is emptied, leaves
  // the work files as a save (Ctrl+S) keeps them. (Emptying it deletes
  // DIR.ZLT first, so a stop during that leaves nothing to reuse.)
  Write(kSaveReason);
  const std::string written = site.Get("DIR1");
  EXPECT_NE(written.find("much longer"), std::string::npos);

  WorkIndex again;
  // Set by hand so that the write below has its target.
  again.ListingPath = "C:\\DIR1";
  ASSERT_TRUE(OfferReuse(fs, layout, again, [] { return true; }));
  // With the old, smaller indexed size in DIR.ZLT, the tail of the longer listing would be taken
  // for new uploads here and its entries added twice.
  WriteListing(fs, layout, clock, again, 27);
  EXPECT_EQ(again.EntryCount, 2);
  EXPECT_EQ(site.Get("DIR1"), written);
}

TEST_F(ListingWriter, ReadOnlyListingIsAnErrorAndKeepsEverything) {
  const std::string text = Text({L("A.ZIP", "1", "03-15-95", "a   ")});
  Index(text);
  wi.Changed = true;
  fs.SetReadOnly(wi.ListingPath, true);
  EXPECT_THROW(Write(), dos::Error);
  EXPECT_EQ(site.Get("DIR1"), text);
  EXPECT_FALSE(WorkFiles().empty());
  // The edit still counts as unsaved, so a later write is not skipped as unchanged.
  EXPECT_TRUE(wi.Changed);
}

// The disk fills up at the last write, the work state (DIR.ZLT), when the
// new listing is already in place: that is said as it is, and only a save
// that keeps the work files makes it an error.
TEST_F(ListingWriter, FullDiskForTheWorkStateAfterTheListingIsSaid) {
  const std::string text =
      Text({L("B.ZIP", "1", "03-15-95", "b"), L("A.ZIP", "2", "03-15-95", "a")});
  for (int reason : {27, kSaveReason}) {
    SCOPED_TRACE(reason);
    Index(text);
    wi.Changed = true;
    int writes = 0;  // a dry run counts the writes: DIR.ZLT's is the last
    // Counting first avoids a fixed number here, which would break as soon as a write were added
    // or split.
    fs.SetWriteFault([&](std::int64_t) { ++writes; });
    Write(reason);
    fs.SetWriteFault(nullptr);
    const std::string written = site.Get("DIR1");
    // Starts from the same listing and index as the dry run, so the writes come in the same order
    // and the last one is DIR.ZLT again.
    Index(text);
    wi.Changed = true;
    int calls = 0;
    fs.SetWriteFault([&](std::int64_t) {
      if (++calls == writes) throw dos::Error(dos::kDiskFull, "DIR.ZLT");
    });
    const std::string note = "new listing C:\\DIR1 written, work file DIR.ZLT not (disk full)";
    if (reason == kSaveReason) {
      try {
        Write(reason);
        ADD_FAILURE() << "no error";
      } catch (const dos::Error& e) {
        EXPECT_EQ(e.number(), dos::kDiskFull);
        EXPECT_EQ(e.detail(), note);
      }
      EXPECT_FALSE(site.Has("ZLTWORK/DIR.ZLT"));  // no stale state to reuse
    } else {
      // On a normal exit the work files are deleted anyway, so the lost state is only noted in
      // WorkStateNote and the result is still kWritten.
      EXPECT_EQ(Write(reason), WriteResult::kWritten);
      EXPECT_EQ(wi.WorkStateNote, note);
      EXPECT_TRUE(WorkFiles().empty());
    }
    // The hook refers to variables of this round, so it has to go before they do.
    fs.SetWriteFault(nullptr);
    EXPECT_EQ(site.Get("DIR1"), written);
  }
}

// The program is killed during the n-th write of the new files (the
// listing is over 1 MB, so the first writes are parts of it and the last
// one is the .IDX).
class ListingCrash : public ListingWriter, public ::testing::WithParamInterface<int> {};

TEST_P(ListingCrash, OldListingStaysWhole) {
  std::string text;
  // An entry takes at least 40 + 39 = 79 bytes with its line ends, so 15,000 of them exceed
  // 1,185,000 bytes, more than 1 MB.
  for (int i = 0; i < 15000; ++i) {
    text += Text({L("F" + std::to_string(i) + ".ZIP", "1", "03-15-95", "entry"), C("more")});
  }
  ASSERT_GT(text.size(), 1u << 20);
  Index(text);
  // A recognisable old .IDX shows whether it was replaced although the write did not finish.
  site.Put("DIR1.IDX", "old index");
  wi.Changed = true;
  const std::vector<std::string> before = SiteFiles();
  int calls = 0;
  const int crash_at = GetParam();
  fs.SetWriteFault([&](std::int64_t) {
    if (++calls == crash_at) throw std::runtime_error("killed");
  });
  EXPECT_THROW(Write(), std::runtime_error);
  fs.SetWriteFault(nullptr);
  // The write with this number was reached, and none was tried after it.
  EXPECT_EQ(calls, crash_at);
  EXPECT_TRUE(site.Get("DIR1") == text);
  EXPECT_EQ(site.Get("DIR1.IDX"), "old index");
  EXPECT_EQ(SiteFiles(), before);  // no temporary left behind
  EXPECT_FALSE(WorkFiles().empty());
  // The kept work files still write the listing afterwards.
  Write();
  EXPECT_TRUE(site.Get("DIR1") == text);
  // One header record and 15,000 entries, 16 bytes each.
  EXPECT_EQ(site.Get("DIR1.IDX").size(), 15001u * 16);
}

INSTANTIATE_TEST_SUITE_P(ListingWrites, ListingCrash, ::testing::Values(1, 2, 3));

// A full disk: the listing lives on a small tmpfs mounted as drive D:.
TEST_F(ListingWriter, DiskFullKeepsTheOldListingAndWorkFiles) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root for mount -t tmpfs";
  const std::string mnt = site.Host("small");
  std::filesystem::create_directory(mnt);
  if (mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=256k") != 0) {
    GTEST_SKIP() << "tmpfs cannot be mounted here";
  }
  // Goes out of scope before the fixture removes the directory, which would otherwise still hold a
  // mounted disk.
  struct Unmount {
    std::string dir;
    ~Unmount() { umount2(dir.c_str(), MNT_DETACH); }
  } unmount{mnt};

  dos::DriveMap map;
  map.drives['C'] = site.root();
  map.drives['D'] = mnt;
  dos::Fs two(map, 'C', "\\");
  std::string text;
  for (int i = 0; i < 1000; ++i) {
    text += Text({L("F" + std::to_string(i) + ".ZIP", "1", "03-15-95", "entry"), C("more")});
  }
  // Only the listing is on the small disk. The work directory stays on C:, so its files are not
  // hit by the lack of room.
  wi.ListingPath = "D:\\DIR1";
  zolt_test::TempSite::PutHost(mnt + "/DIR1", text);
  BuildIndex(two, layout, wi);
  // Leave less room than a second copy of the listing needs.
  zolt_test::TempSite::PutHost(mnt + "/FILLER", std::string(256 * 1024 - text.size() - 40000, 'f'));
  wi.Changed = true;
  try {
    WriteListing(two, layout, clock, wi, 27);
    FAIL() << "no error";
  } catch (const dos::Error& e) {
    EXPECT_EQ(e.number(), dos::kDiskFull);
  }
  // The new listing needs room beside the old one, and the old one must not be given up to make
  // it.
  EXPECT_TRUE(zolt_test::TempSite::GetHost(mnt + "/DIR1") == text);
  EXPECT_FALSE(WorkFiles().empty());
  EXPECT_TRUE(WorkFilesExist(two, layout));
}

// More entries than a 16-bit number can count, so a record number cut to 16 bits would read the
// wrong entry.
TEST_F(ListingWriter, SeventyThousandEntries) {
  // Two lines leave a single slot, which keeps the blocks at 47 bytes.
  layout.MaxDescLines = 2;
  std::string text;
  text.reserve(70000 * 60);
  for (int i = 1; i <= 70000; ++i) {
    text += L("F" + std::to_string(i) + ".ZIP", std::to_string(i), "03-15-95", "e") + "\r\n";
    if (i % 7 == 0) text += C("seven") + "\r\n";
  }
  Index(text);
  ASSERT_EQ(wi.EntryCount, 70000);
  // 69993 = 7 * 9999, so this entry has a continuation line; it also lies beyond 65,535.
  ReadEntry(fs, layout, wi, 69993);
  LoadDescription(fs, layout, wi);
  EXPECT_EQ(wi.Current.Record.FirstLine.substr(0, 10), "F69993.ZIP");
  EXPECT_EQ(wi.Current.EntryText[5], "seven");
  wi.Changed = true;
  Write();
  EXPECT_TRUE(site.Get("DIR1") == text);
  const std::string idx = site.Get("DIR1.IDX");
  ASSERT_EQ(idx.size(), 70001u * 16);
  const std::string last = L("F70000.ZIP", "70000", "03-15-95", "e");
  const std::uint32_t off = static_cast<std::uint32_t>(text.find(last));
  // The header is record 0, so entry 70000 starts at 70000 * 16.
  EXPECT_EQ(idx.substr(70000 * 16, 16), Rec("F70000  ZIP", 0x1E6F, off));
}

// A large area is written in slices side by side: every .IDX record still
// points at its own entry's first line, across slice and round edges.
TEST_F(ListingWriter, EveryIndexOffsetOfALargeArea) {
  std::string text = "Header one\r\n\r\n";
  const int entries = 41000;
  for (int i = 1; i <= entries; ++i) {
    text += L("E" + std::to_string(i) + ".ZIP", std::to_string(i), "03-15-95", "entry") + "\r\n";
    // Entries have 0 to 3 continuation lines in turn, so a wrong slice start cannot be hidden by
    // equal entry lengths.
    for (int c = 0; c < i % 4; ++c) text += C("line " + std::to_string(c)) + "\r\n";
  }
  Index(text);
  ASSERT_EQ(wi.EntryCount, entries);
  wi.Changed = true;
  Write();
  ASSERT_TRUE(site.Get("DIR1") == text);
  const std::string idx = site.Get("DIR1.IDX");
  ASSERT_EQ(idx.size(), static_cast<std::size_t>(entries + 1) * 16);
  std::size_t n = 0;
  // Steps from line start to line start. The text ends in a line end, so the last step lands
  // exactly on text.size() and the search does not fail.
  for (std::size_t at = 0; at < text.size(); at = text.find("\r\n", at) + 2) {
    // Only first lines start with "E": the header starts with "H" or is empty, and continuations
    // start with a blank.
    if (text.compare(at, 1, "E") != 0) continue;  // headers and continuation lines
    ++n;
    // Record n stands behind the header record and n - 1 entries. Its offset is in bytes 13 to 15,
    // after 11 of name and 2 of date, lowest byte first.
    const auto* rec = reinterpret_cast<const unsigned char*>(idx.data() + n * 16);
    const std::uint32_t off =
        rec[13] | (rec[14] << 8) | (static_cast<std::uint32_t>(rec[15]) << 16);
    ASSERT_EQ(off, at & 0xFFFFFF) << "entry " << n;
  }
  // Shows that the walk met all the entries, so no record went unchecked.
  EXPECT_EQ(n, static_cast<std::size_t>(entries));
}

}  // namespace
}  // namespace listing
