// The transfer log: reading its records, the uploader of a file and the
// downloaders since the file's listing date.
#include "bbs/transfer_log.h"

#include <gtest/gtest.h>

#include "common/drive_c.h"
#include "common/temp_dir.h"

namespace {

// Writes log text to DOWNLOAD.TXT on a temporary drive C:, parses it back and runs the upload and
// download lookups over the records. Read needs fs, which is built from dir's path, so dir has to
// stay declared before it.
struct Log {
  test_common::TempDir dir;
  dos::Fs fs = test_common::DriveC(dir.path());
  std::vector<bbs::TransferRecord> Read(const std::string& text) {
    dir.Write("DOWNLOAD.TXT", text);
    return bbs::ReadTransferLog(fs, "C:\\DOWNLOAD.TXT");
  }
};

TEST(TransferLog, ReadsRecordsAndSkipsLinesWithoutAKind) {
  Log log;
  auto recs = log.Read(
      "(U),JANE SMITH,03-15-1995,18:02,GAME12.ZIP,1,0,1640\r\n"
      "garbage line, with, commas\r\n"
      "(D),BOB JONES   ,03-20-95,20:44,GAME12.ZIP,2,0,1420\r\n"
      "(D),CUT OFF");  // a node was writing this one
  // Two of four lines survive: the garbage line starts with no kind, and the cut-off line has one
  // but lacks the fields after the name.
  ASSERT_EQ(recs.size(), 2u);
  EXPECT_EQ(recs[0].kind, "(U)");
  EXPECT_EQ(recs[0].user, "JANE SMITH");
  EXPECT_EQ(bbs::ShortDate(recs[0].date), "03-15-95");
  EXPECT_EQ(recs[1].file, "GAME12.ZIP");
  EXPECT_TRUE(bbs::ReadTransferLog(log.fs, "C:\\MISSING.TXT").empty());
  EXPECT_TRUE(bbs::ReadTransferLog(log.fs, "").empty());
}

TEST(TransferLog, UploaderIsTheLastUploadOrTheOneOfTheListingDate) {
  Log log;
  auto recs = log.Read(
      "(U),FIRST,01-02-95,1,GAME.ZIP,1,0,1\r\n"
      "(U),SECOND,03-15-95,1,GAME.ZIP,1,0,1\r\n"
      "(U),THIRD,06-01-95,1,GAME.ZIP,1,0,1\r\n"
      "(U),OTHER,06-01-95,1,game.zip,1,0,1\r\n");
  // No upload has this date, so the last match wins. OTHER comes later, but its lower-case file
  // name does not match.
  EXPECT_EQ(bbs::FindUpload(recs, "GAME.ZIP", "09-09-95", false).user, "THIRD");
  auto hit = bbs::FindUpload(recs, "GAME.ZIP", "03-15-95", false);
  EXPECT_EQ(hit.user, "SECOND");
  EXPECT_EQ(hit.date, "03-15-95");
  // With the last argument true the earliest upload is returned when no date matches.
  EXPECT_EQ(bbs::FindUpload(recs, "GAME.ZIP", "09-09-95", true).user, "FIRST");
  EXPECT_EQ(bbs::FindUpload(recs, "NONE.ZIP", "09-09-95", false).user, "");
}

TEST(TransferLog, DownloadsBeforeTheListingDateAreNotCreditedBack) {
  Log log;
  auto recs = log.Read(
      "(D),EARLY BIRD,03-14-95,1,GAME.ZIP,1,0,1\r\n"
      "(D),SAME DAY,03-15-1995,1,GAME.ZIP,1,0,1\r\n"
      "(U),UPLOADER,03-15-95,1,GAME.ZIP,1,0,1\r\n"
      "(D),LATER,04-01-95,1,GAME.ZIP,1,0,1\r\n"
      "(D),ELSEWHERE,04-01-95,1,OTHER.ZIP,1,0,1\r\n");
  // The listing date itself counts, and 03-15-1995 equals 03-15-95. Names come back in log order.
  EXPECT_EQ(bbs::DownloadersSince(recs, "GAME.ZIP", "03-15-95"),
            (std::vector<std::string>{"SAME DAY", "LATER"}));
}

}  // namespace
