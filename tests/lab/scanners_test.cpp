/*
 * Checks three parts of the lab code: turning a virus scanner's output into findings, the text
 * lines of the failure banner, and the log file with its rotation. The scanner and banner cases
 * work on literals in memory. The log case uses a temporary directory as drive C and a virtual
 * clock, so whole files can be compared byte for byte. Its blocks run in order on that one
 * directory, each starting from files left or written before it.
 */
#include "lab/scanners.h"

#include <gtest/gtest.h>

#include "common/drive_c.h"
#include "common/temp_dir.h"
#include "dos/clock.h"
#include "dos/paths.h"
#include "lab/failure_banner.h"
#include "lab/lab_log.h"

namespace lab {
namespace {

TEST(ScannerLog, FindsVersionAndNames) {
  ScannerLogResult r = ParseScannerLog(
      {"ClamAV SCAN 1.0.7 with DEMOSIGS.NDB", "C:\\T\\EICAR.COM Found the Jerusalem virus"}, 1, 1,
      false);
  // The article in "Found the Jerusalem virus" ends up in neither field: the prefix stops at
  // "Found " and the name starts after "the ".
  EXPECT_EQ(r.Version, "1.0.7");
  ASSERT_EQ(r.Findings.size(), 1u);
  EXPECT_EQ(r.Findings[0].Prefix, "Found ");
  EXPECT_EQ(r.Findings[0].Name, "Jerusalem virus");
}

TEST(ScannerLog, DoubtPhrasesAndNonFindings) {
  ScannerLogResult r =
      ParseScannerLog({"X.EXE might be a Stoned variant", "Y.EXE damaged file"}, 1, 1, false);
  ASSERT_EQ(r.Findings.size(), 1u);
  EXPECT_EQ(r.Findings[0].Prefix, "Might be ");
  EXPECT_EQ(r.Findings[0].Name, "Stoned variant");
  // TbScan's "might be a" is no finding; "infected by" is.
  r = ParseScannerLog({"A.COM might be a thing", "B.COM infected by Cascade"}, 3, 1, false);
  ASSERT_EQ(r.Findings.size(), 1u);
  EXPECT_EQ(r.Findings[0].Name, "Cascade");
  // "might be infected by" is never a plain finding.
  r = ParseScannerLog({"Z.EXE found the might be infected by Q"}, 1, 1, false);
  // The line also contains "found the", yet it gives one finding, with the doubt prefix and the
  // name taken after the longer phrase.
  ASSERT_EQ(r.Findings.size(), 1u);
  EXPECT_EQ(r.Findings[0].Prefix, "Might be ");
  EXPECT_EQ(r.Findings[0].Name, "Q");
  // A clean run's version line is not searched for names.
  r = ParseScannerLog({"SCAN found the version line"}, 1, 0, false);
  EXPECT_TRUE(r.Findings.empty());
  // Mode VIRUS keeps the doubt phrase for 4, 8 and 9.
  r = ParseScannerLog({"dropper of Evil"}, 1, 1, true);
  ASSERT_EQ(r.Findings.size(), 1u);
  EXPECT_EQ(r.Findings[0].Name, "dropper of Evil");
}

TEST(ScannerLog, ExtrasAndTable) {
  EXPECT_EQ(ScannerExtras(2, true, false, false), " /NODDA");
  EXPECT_EQ(ScannerExtras(3, false, true, false), " HR");
  EXPECT_EQ(ScannerExtras(5, false, false, true), " /ALL");
  // Scanner 1 has no switch for any of the three flags, so setting them all still adds nothing.
  EXPECT_EQ(ScannerExtras(1, true, true, true), "");
  EXPECT_EQ(ScannerTableRow(8).DisplayName, "AVP");
  EXPECT_EQ(ScannerTableRow(11).Program, "");
}

TEST(FailureBanner, ReasonsGoOnLinesThreeAndFour) {
  FailureBanner b;
  EXPECT_FALSE(b.HasReasons());
  b.Add(BannerMarker(), "OLDER THAN 30 DAYS");
  b.Add(VirusMarker(), "EICAR");
  b.Add(BannerMarker(), "ignored past line 5");
  b.Add(BannerMarker(), "ignored");
  EXPECT_TRUE(b.HasReasons());
  // 20 is the marker byte, a blank and the 18 characters of the reason. Only the end of the line
  // is compared, and the two later Add calls must not have overwritten it.
  EXPECT_EQ(b.Lines[3].substr(b.Lines[3].size() - 20), "\xfe OLDER THAN 30 DAYS");
  EXPECT_EQ(b.Lines[4].substr(b.Lines[4].size() - 7), "\xe0 EICAR");
}

TEST(LabLog, RunLinesLinesAndRotation) {
  test_common::TempDir dir;
  dos::Fs fs = test_common::DriveC(dir.path());
  dos::VirtualClock clock;
  clock.SetLocal({1996, 3, 20, 14, 35, 10, 0});
  {
    LabLog log(fs, clock, "");
    log.Line("not active");
    EXPECT_FALSE(dir.Has("KRAXLOG.0"));
    log.SetActive(true);
    log.RunLine("C:\\UP\\GAME.ZIP");
    log.Line("File Type: ZIP");
  }
  // The exact match also shows that the line written while inactive was dropped, not held back
  // until SetActive.
  EXPECT_EQ(dir.Read("KRAXLOG.0"),
            "03-20-96 - VEVOREV v0.71 Processing C:\\UP\\GAME.ZIP (Local)\r\n"
            "            14:35:10 - File Type: ZIP\r\n");
  {
    LabLog log(fs, clock, "");
    log.SetActive(true);
    log.RunLine("B");
  }
  // A second log object appends to the file, and its run line is set off by an empty line that the
  // first run in a new file does not get.
  EXPECT_NE(dir.Read("KRAXLOG.0").find("ZIP\r\n\r\n03-20-96"), std::string::npos);

  // Exactly 150000 bytes stay; one more starts a new log.
  dir.Write("KRAXLOG.0", std::string(150000, 'x'));
  {
    LabLog log(fs, clock, "");
    log.SetActive(true);
    log.Line("a");
  }
  EXPECT_FALSE(dir.Has("OLDLOG.0"));
  dir.Write("KRAXLOG.0", std::string(150001, 'x'));
  dir.Write("OLDLOG.0", "older");
  {
    LabLog log(fs, clock, "");
    log.SetActive(true);
    log.Line("b");
  }
  // The former log replaces the "older" file outright; nothing is appended to it.
  EXPECT_EQ(dir.Read("OLDLOG.0").size(), 150001u);
  EXPECT_EQ(dir.Read("KRAXLOG.0"), "            14:35:10 - b\r\n");
}

}  // namespace
}  // namespace lab
