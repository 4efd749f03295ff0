// The download counter: count lines written into the listings (.BAK, .IDX),
// every other line kept as it was, TIMESDL.DAT, only new downloads counted
// on the next run, and the transfer-log dialects of the BbsTypes.
#include <gtest/gtest.h>

#include <string>

#include "dos/binary.h"
#include "dos/error.h"
#include "report_site.h"
#include "reports/counters.h"
#include "reports/report_frame.h"
#include "startup/main_sequence.h"

namespace reports_test {
namespace {

const std::string kLog = "C:\\BBS\\DOWNLOAD.TXT";

std::string Dl(const std::string& file, const std::string& date = "12-20-26",
               const std::string& time = "10:00") {
  return "(D),JOE USER," + date + "," + time + "," + file + ",1,0,1500\r\n";
}

zolt::fixtures::SiteSpec CounterSite(int type = 1) {
  zolt::fixtures::SiteSpec spec;
  spec.bbs_type = type;
  spec.confs[0].areas.resize(2);
  spec.confs[0].areas[0].listing = Crlf(
      {"Header line", Line("GAME.ZIP", 2048, "12-01-26", "A game"), Cont("Times Downloaded: 3"),
       Line("TETRIX.ZIP", 1024, "11-01-26", "Puzzle"), Cont("Uploaded by: Jane"),
       Line("QUIET.ZIP", 10, "11-01-26", "Nobody takes it"), Cont("More text")});
  spec.confs[0].areas[1].listing = Crlf({Line("OTHER.ZIP", 10, "11-01-26", "Elsewhere")});
  return spec;
}

class Counter : public ::testing::Test {
 protected:
  ReportSite s{CounterSite()};
  std::string dir1 = s.site.ListingPath(0, 1);
  std::string original = s.Read(dir1);

  void SetUp() override {
    s.Write(kLog, "(U),JANE,11-01-26,09:00,TETRIX.ZIP,1,0,1500\r\n" + Dl("GAME.ZIP") +
                      "garbage \x01\x02 line\r\n" + Dl("game.zip", "12-20-2026") +
                      Dl("TETRIX.ZIP") + "(D),CUT,12-2");
    s.WriteIdx(dir1);
    s.WriteIdx(s.site.ListingPath(0, 2));
  }
  // A TIMESDL run; its summary line.
  std::string Count() {
    s.Unattended();
    s.progress.clear();
    s.Batch("T", "TIMESDL");
    return s.progress.empty() ? "" : s.progress.back();
  }
};

TEST_F(Counter, FirstRunWritesCountLinesWithBakAndIdx) {
  EXPECT_EQ(Count(), "zolt: 3 new downloads, 3 counted in 1 listings");
  EXPECT_EQ(s.Read(dir1),
            Crlf({"Header line", Line("GAME.ZIP", 2048, "12-01-26", "A game"),
                  Cont("Times Downloaded: 5 "), Line("TETRIX.ZIP", 1024, "11-01-26", "Puzzle"),
                  Cont("Uploaded by: Jane"), Cont("Times Downloaded: 1 "),
                  Line("QUIET.ZIP", 10, "11-01-26", "Nobody takes it"), Cont("More text")}));
  EXPECT_EQ(s.Read(listing::BackupFileName(dir1)), original);
  // The .IDX follows the new listing: entry 1 starts after the header line.
  const std::string idx = s.Read(listing::IndexFileName(dir1));
  ASSERT_EQ(idx.size(), 4 * listing::kIdxRecordLength);
  EXPECT_EQ(idx.substr(16, 11), "GAME    ZIP");
  EXPECT_EQ(static_cast<unsigned char>(idx[16 + 13]), 13);
  // The area without downloads is left alone.
  EXPECT_FALSE(s.Has(listing::BackupFileName(s.site.ListingPath(0, 2))));
  const std::string size = std::to_string(s.Read(kLog).size());
  EXPECT_EQ(s.Read("C:\\TIMESDL.DAT"), Crlf({" " + size, "12-21-2026", "12:00"}));
}

// One download of GAME.ZIP: its entry gets the count line, every line the
// counter has no business with stays byte for byte.
TEST(CounterLines, OnlyTheCountedEntryChanges) {
  const std::string game = Line("GAME.ZIP", 2048, "12-01-26", "A game");
  const std::string quiet =
      Line("QUIET.ZIP", 10, "11-01-26", "@X0EGalaxy Trader v1.3@X07 - space trading game");
  const std::string banner(60, '-');
  std::vector<std::string> header(50, "Header");
  const struct Case {
    const char* name;
    std::vector<std::string> before, after;
    std::size_t idx_entries;   // entry records of the new .IDX
    bool blank_after = false;  // Vevorev.cfg line 22
  } cases[] = {
      {"colour-coded first line wider than the field",
       {quiet, Cont("more"), game},
       {quiet, Cont("more"), game, Cont("Times Downloaded: 1 ")},
       2},
      {"lines without a marker or wider than the field",
       {"Header", quiet,
        "                                 wide text that runs on past column 80 of the line", game,
        "      not a marked line but a long one, over thirty-one"},
       {"Header", quiet,
        "                                 wide text that runs on past column 80 of the line", game,
        "      not a marked line but a long one, over thirty-one", Cont("Times Downloaded: 1 ")},
       2},
      {"a gap before the next entry stays below the count",
       {game, Cont("A game"), "", quiet},
       {game, Cont("A game"), Cont("Times Downloaded: 1 "), "", quiet},
       2},
      {"bars after an uploader line go, repeated bars fold",
       {game, Cont(""), Cont(""), Cont("Uploaded by: Jane"), Cont(""), quiet},
       {game, Cont(""), Cont("Uploaded by: Jane"), Cont("Times Downloaded: 1 "), quiet},
       2},
      {"an old count line by the default label",
       {game, "                               | TIMES DOWNLOADED: 4", quiet},
       {game, Cont("Times Downloaded: 5 "), quiet},
       2},
      {"a blank description line after the count (BlankAfterMultiLine)",
       {game, Cont("A game"), quiet, Cont("more")},
       {game, Cont("A game"), Cont("Times Downloaded: 1 "), Cont(""), quiet, Cont("more")},
       2,
       true},
      {"a banner of dashes is no entry of the .IDX",
       {banner, game, banner},
       {banner, game, Cont("Times Downloaded: 1 "), banner},
       1},
      {"short lines after the fiftieth line", {}, {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> before = c.before, after = c.after;
    if (before.empty()) {
      before = header;
      before.insert(before.end(), {game, "--", quiet, "", "--"});
      after = header;
      after.insert(after.end(), {game, "--", Cont("Times Downloaded: 1 "), quiet, "", "--"});
    }
    zolt::fixtures::SiteSpec spec;
    spec.confs[0].areas[0].listing = Crlf(before);
    spec.edit_lab = [&c](zolt::demo::LabLines& lab) { lab[22] = c.blank_after ? "Y" : "N"; };
    ReportSite s(spec);
    const std::string dir1 = s.site.ListingPath(0, 1);
    s.Write(kLog, Dl("GAME.ZIP"));
    s.Unattended();
    s.Batch("T", "TIMESDL");
    EXPECT_EQ(s.Read(dir1), Crlf(after));
    EXPECT_EQ(s.Read(listing::BackupFileName(dir1)), Crlf(before));
    const std::string idx = s.Read(listing::IndexFileName(dir1));
    EXPECT_EQ(idx.size(), (c.idx_entries + 1) * listing::kIdxRecordLength);
    EXPECT_EQ(dos::GetU32(idx, 0), Crlf(after).size());
  }
}

TEST_F(Counter, SecondRunWithoutNewDownloadsChangesNothing) {
  Count();
  const std::string after = s.Read(dir1);
  const auto when = std::filesystem::last_write_time(s.site.Host(dir1));
  EXPECT_EQ(Count(), "zolt: no new downloads to add");
  EXPECT_EQ(s.console.TextAt(4, 1, 25), " NO NEW DOWNLOADS TO ADD!");
  EXPECT_EQ(s.Read(dir1), after);
  EXPECT_EQ(std::filesystem::last_write_time(s.site.Host(dir1)), when);
}

TEST_F(Counter, NextRunCountsOnlyTheNewDownloads) {
  Count();
  s.clock.SetLocal({2026, 12, 22, 8, 30, 0, 0});
  s.Append(kLog, "\r\n" + Dl("TETRIX.ZIP", "12-22-26", "08:00"));
  EXPECT_EQ(Count(), "zolt: 1 new downloads, 1 counted in 1 listings");
  const std::string now = s.Read(dir1);
  EXPECT_NE(now.find(Cont("Times Downloaded: 2 ")), std::string::npos) << now;
  EXPECT_NE(now.find(Cont("Times Downloaded: 5 ")), std::string::npos) << now;
  EXPECT_EQ(now.find("Times Downloaded: 1"), std::string::npos) << now;
}

// A log shorter than at the last run is read from its start, but what was
// logged before the last run is not counted again.
TEST_F(Counter, ShrunkenLogIsCountedFromItsStart) {
  s.Append(kLog, "\r\n" + Dl("QUIET.ZIP", "12-19-26", "23:59"));
  s.Write("C:\\TIMESDL.DAT", Crlf({" 999999", "12-20-2026", "10:00"}));
  EXPECT_EQ(Count(), "zolt: 3 new downloads, 3 counted in 1 listings");
  EXPECT_EQ(s.Read(dir1).find("Nobody takes it\r\n" + Cont("More text") + "\r\n" + Cont("Times")),
            std::string::npos);
  EXPECT_EQ(s.console.TextAt(4, 1, 30 + static_cast<int>(kLog.size())),
            " " + kLog + " has been deleted or altered!");
}

TEST_F(Counter, MissingLogEndsTheRun) {
  std::filesystem::remove(s.site.Host(kLog));
  EXPECT_EQ(Count(), "zolt: transfer log " + kLog + " not found");
  EXPECT_EQ(s.console.TextAt(5, 1, 34), "TRANSFER LOG NOT FOUND!... EXITING");
  EXPECT_EQ(s.Read(dir1), original);
}

// A .BAK that cannot be made ends a command-line run as every failed backup
// does: no error number, "ERROR BACKING UP " + the listing as the detail.
TEST_F(Counter, AFailedBackupEndsTheRunWithItsDetail) {
  std::filesystem::create_directory(s.site.Host(listing::BackupFileName(dir1)));
  s.Unattended();
  EXPECT_THROW(s.Batch("T", "TIMESDL"), startup::RecordedError);
  EXPECT_EQ(s.app.start.ErrorCode, 0);
  EXPECT_EQ(s.app.start.ErrorDetail, "ERROR BACKING UP " + dir1);
  EXPECT_EQ(s.Read(dir1), original);
  EXPECT_FALSE(s.Has("C:\\TIMESDL.DAT"));
}

// T on the conference screen: an error ends the function, not the program.
TEST_F(Counter, AnErrorOfTheKeyEndsOnlyTheFunction) {
  std::filesystem::remove(s.site.Host("C:\\Confs.dat"));
  EXPECT_NO_THROW(s.Run("T"));
  EXPECT_NE(s.console.RowText(24).find("ERROR: "), std::string::npos) << s.console.RowText(24);
  EXPECT_EQ(s.Read(dir1), original);
  EXPECT_FALSE(s.Has("C:\\TIMESDL.DAT"));
}

// Types 2 and 3 name the file by its path in the first 50 columns; type 4
// anywhere, with "down" from column 24.
TEST(CounterDialects, PathsInTheLogLines) {
  for (int type : {2, 3, 4}) {
    SCOPED_TRACE(type);
    ReportSite s(CounterSite(type));
    const std::string dir = s.site.DownloadDir(0, 1);
    std::string path = dir + "GAME.ZIP";
    std::string log;
    if (type == 4) {
      log = "12/20/26 10:00 JOE      down " + path + " ok\r\n" + "12/20/26 10:05 JOE      up   " +
            path + "\r\n";
    } else {
      std::string l = path;
      l.resize(50, ' ');
      log = l + "Downloaded by JOE\r\n" + l + "Uploaded by JOE\r\n";
    }
    s.Write(kLog, log);
    s.Unattended();
    s.Batch("T", "TIMESDL");
    const std::string now = s.Read(s.site.ListingPath(0, 1));
    EXPECT_NE(now.find("| Times Downloaded: 4 "), std::string::npos) << now;
    EXPECT_EQ(now.find("Times Downloaded: 3"), std::string::npos) << now;
  }
}

}  // namespace
}  // namespace reports_test

namespace reports_test {
namespace {

// A full disk at any write of the run: the listing is the old one or the
// new one, never a part; the run fails (exit 1 from cron), TIMESDL.DAT
// stays as it was, and the next run counts the same downloads once.
class CounterDiskFull : public ::testing::TestWithParam<int> {};

TEST_P(CounterDiskFull, ListingWholeAndCountedOnce) {
  ReportSite s{CounterSite()};
  const std::string dir1 = s.site.ListingPath(0, 1);
  const std::string original = s.Read(dir1);
  s.Write(kLog, Dl("GAME.ZIP") + Dl("GAME.ZIP"));
  s.WriteIdx(dir1);
  const std::string counted = Crlf(
      {"Header line", Line("GAME.ZIP", 2048, "12-01-26", "A game"), Cont("Times Downloaded: 5 "),
       Line("TETRIX.ZIP", 1024, "11-01-26", "Puzzle"), Cont("Uploaded by: Jane"),
       Line("QUIET.ZIP", 10, "11-01-26", "Nobody takes it"), Cont("More text")});
  s.Unattended();
  int writes = 0;
  bool failed = false;
  s.fs.SetWriteFault([&](std::int64_t) {
    if (++writes == GetParam()) throw dos::Error(dos::kDiskFull, "disk full");
  });
  try {
    s.Batch("T", "TIMESDL");
  } catch (const dos::Error& e) {
    failed = true;
    EXPECT_EQ(e.number(), dos::kDiskFull);
  }
  s.fs.SetWriteFault(nullptr);
  const std::string now = s.Read(dir1);
  EXPECT_TRUE(now == original || now == counted) << now;
  if (failed) {
    EXPECT_FALSE(s.Has("C:\\TIMESDL.DAT"));
    s.Batch("T", "TIMESDL");
  }
  EXPECT_EQ(s.Read(dir1), counted);
}

INSTANTIATE_TEST_SUITE_P(EveryWrite, CounterDiskFull, ::testing::Range(1, 15));

}  // namespace
}  // namespace reports_test
