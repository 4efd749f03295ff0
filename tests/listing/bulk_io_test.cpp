#include "listing/bulk_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "common/file_size_limit.h"
#include "dos/error.h"
#include "listing/temp_site.h"

namespace listing {
namespace {

std::vector<std::string> Lines(const zolt_test::TempSite& site, const std::string& bytes,
                               std::int64_t start = 0) {
  site.Put("T", bytes);
  BulkLineReader in(site.Host("T"), start);
  std::vector<std::string> out;
  std::string line;
  while (in.ReadLine(line)) out.push_back(line);
  return out;
}

using V = std::vector<std::string>;

TEST(ListingBulkLineReader, LineEnds) {
  zolt_test::TempSite site;
  EXPECT_EQ(Lines(site, ""), V{});
  EXPECT_EQ(Lines(site, "\r\n"), V{""});
  EXPECT_EQ(Lines(site, "a\r\nb\rc\nd"), (V{"a", "b", "c", "d"}));
  EXPECT_EQ(Lines(site, "a\r\r\nb\n\n"), (V{"a", "", "b", ""}));
  // A Ctrl+Z end mark is dropped; text after it (uploads the BBS appended
  // to a listing that ended in one) is kept.
  EXPECT_EQ(Lines(site,
                  "a\r\nb\x1A"
                  "c\r\n"),
            (V{"a", "bc"}));
  EXPECT_EQ(Lines(site, "a\r\n\x1A"), V{"a"});
  EXPECT_EQ(Lines(site, "a\r\n\x1A\x1A"), V{"a"});
  EXPECT_EQ(Lines(site,
                  "a\r\n\x1A"
                  "NEW.ZIP\r\n"),
            (V{"a", "NEW.ZIP"}));
  // Starting at the last byte of an old line gives an empty line first.
  EXPECT_EQ(Lines(site, "old\r\nnew\r\n", 4), (V{"", "new"}));
}

TEST(ListingBulkLineReader, LineEndsAcrossBufferBoundaries) {
  zolt_test::TempSite site;
  // Lines of 100 bytes up to one byte short of the buffer, then a line
  // whose CR is the last byte of the first buffer and LF the first of the
  // next one, then a line that runs across the next boundary.
  const std::string row(99, 'x');
  std::string bytes;
  V want;
  while (bytes.size() + 100 < kBulkBuffer - 50) {
    bytes += row + "\n";
    want.push_back(row);
  }
  const std::string last(kBulkBuffer - 1 - bytes.size(), 'w');
  bytes += last + "\r\n";
  want.push_back(last);
  want.push_back("next");
  EXPECT_EQ(Lines(site, bytes + "next\r\n"), want);
  std::string two = bytes;
  while (two.size() + 100 < 2 * kBulkBuffer - 20) two += row + "\n";
  const std::string spans(2 * kBulkBuffer + 20 - two.size(), 'y');  // into the third buffer
  V got = Lines(site, two + spans + "\nz");
  ASSERT_GE(got.size(), 2u);
  EXPECT_EQ(got.rbegin()[1], spans);
  EXPECT_EQ(got.back(), "z");
}

// A line longer than any text line (a file without line ends) comes in
// pieces of the longest line: memory stays bounded, no byte is lost.
TEST(ListingBulkLineReader, LinesAreBounded) {
  zolt_test::TempSite site;
  const std::string huge(kBulkBuffer + 10, 'y');
  V want;
  for (std::size_t at = 0; at < huge.size(); at += dos::kMaxLineLength) {
    want.push_back(huge.substr(at, dos::kMaxLineLength));
  }
  want.push_back("z");
  EXPECT_EQ(Lines(site, huge + "\nz"), want);
  const std::string exact(dos::kMaxLineLength, 'e');
  EXPECT_EQ(Lines(site, exact + "\r\nz"), (V{exact, "z"}));  // no empty line in between
}

TEST(ListingBulkLineReader, OnlyRegularFiles) {
  zolt_test::TempSite site;
  ASSERT_EQ(mkfifo(site.Host("FIFO").c_str(), 0644), 0);
  for (const std::string& path : {site.Host("FIFO"), std::string("/dev/zero")}) {
    try {
      BulkLineReader in(path);
      ADD_FAILURE() << path << " was opened";
    } catch (const dos::Error& e) {
      EXPECT_EQ(e.number(), dos::kPathFileAccessError) << path;
    }
  }
}

TEST(ListingBulkRecords, RecordsAndBlocks) {
  zolt_test::TempSite site;
  std::string data;
  for (int i = 0; i < 5; ++i) data += std::string(10, static_cast<char>('a' + i));
  data += "tail";
  site.Put("R", data);
  BulkRecordReader records(site.Host("R"), 10);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(records.Next(), std::string(10, static_cast<char>('a' + i)));
  EXPECT_TRUE(records.Next().empty());  // the short tail is not a record

  BlockReader blocks(site.Host("R"), 10);
  EXPECT_EQ(blocks.Get(3), std::string(10, 'c'));
  EXPECT_EQ(blocks.Get(4), std::string(10, 'd'));
  EXPECT_EQ(blocks.Get(1), std::string(10, 'a'));
  EXPECT_EQ(blocks.Get(6), "tail      ");  // cut short by the end: blank-padded
  EXPECT_EQ(blocks.Get(9), std::string(10, ' '));
  EXPECT_EQ(blocks.Get(2), std::string(10, 'b'));
}

TEST(ListingBulkWriter, WritesAtAnOffset) {
  zolt_test::TempSite site;
  site.Put("W", "0123456789");
  {
    BulkWriter w(site.Host("W"), BulkWriter::Mode::kUpdate, 4);
    w.Write("ab");
    w.Write("c");
    w.Close();
  }
  EXPECT_EQ(site.Get("W"), "0123abc789");
  {
    BulkWriter w(site.Host("W"), BulkWriter::Mode::kTruncate);
    w.Write(std::string(kBulkBuffer + 5, 'q'));
    w.Close();
  }
  EXPECT_EQ(site.Get("W").size(), kBulkBuffer + 5);
}

// Buffered writes and hand-overs through the background writer, mixed
// and in many sizes, land in order at the right offsets.
TEST(ListingBulkWriter, BackgroundWritesKeepTheirOrder) {
  zolt_test::TempSite site;
  site.Put("W", "keep");
  std::string want = "keep";
  std::vector<std::string> chunks;  // alive until Close: WriteBehind keeps no copy
  {
    BulkWriter w(site.Host("W"), BulkWriter::Mode::kUpdate, 4);
    for (int i = 0; i < 40; ++i) {
      const std::string piece(static_cast<std::size_t>(i * 9000 + 1),
                              static_cast<char>('a' + i % 26));
      want += piece;
      if (i % 3 == 0) {
        chunks.push_back(piece);
        w.WriteBehind(chunks.back());
        w.Wait();  // the chunk may be reused from here on
      } else {
        w.Write(piece);
      }
    }
    w.Close();
  }
  EXPECT_TRUE(site.Get("W") == want);
}

// Space reserved ahead of the writes is given back: the file keeps its
// size, whether it grew or was written inside, and holds no spare blocks.
TEST(ListingBulkWriter, ReservedSpaceIsGivenBack) {
  zolt_test::TempSite site;
  const auto blocks_bytes = [&](const std::string& name) {
    struct stat st {};
    EXPECT_EQ(::stat(site.Host(name).c_str(), &st), 0);
    return static_cast<std::int64_t>(st.st_blocks) * 512;
  };
  {
    BulkWriter w(site.Host("G"), BulkWriter::Mode::kTruncate);
    w.Write(std::string(3 * kBulkBuffer + 7, 'g'));
    w.Close();
  }
  EXPECT_EQ(site.Get("G").size(), 3 * kBulkBuffer + 7);
  EXPECT_LT(blocks_bytes("G"), static_cast<std::int64_t>(4 * kBulkBuffer));

  std::string old(5 * kBulkBuffer, 'o');
  site.Put("U", old);
  {
    BulkWriter w(site.Host("U"), BulkWriter::Mode::kUpdate, 1000);
    w.Write(std::string(2 * kBulkBuffer, 'u'));
    w.Close();
  }
  old.replace(1000, 2 * kBulkBuffer, std::string(2 * kBulkBuffer, 'u'));
  EXPECT_TRUE(site.Get("U") == old);
  EXPECT_LT(blocks_bytes("U"), static_cast<std::int64_t>(6 * kBulkBuffer));
}

// A write that fails in the background is still an error of the writer.
// A full disk: writes past the size limit fail (devices such as /dev/full
// are no work files and are refused).
TEST(ListingBulkWriter, BackgroundWriteErrorsAreReported) {
  zolt_test::TempSite site;
  test_common::FileSizeLimit limit(kBulkBuffer);
  BulkWriter w(site.Host("W"), BulkWriter::Mode::kTruncate);
  const std::string big(3 * kBulkBuffer, 'x');
  EXPECT_THROW(
      {
        w.Write(big);
        w.Write(big);
        w.Close();
      },
      dos::Error);
}

TEST(ListingBulkWriter, SmallFileErrorsReachClose) {
  zolt_test::TempSite site;
  test_common::FileSizeLimit limit(2);
  BulkWriter w(site.Host("W"), BulkWriter::Mode::kTruncate);
  w.Write("small");
  EXPECT_THROW(w.Close(), dos::Error);
}

TEST(ListingBulkRecords, BlocksOfAnEmptyFileAreBlank) {
  zolt_test::TempSite site;
  site.Put("E", "");
  BlockReader blocks(site.Host("E"), 4);
  EXPECT_EQ(blocks.Get(1), "    ");
  EXPECT_EQ(blocks.Get(2), "    ");
}

}  // namespace
}  // namespace listing
