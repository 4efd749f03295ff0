/*
 * Checks the work files that stand between the listing and the browser. BuildIndex cuts DIR1 into
 * header lines, 96-byte entry records in FILES.ZLT and fixed-size description blocks in DESCS.ZLT,
 * and notes the state in DIR.ZLT. The tests put a listing on the site, build the index, and then
 * compare raw bytes or read entries back through ReadEntry and LoadDescription. The fixture's wi
 * carries the result from call to call, so the index must be built before an entry is read, and
 * the entry read before its description is loaded. Later tests rebuild from FILES.TMP, offer old
 * work files for reuse and fill up a disk.
 */
#include "listing/work_index.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "dos/binary.h"
#include "dos/error.h"
#include "listing/entry.h"
#include "listing/listing_site.h"
#include "listing/reading_rules.h"
#include "listing/work_state.h"

namespace listing {
namespace {

using zolt_test::C;
using zolt_test::L;
using zolt_test::Text;

class ListingIndex : public zolt_test::ListingSite {};

// resize cuts as well as pads, so a longer string comes back as its first n characters.
std::string Padded(std::string s, std::size_t n) {
  s.resize(n, ' ');
  return s;
}

// One description slot as stored: the two-character marker and 45 columns of text, 47 bytes in
// all.
std::string Slot(const std::string& text) {
  return Padded("| " + text, 47);
}

TEST_F(ListingIndex, BuildsEntriesHeadersAndBlocks) {
  site.Put("DIR1", Text({"Banner line", "", C("stray line before any file"),
                         L("ONE.ZIP", "100", "03-15-95", "First file"), C("its second line"),
                         C("its third line"), L("TWO.ZIP", "2000", "OFF-LINE", "Second file"),
                         L("THREE.ARJ", "3", "12/31/99", "Third")}));
  std::int64_t last_count = 0;
  IndexProgress progress;
  // Reports the running count; the last report has to equal the final number of entries.
  progress.on_count = [&](std::int64_t n) { last_count = n; };
  BuildIndex(fs, layout, wi, progress);

  EXPECT_EQ(wi.EntryCount, 3);
  EXPECT_EQ(last_count, 3);
  EXPECT_EQ(wi.HeaderLines, (std::vector<std::string>{"Banner line", ""}));
  EXPECT_EQ(wi.IndexedSize, static_cast<std::int64_t>(site.Get("DIR1").size()));
  // Tags are counted from 1 like the records, with one element before the first and one after the
  // last: 3 + 2 = 5.
  EXPECT_EQ(wi.EntryTags.size(), 5u);

  const std::string files = Work("FILES.ZLT");
  // A record is a 2-byte continuation count, a 4-byte block number and 90 characters of first
  // line.
  ASSERT_EQ(files.size(), 3u * 96);
  // Record 1: two continuation lines, block 1, the first line padded to 90.
  EXPECT_EQ(dos::GetI16(files, 0), 2);
  EXPECT_EQ(dos::GetI32(files, 2), 1);
  EXPECT_EQ(files.substr(6, 90), Padded(L("ONE.ZIP", "100", "03-15-95", "First file"), 90));
  // Record 2 starts at 96 and its block number at 98; record 3 starts at 192, so its block number
  // is at 194.
  EXPECT_EQ(dos::GetI16(files, 96), 0);
  EXPECT_EQ(dos::GetI32(files, 98), 2);
  EXPECT_EQ(dos::GetI32(files, 194), 3);

  // Blocks of 4 slots of 47 bytes; used slots first, the rest blanks.
  const std::string descs = Work("DESCS.ZLT");
  // Each entry gets a block, with or without continuation lines. MaxDescLines is 5 and the first
  // line holds one of them, which leaves 4 slots: 3 * 188 = 564 bytes.
  ASSERT_EQ(descs.size(), 3u * 4 * 47);
  EXPECT_EQ(descs.substr(0, 47), Slot("its second line"));
  EXPECT_EQ(descs.substr(47, 47), Slot("its third line"));
  EXPECT_EQ(descs.substr(94, 94 + 4 * 47 * 2), std::string(94 + 4 * 47 * 2, ' '));

  const std::string state = Work("DIR.ZLT");
  // The second line holds the area number, the indexed size and the number of header lines that
  // follow. Numbers stand between blanks.
  EXPECT_EQ(state, "2\r\n 7  " + std::to_string(wi.IndexedSize) + "  2 \r\nBanner line\r\n\r\n");
}

// Thousands of blocks pass through the block buffers several times over:
// every block holds exactly its own lines, and a block after one with more
// lines at the same buffer place is blank past its own. An appended part
// continues with the next blocks.
TEST_F(ListingIndex, BlocksStayExactAcrossManyBuffers) {
  layout.MaxDescLines = 20;  // 19 slots: about 1,170 blocks to a buffer
  CopyDescriptionFields(layout);
  const std::size_t size = 19 * 47;
  const int entries = 7000;
  // Neighbouring blocks get different fills: entry 4 gives (28 + 1) % 6 = 5 lines and entry 5
  // gives (35 + 1) % 6 = 0, so a full block is followed by an empty one, where leftovers would
  // show.
  const auto lines_of = [](int i) { return (i * 7 + i / 3) % 6; };  // 0..5
  std::string text, want;
  for (int i = 1; i <= entries; ++i) {
    text += L("F" + std::to_string(i) + ".ZIP", std::to_string(i), "01-02-95", "entry") + "\r\n";
    std::string block;
    for (int c = 0; c < lines_of(i); ++c) {
      const std::string line = "line " + std::to_string(c) + " of " + std::to_string(i);
      text += C(line) + "\r\n";
      block += Slot(line);
    }
    // Blank slots are part of the expected bytes, also for an entry without continuation lines.
    want += Padded(block, size);
  }
  site.Put("DIR1", text);
  BuildIndex(fs, layout, wi);
  ASSERT_EQ(wi.EntryCount, entries);
  const std::string descs = Work("DESCS.ZLT");
  ASSERT_EQ(descs.size(), want.size());
  // Comparing block by block names the first bad block instead of printing megabytes.
  for (std::size_t b = 0; b < want.size() / size; ++b) {
    ASSERT_EQ(descs.substr(b * size, size), want.substr(b * size, size)) << "block " << b + 1;
  }
  const std::string files = Work("FILES.ZLT");
  ASSERT_EQ(files.size(), static_cast<std::size_t>(entries) * 96);
  for (int i = 1; i <= entries; ++i) {
    const std::size_t at = static_cast<std::size_t>(i - 1) * 96;
    ASSERT_EQ(dos::GetI16(files, at), lines_of(i)) << i;
    // In a fresh index the block number equals the record number.
    ASSERT_EQ(dos::GetI32(files, at + 2), i) << i;
  }

  // The BBS appends more: blocks 7001 on, after the old ones.
  std::string more, more_want;
  for (int i = entries + 1; i <= entries + 3000; ++i) {
    more += L("G" + std::to_string(i) + ".ZIP", "1", "01-02-95", "added") + "\r\n";
    std::string block;
    for (int c = 0; c < lines_of(i); ++c) {
      more += C("more " + std::to_string(i)) + "\r\n";
      block += Slot("more " + std::to_string(i));
    }
    more_want += Padded(block, size);
  }
  // The old part keeps its bytes, so what lies beyond the indexed size is exactly the added text.
  site.Put("DIR1", text + more);
  IndexAddedPart(fs, layout, wi);
  ASSERT_EQ(wi.EntryCount, entries + 3000);
  EXPECT_TRUE(Work("DESCS.ZLT") == want + more_want);
}

// 20 lines less the first leave 19 slots, and 19 * 47 = 893. The one entry has no continuation
// line and still takes a whole block.
TEST_F(ListingIndex, BlockOfTwentyLinesIs893Bytes) {
  layout.MaxDescLines = 20;
  site.Put("DIR1", Text({L("ONE.ZIP", "1", "01-01-95", "x")}));
  BuildIndex(fs, layout, wi);
  EXPECT_EQ(layout.BlockSize(), 893u);
  EXPECT_EQ(Work("DESCS.ZLT").size(), 893u);
}

TEST_F(ListingIndex, MissingListingIsCreatedEmpty) {
  // No DIR1 has been put on the site. The created listing holds one line end, and the work files
  // exist although there is no entry to store.
  BuildIndex(fs, layout, wi);
  EXPECT_EQ(site.Get("DIR1"), "\r\n");
  EXPECT_EQ(wi.EntryCount, 0);
  EXPECT_TRUE(site.Has("ZLTWORK/FILES.ZLT"));
  EXPECT_EQ(Work("FILES.ZLT").size(), 0u);
  EXPECT_TRUE(site.Has("ZLTWORK/DIR.ZLT"));
}

TEST_F(ListingIndex, OldIndexFilesAreDeleted) {
  site.Put("ZLTWORK/OLD.ZLT", "stale");
  site.Put("ZLTWORK/KEEP.TXT", "kept");
  site.Put("DIR1", Text({L("ONE.ZIP", "1", "01-01-95", "x")}));
  BuildIndex(fs, layout, wi);
  EXPECT_FALSE(site.Has("ZLTWORK/OLD.ZLT"));
  EXPECT_TRUE(site.Has("ZLTWORK/KEEP.TXT"));
}

// Five lines at most means the first line and four continuations, so "5" and "6" are lost.
TEST_F(ListingIndex, ExtraContinuationLinesAreDropped) {
  site.Put("DIR1", Text({L("ONE.ZIP", "1", "01-01-95", "x"), C("1"), C("2"), C("3"), C("4"), C("5"),
                         C("6"), L("TWO.ZIP", "2", "01-01-95", "y"), C("a")}));
  BuildIndex(fs, layout, wi);
  ASSERT_EQ(wi.EntryCount, 2);
  ReadEntry(fs, layout, wi, 1);
  EXPECT_EQ(wi.Current.Record.ContCount, 4);
  LoadDescription(fs, layout, wi);
  // Continuations start at EntryText[5], so four of them end at 8.
  EXPECT_EQ(wi.Current.EntryLast, 8);
  EXPECT_EQ(wi.Current.EntryText[8], "4");
  ReadEntry(fs, layout, wi, 2);
  LoadDescription(fs, layout, wi);
  EXPECT_EQ(wi.Current.EntryLast, 5);
  EXPECT_EQ(wi.Current.EntryText[5], "a");
  // Entry 1 had text here; loading a shorter description must not leave it behind.
  EXPECT_EQ(wi.Current.EntryText[6], "");
}

TEST_F(ListingIndex, BlankLinesBecomeHeadersOnlyInTheFirstFifty) {
  std::string text =
      Text({L("ONE.ZIP", "1", "01-01-95", "x"), "", L("TWO.ZIP", "2", "01-01-95", "y")});
  for (int i = 0; i < 50; ++i) text += Text({C("line " + std::to_string(i))});
  text += Text({"", L("END.ZIP", "3", "01-01-95", "z")});
  site.Put("DIR1", text);
  BuildIndex(fs, layout, wi);
  EXPECT_EQ(wi.EntryCount, 3);
  EXPECT_EQ(wi.HeaderLines, (std::vector<std::string>{""}));
}

TEST_F(ListingIndex, EntryTextRoundTripsThroughTheBlock) {
  site.Put("DIR1", Text({L("ONE.ZIP", "1", "01-01-95", "x"), C("old")}));
  BuildIndex(fs, layout, wi);
  ReadEntry(fs, layout, wi, 1);
  // SplitFirstLine fills fields 1 to 4 from the record; the continuation texts come separately
  // from the block through LoadDescription.
  SplitFirstLine(layout, wi.Current.Record.FirstLine, wi.Current);
  EXPECT_EQ(wi.Current.EntryText[1], "ONE.ZIP");
  LoadDescription(fs, layout, wi);
  ASSERT_EQ(wi.Current.EntryLast, 5);
  wi.Current.EntryText[5] = "new first";
  wi.Current.EntryText[6] = std::string(60, 'w');  // longer than a slot: cut
  wi.Current.EntryText[7] = "beyond EntryLast";
  wi.Current.EntryLast = 6;
  EXPECT_FALSE(wi.Changed);
  StoreDescription(fs, layout, wi);
  EXPECT_TRUE(wi.Changed);

  // An empty entry takes the place of the edited one, so the texts checked below can only come
  // from the work files.
  CurrentEntry fresh;
  wi.Current = fresh;
  ReadEntry(fs, layout, wi, 1);
  LoadDescription(fs, layout, wi);
  EXPECT_EQ(wi.Current.EntryLast, 6);
  EXPECT_EQ(wi.Current.EntryText[5], "new first");
  EXPECT_EQ(wi.Current.EntryText[6], std::string(45, 'w'));
  EXPECT_EQ(wi.Current.EntryText[7], "");
}

// Used slots come first: the description ends at the first unused slot,
// and a full block gives all its slots, trailing blanks trimmed.
TEST_F(ListingIndex, BlockLinesEndAtTheFirstUnusedSlot) {
  // A slot with the marker and no text is used and gives an empty line; a slot of blanks is unused
  // and ends the list, even with a used one behind it. The last case is a block shorter than the
  // layout's four slots.
  struct {
    std::string block;
    std::vector<std::string_view> lines;
  } cases[] = {
      {Slot("one") + Slot("two") + Padded("", 47) + Slot("stray"), {"one", "two"}},
      {Padded("", 47) + Slot("after a blank") + Padded("", 94), {}},
      {Slot("a") + Slot("b") + Slot("c ") + Slot(""), {"a", "b", "c", ""}},
      {Slot("cut short"), {"cut short"}},
  };
  std::vector<std::string_view> lines;
  for (const auto& c : cases) {
    // The same vector serves all cases, so lines of the case before must be gone. The views are
    // compared while c.block still exists.
    BlockLines(layout, c.block, lines);
    EXPECT_EQ(lines, c.lines) << c.block;
  }
}

TEST_F(ListingIndex, RecordWritesAndNextFreeBlock) {
  site.Put("DIR1", Text({L("ONE.ZIP", "1", "01-01-95", "x"), L("TWO.ZIP", "2", "01-01-95", "y")}));
  BuildIndex(fs, layout, wi);
  // The next free block is one above the highest number in the records, not the entry count plus
  // one: blocks 1 and 2 give 3, and after record 2 is moved to block 40 the answer is 41.
  EXPECT_EQ(NextFreeBlock(fs, layout, wi), 3);
  EntryRecord rec = ReadEntryRecord(fs, layout, wi, 2);
  rec.Block = 40;
  rec.FirstLine = "changed";
  WriteEntryRecord(fs, layout, wi, 2, rec);
  EXPECT_EQ(NextFreeBlock(fs, layout, wi), 41);
  ReadEntry(fs, layout, wi, 2);
  EXPECT_EQ(wi.Current.Record.FirstLine, Padded("changed", 90));
  EXPECT_EQ(wi.Current.RecordNumber, 2);
}

// FILES.TMP holds the wanted order: C first, then A with tag 1, and B left out. It must be closed
// before the rebuild reads it.
TEST_F(ListingIndex, RebuildFromFilesTmpReordersAndKeepsTags) {
  site.Put("DIR1", Text({L("A.ZIP", "1", "01-01-95", "a"), C("desc a"),
                         L("B.ZIP", "2", "01-01-95", "b"), L("C.ZIP", "3", "01-01-95", "c")}));
  BuildIndex(fs, layout, wi);
  {
    FilesTmpWriter tmp(fs, layout);
    tmp.Add(ReadEntryRecord(fs, layout, wi, 3), 0);
    tmp.Add(ReadEntryRecord(fs, layout, wi, 1), 1);
    tmp.Close();
  }
  RebuildEntryIndex(fs, layout, wi);
  EXPECT_EQ(wi.EntryCount, 2);
  // C has tag 0 at index 1 and A has tag 1 at index 2; the outer two elements belong to no entry.
  EXPECT_EQ(wi.EntryTags, (std::vector<std::int16_t>{0, 0, 1, 0}));
  ReadEntry(fs, layout, wi, 2);
  // A is now record 2 but keeps block 1, which is how its description is still found.
  EXPECT_EQ(wi.Current.Record.Block, 1);
  LoadDescription(fs, layout, wi);
  EXPECT_EQ(wi.Current.EntryText[5], "desc a");
  EXPECT_EQ(Work("FILES.ZLT").size(), 2u * 96);
}

TEST_F(ListingIndex, DamagedFilesTmpEndsTheRebuildQuietly) {
  site.Put("DIR1", Text({L("A.ZIP", "1", "01-01-95", "a")}));
  BuildIndex(fs, layout, wi);
  // An entry takes two lines, the 90-character first line and a line of three numbers. The second
  // entry has only two numbers, so the rebuild stops before it and keeps the first.
  site.Put("ZLTWORK/FILES.TMP", Text({Padded(L("A.ZIP", "1", "01-01-95", "a"), 90), " 0  1  0 ",
                                      Padded(L("B.ZIP", "1", "01-01-95", "b"), 90), "1,2,"}));
  RebuildEntryIndex(fs, layout, wi);
  EXPECT_EQ(wi.EntryCount, 1);
}

TEST_F(ListingIndex, MissingFilesTmpKeepsTheIndex) {
  site.Put("DIR1", Text({L("A.ZIP", "1", "01-01-95", "a")}));
  BuildIndex(fs, layout, wi);
  // The error must come before FILES.ZLT is touched, which still holds its one 96-byte record.
  EXPECT_THROW(RebuildEntryIndex(fs, layout, wi), dos::Error);
  EXPECT_EQ(Work("FILES.ZLT").size(), 96u);
}

class ListingReuse : public zolt_test::ListingSite {};

// Header lines are stored as raw lines, so commas, quotes and blanks in them must not be read as
// separators.
TEST_F(ListingReuse, HeaderLinesWithCommasAndBlanksSurvive) {
  const std::vector<std::string> headers = {"  Files, files and more, files", "",
                                            "\"quoted\", 1,2,3", "   "};
  std::string text;
  for (const std::string& h : headers) text += h + "\r\n";
  text += Text({L("A.ZIP", "1", "01-01-95", "a"), L("B.ZIP", "2", "01-01-95", "b")});
  site.Put("DIR1", text);
  BuildIndex(fs, layout, wi);

  // A new WorkIndex, so the values below can only come from the work files.
  WorkIndex again;
  int asked = 0;
  EXPECT_TRUE(OfferReuse(fs, layout, again, [&] {
    ++asked;
    return true;
  }));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(again.HeaderLines, headers);
  EXPECT_EQ(again.EntryCount, 2);
  EXPECT_EQ(again.ConfText, "2");
  EXPECT_EQ(again.AreaNumber, 7);
  EXPECT_EQ(again.IndexedSize, static_cast<std::int64_t>(text.size()));
  EXPECT_EQ(again.EntryTags.size(), 4u);
}

TEST_F(ListingReuse, DeclinedOrMissingOrEmpty) {
  int asked = 0;
  auto yes = [&] {
    ++asked;
    return true;
  };
  EXPECT_FALSE(OfferReuse(fs, layout, wi, yes));
  EXPECT_EQ(asked, 0);  // nothing to reuse: no question

  site.Put("DIR1", Text({L("A.ZIP", "1", "01-01-95", "a")}));
  BuildIndex(fs, layout, wi);
  WorkIndex other;
  EXPECT_FALSE(OfferReuse(fs, layout, other, [] { return false; }));

  // An index without entries is not reused either, whatever the answer would be.
  site.Put("DIR1", "\r\n");
  BuildIndex(fs, layout, wi);
  EXPECT_FALSE(OfferReuse(fs, layout, other, yes));
}

TEST_F(ListingReuse, DamagedStateIsAnError) {
  // The state promises three header lines and holds one; the second file ends before the line of
  // numbers.
  site.Put("ZLTWORK/DIR.ZLT", "1\r\n 1  200  3 \r\nonly one header\r\n");
  EXPECT_THROW(OfferReuse(fs, layout, wi, [] { return true; }), dos::Error);
  site.Put("ZLTWORK/DIR.ZLT", "1\r\n");
  EXPECT_THROW(OfferReuse(fs, layout, wi, [] { return true; }), dos::Error);
}

// A full disk where the work directory is to be made is no "directory
// exists" to be ignored: it reaches the caller (the general error trap,
// "DISK FULL!!!") as error 61, and the work files of an interrupted run on
// drive C: stay for the reuse offer of the next start.
TEST_F(ListingIndex, FullDiskForTheWorkDirectoryIsDiskFull) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root for mount -t tmpfs";
  const std::string mnt = site.Host("full");
  std::filesystem::create_directory(mnt);
  // Room for two entries of the root directory only.
  if (mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=64k,nr_inodes=3") != 0) {
    GTEST_SKIP() << "tmpfs cannot be mounted here";
  }
  // Unmounts on each way out, including a failed check that returns early, and before the fixture
  // removes the directory around it.
  struct Unmount {
    std::string dir;
    ~Unmount() { umount2(dir.c_str(), MNT_DETACH); }
  } unmount{mnt};
  // Makes directories until one fails; the error_code form reports that without throwing.
  for (int i = 0; std::filesystem::exists(mnt) && i < 8; ++i) {
    std::error_code ec;
    std::filesystem::create_directory(mnt + "/F" + std::to_string(i), ec);
    if (ec) break;  // no inode left
  }

  site.Put("DIR1", Text({L("ONE.ZIP", "100", "03-15-95", "First file")}));
  BuildIndex(fs, layout, wi);  // an interrupted run's work files on C:
  WriteState(fs, layout, wi);
  const std::string kept = Work("FILES.ZLT");

  dos::DriveMap map;
  // The listing stays on C: and only the work directory goes to D:, so the failure can come from
  // nothing but making that directory.
  map.drives['C'] = site.root();
  map.drives['D'] = mnt;
  dos::Fs two(map, 'C', "\\");
  ListingLayout on_d = layout;
  on_d.WorkDir = "D:\\ZLTWORK\\";
  WorkIndex other;
  other.ListingPath = "C:\\DIR1";
  try {
    BuildIndex(two, on_d, other);
    FAIL() << "no error";
  } catch (const dos::Error& e) {
    EXPECT_EQ(e.number(), dos::kDiskFull) << e.what();
  }
  EXPECT_EQ(Work("FILES.ZLT"), kept);
  EXPECT_TRUE(WorkFilesExist(fs, layout));
}

}  // namespace
}  // namespace listing
