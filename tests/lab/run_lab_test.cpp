// Uploads through the whole pipeline on a headless site, with the site's
// real scripts (ClamAV for the virus scan): each case checks the verdict
// on the page, KRAXLOG.0, UPDESC.KRX, RESULTS.KRX, ZOLTFAIL.TXT and what
// became of the file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "archive/archive.h"
#include "archive/archive_fixture.h"
#include "lab/lab_site.h"
#include "lab/lab_test_tools.h"

namespace {

using lab_test::LabSite;

// The page and the log hold single code page bytes, so the UTF-8 literal is converted before it is
// searched for; the check mark becomes one byte instead of three.
const std::string kPassed = "√ FILE PASSED"_cp.str();

bool Contains(const std::string& hay, const std::string& needle) {
  return hay.find(needle) != std::string::npos;
}

class RunLabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scan needs the real clamscan; without it the test is skipped and its body does not run.
    if (!lab_test::OnPath("clamscan")) GTEST_SKIP() << "clamscan not installed";
  }
  LabSite site;
};

TEST_F(RunLabTest, CleanTextUploadPassesWithItsDescriptionAndUploaderLine) {
  site.dir.Write("UP/NOTES.TXT", "one\r\ntwo\r\nthree\r\n");
  // PREVDESC.KRX is input that the lab uses up: its text moves to UPDESC.KRX and the file must be
  // gone afterwards.
  site.dir.Write("PREVDESC.KRX", "Notes left by a caller\r\n");
  auto o = site.Run("NOTES.TXT", "P", "john doe");
  EXPECT_TRUE(Contains(o.page, kPassed)) << o.page;
  EXPECT_FALSE(site.Has("ZOLTFAIL.TXT"));
  EXPECT_FALSE(site.Has("PREVDESC.KRX"));
  EXPECT_EQ(site.Read("UPDESC.KRX"), "Notes left by a caller\r\n");
  EXPECT_EQ(site.Read("RESULTS.KRX"), "Uploaded by: John Doe\r\n");
  const std::string log = site.Read("KRAXLOG.0");
  EXPECT_TRUE(Contains(log, "03-20-96 - VEVOREV v0.71 Processing C:\\UP\\NOTES.TXT (Local)"));
  EXPECT_TRUE(Contains(log, " - File Type: Text file (3 lines)"));
  EXPECT_TRUE(Contains(log, " - McAfee Scan Results: PASSED"));
  EXPECT_TRUE(Contains(log, " - " + kPassed));
  EXPECT_TRUE(site.Has("UP/NOTES.TXT"));
  // Work files of the run must not outlive it, whatever the verdict was.
  EXPECT_FALSE(site.Has("ZLTTMP0"));
  EXPECT_FALSE(site.Has("SCANFAIL.0"));
}

TEST_F(RunLabTest, EicarFailsWithItsVirusNameInBannerLogAndDescription) {
  site.dir.Write("UP/EICAR.COM", zolt::demo::EicarBytes());
  site.dir.Write("PREVDESC.KRX", "Antivirus test upload\r\n");
  auto o = site.Run("EICAR.COM");
  EXPECT_TRUE(Contains(o.page, "FILE FAILED")) << o.page;
  EXPECT_FALSE(Contains(o.page, "TESTS!"));
  const std::string banner = site.Read("ZOLTFAIL.TXT");
  // The bytes 0xFE and 0xE0 are the block and the alpha in code page 437, which mark the failed
  // test and its detail line.
  EXPECT_TRUE(Contains(banner, "\xfe SCAN: VIRUS FOUND!")) << banner;
  EXPECT_TRUE(Contains(banner, "\xe0 Found ZOLT.Sample.EICAR-Test virus")) << banner;
  const std::string log = site.Read("KRAXLOG.0");
  EXPECT_TRUE(Contains(log, "McAfee Scan Results: VIRUS FOUND!"));
  EXPECT_TRUE(Contains(log, "\xe0 Found ZOLT.Sample.EICAR-Test virus"));
  EXPECT_TRUE(Contains(log, " - FILE FAILED\r\n"));
  // The description keeps the old text and gets the failure note.
  const std::string desc = site.Read("UPDESC.KRX");
  // rfind with position 0 can match only at the very start, so this asks whether the description
  // begins with the old text; the note has to follow it.
  EXPECT_EQ(desc.rfind("Antivirus test upload\r\n", 0), 0u);
  EXPECT_TRUE(Contains(desc, "FAILED VEVOREV v0.71"));
  EXPECT_TRUE(site.Has("UP/EICAR.COM"));  // no failure action configured
}

TEST_F(RunLabTest, FailureActionMovesAfterTheVerdictIsLogged) {
  site.cfg[7] = "C:\\BAD\\";
  site.dir.Mkdir("BAD");
  site.dir.Write("UP/EICAR.COM", zolt::demo::EicarBytes());
  site.Run("EICAR.COM");
  EXPECT_FALSE(site.Has("UP/EICAR.COM"));
  EXPECT_EQ(site.Read("BAD/EICAR.COM"), zolt::demo::EicarBytes());
  const std::string log = site.Read("KRAXLOG.0");
  // This has to be an ASSERT: if "Moving" were absent, find would return npos, the largest value,
  // and the order check below would pass for nothing.
  ASSERT_TRUE(Contains(log, "Moving C:\\UP\\EICAR.COM to C:\\BAD"));
  EXPECT_LT(log.find(" - FILE FAILED"), log.find("Moving"));
}

TEST_F(RunLabTest, FailureActionDeleteAndItsConfirmation) {
  site.cfg[7] = "DELETE";
  // "Y" makes the lab ask before it deletes. The keys are queued before Run, which reads them when
  // the question comes up.
  site.cfg[45] = "Y";
  site.dir.Write("UP/EICAR.COM", zolt::demo::EicarBytes());
  site.console.Keys({"x", "N"});  // other keys are ignored; N refuses
  site.Run("EICAR.COM");
  EXPECT_TRUE(site.Has("UP/EICAR.COM"));
  // The refusal left the file in place, so the second run can use the same upload and differs only
  // in the answer.
  site.console.Keys({"Y"});
  site.Run("EICAR.COM");
  EXPECT_FALSE(site.Has("UP/EICAR.COM"));
  EXPECT_TRUE(Contains(site.Read("KRAXLOG.0"), "DELETE C:\\UP\\EICAR.COM"));
}

TEST_F(RunLabTest, PrivilegedUploaderPasses) {
  site.cfg[46] = "PRIV.LST";
  // The entry is the second line and in capitals while the uploader is "Sysop", so the whole list
  // must be searched and case ignored. The same bytes fail for an ordinary uploader.
  site.dir.Write("PRIV.LST", "SOMEONE\r\nSYSOP\r\n");
  site.dir.Write("UP/EICAR.COM", zolt::demo::EicarBytes());
  auto o = site.Run("EICAR.COM", "P", "Sysop");
  EXPECT_TRUE(Contains(o.page, kPassed)) << o.page;
  EXPECT_TRUE(Contains(o.page, "Uploader in Privileged User list"));
  EXPECT_FALSE(site.Has("ZOLTFAIL.TXT"));
}

// One upload that the lab turns away before any test; reason is the text expected in the banner
// and the log.
struct EarlyCase {
  std::string name;
  std::string bytes;
  std::string reason;  // "" = no banner
};

class EarlyEnds : public ::testing::TestWithParam<EarlyCase> {};

TEST_P(EarlyEnds, NoVerdictAndNoFailureAction) {
  if (!lab_test::OnPath("clamscan")) GTEST_SKIP();
  LabSite site;
  // A failure action is configured on purpose: were the early end treated as a failure, the upload
  // would be deleted and the check that it still exists would notice.
  site.cfg[7] = "DELETE";
  // The extensions are run together, each with its dot, and the banner names the one that matched.
  site.cfg[30] = ".PIF.SCR";
  site.cfg[32] = "BLACK.LST";
  site.dir.Write("BLACK.LST", "WAREZ*.*\r\n");
  site.dir.Write("UP/" + GetParam().name, GetParam().bytes);
  auto o = site.Run(GetParam().name);
  EXPECT_FALSE(Contains(o.page, "FILE FAILED")) << o.page;
  EXPECT_FALSE(Contains(o.page, kPassed));
  EXPECT_TRUE(site.Has("UP/" + GetParam().name));
  const std::string log = site.Read("KRAXLOG.0");
  EXPECT_FALSE(Contains(log, "File Type:"));  // never type-tested
  // An upload of zero bytes counts as no file at all, so there is neither a reason nor a banner,
  // only the message on the page.
  if (GetParam().reason.empty()) {
    EXPECT_FALSE(site.Has("ZOLTFAIL.TXT"));
    EXPECT_TRUE(Contains(o.page, "No Files Found!... (Exiting)"));
  } else {
    EXPECT_TRUE(Contains(site.Read("ZOLTFAIL.TXT"), "\xfe " + GetParam().reason));
    EXPECT_TRUE(Contains(log, GetParam().reason));
  }
}

// The contents are not a real archive or program. The first two are stopped by name and extension
// alone, so their bytes do not matter.
INSTANTIATE_TEST_SUITE_P(Files, EarlyEnds,
                         ::testing::Values(EarlyCase{"WAREZ1.ZIP", "PK",
                                                     "FILE HAS BEEN BLACKLISTED!!!"},
                                           EarlyCase{"X.PIF", "data", "REJECTED FORMAT!!! [.PIF]"},
                                           EarlyCase{"EMPTY.TXT", "", ""}));

// The site's tester on the shared archives, through the program's own
// archivers (zdos beside the program): the DOS-era methods that the
// Debian tools cannot decode or decode wrongly test good, damage put in on
// purpose fails, and a method nothing here decodes is "NOT TESTED".
struct IntegrityCase {
  std::string sample;
  std::string name;    // the upload's DOS name
  std::string result;  // after "Archive Integrity: "
};

class SampleIntegrity : public ::testing::TestWithParam<IntegrityCase> {};

TEST_P(SampleIntegrity, SiteTesterGivesTheArchiveItsResult) {
  LabSite site;
  // Points the shell at the directory of the built programs, so that scripts can find the
  // project's own archivers there.
  site.shell.SetHelperDir(ZOLT_BIN_DIR);
  // One character per lab step, nine in all, with a check mark for a step that runs and a dash for
  // one that does not. Here only the first, the archive test, is on. The mark must be converted to
  // a single byte, or the dashes after it would stand in the wrong places.
  site.options = "√"_cp.str() + std::string(8, '-');
  // The sample is copied under a DOS name, so the shared file is never the one the lab works on.
  std::filesystem::copy_file(archive_test::SharedArchive(GetParam().sample),
                             site.dir / ("UP/" + GetParam().name));
  site.Run(GetParam().name, "O");
  EXPECT_TRUE(Contains(site.Read("KRAXLOG.0"), "Archive Integrity: " + GetParam().result))
      << site.Read("KRAXLOG.0");
  // Only real damage brings a banner. "NOT TESTED" is not a failure, so that case must leave no
  // ZOLTFAIL.TXT.
  EXPECT_EQ(site.Has("ZOLTFAIL.TXT"), GetParam().result == "CRC ERRORS FOUND!");
}

INSTANTIATE_TEST_SUITE_P(
    Samples, SampleIntegrity,
    ::testing::Values(IntegrityCase{"zip-reduce1.zip", "REDUCE.ZIP", "PASSED"},
                      IntegrityCase{"zip-shrink.zip", "SHRINK.ZIP", "PASSED"},
                      IntegrityCase{"arc-squashed-crunched-packed.arc", "SQUASH.ARC", "PASSED"},
                      IntegrityCase{"rar5-solid.rar", "SOLID.RAR", "PASSED"},
                      IntegrityCase{"lzh-level0-lh1-lharc113.lzh", "LH1.LZH", "PASSED"},
                      IntegrityCase{"arc-bad-crc.arc", "BAD.ARC", "CRC ERRORS FOUND!"},
                      IntegrityCase{"arj-bad-crc.arj", "BAD.ARJ", "CRC ERRORS FOUND!"},
                      IntegrityCase{"pak-distilled.pak", "DISTIL.PAK", "NOT TESTED"}),
    [](const auto& info) {
      // GoogleTest allows only letters, digits and underscores in these names, so REDUCE.ZIP
      // becomes REDUCE_ZIP. The extension has to stay in the name, because BAD.ARC and BAD.ARJ
      // would otherwise collide.
      std::string n = info.param.name;
      for (char& c : n) {
        if (c == '.') c = '_';
      }
      return n;
    });

// Step 7 translates the macro file into NAME.CMT; a macro file that is
// itself a .CMT, in any case, is refused and stays as it is.
struct MacroFileCase {
  std::string line11;
  std::string written;  // the file that gets the translation; "" = refused
};

class MacroFileStep : public ::testing::TestWithParam<MacroFileCase> {};

TEST_P(MacroFileStep, TranslatesIntoTheCmtFileOrRefuses) {
  LabSite site;
  site.cfg[6] = "N";
  site.cfg[11] = GetParam().line11;
  // Six dashes put the check mark in the seventh place, so step 7 is the only one that runs.
  site.options = std::string(6, '-') + "√"_cp.str() + "--";
  // |FN is replaced by the upload's name, which turns the line into "File: GAME.ZIP".
  site.dir.Write(GetParam().line11, "File: |FN\r\n");
  std::filesystem::copy_file(archive_test::SharedArchive("zip-comment.zip"),
                             site.dir / "UP/GAME.ZIP");
  auto o = site.Run("GAME.ZIP", "O");
  const bool refused = GetParam().written.empty();
  EXPECT_EQ(Contains(o.page, "Cannot use .CMT as a translate file extension"), refused) << o.page;
  // For a refused .CMT the source and the target would be the same file, so this check shows that
  // the translation did not overwrite it.
  EXPECT_EQ(site.Read(GetParam().line11), "File: |FN\r\n");  // the source stays
  if (!refused) {
    EXPECT_EQ(site.Read(GetParam().written), "File: GAME.ZIP\r\n");
  }
}

// The target takes the name without its extension, in capitals, and adds .CMT: "ads.mac" gives
// ADS.CMT, and ADVERT, which has no extension, gives ADVERT.CMT.
INSTANTIATE_TEST_SUITE_P(Names, MacroFileStep,
                         ::testing::Values(MacroFileCase{"ADS.CMT", ""},
                                           MacroFileCase{"ads.cmt", ""},
                                           MacroFileCase{"ads.mac", "ADS.CMT"},
                                           MacroFileCase{"ADVERT", "ADVERT.CMT"}));

// Line 12 "N": the archive's FILE_ID.DIZ is not taken, and the file's own
// description stays, with a failure note after it.
class DizNotTaken : public ::testing::TestWithParam<bool> {};

TEST_P(DizNotTaken, PreviousDescriptionStays) {
  // The parameter decides between the two outcomes: true sets a limit of 30 days, which the
  // archive exceeds, and false sets 0, which turns the age check off.
  const bool old = GetParam();
  LabSite site;
  site.cfg[6] = "N";
  site.cfg[12] = "N";
  site.cfg[3] = old ? "30" : "0";
  // The clock is set years after the sample was made, so its members are far older than 30 days.
  // It must be set before Run, which takes today's date from it.
  site.clock.SetLocal({2026, 12, 21, 14, 35, 10, 0});
  site.options = std::string(3, '-') + "√"_cp.str() + std::string(5, '-');
  site.dir.Write("PREVDESC.KRX", "Our own description\r\n");
  std::filesystem::copy_file(archive_test::SharedArchive("zip-file_id-diz.zip"),
                             site.dir / "UP/DIZ.ZIP");
  site.Run("DIZ.ZIP", "O");
  const std::string desc = site.Read("UPDESC.KRX");
  EXPECT_TRUE(desc.starts_with("Our own description\r\n")) << desc;
  // This phrase is in the sample's own FILE_ID.DIZ; finding it would mean that the description was
  // taken from the archive after all.
  EXPECT_FALSE(Contains(desc, "This is a test DIZ file."));
  EXPECT_EQ(Contains(desc, "FAILED VEVOREV"), old) << desc;
}

// Without these names the two runs would be listed by number only.
INSTANTIATE_TEST_SUITE_P(AgeCheck, DizNotTaken, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Failed" : "Passed"; });

// Line 64 "Y": the previous description goes into an archive without a
// description file as FILE_ID.DIZ; an archive that cannot be written says
// so instead of "(Done)".
struct InsertCase {
  std::string sample;
  std::string name;
  // The text begins with a blank of its own, so the page has two blanks between the dots and the
  // bracket.
  std::string end;  // after "Inserting FILE_ID.DIZ into Archive... "
};

class InsertPreviousDiz : public ::testing::TestWithParam<InsertCase> {};

TEST_P(InsertPreviousDiz, OnOneLineWithItsOutcome) {
  LabSite site;
  site.cfg[6] = "N";
  site.cfg[64] = "Y";
  // All nine steps are off, so the insertion does not depend on any of them.
  site.options = std::string(9, '-');
  site.dir.Write("PREVDESC.KRX", "Our own description\r\n");
  const std::string upload = site.dir / ("UP/" + GetParam().name);
  std::filesystem::copy_file(archive_test::SharedArchive(GetParam().sample), upload);
  // copy_file may carry a read-only mode over from the sample. With write permission added, an
  // error for the RAR comes from its format and not from the file's mode.
  std::filesystem::permissions(upload, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
  auto o = site.Run(GetParam().name, "O");
  EXPECT_TRUE(Contains(o.page, "Inserting FILE_ID.DIZ into Archive... " + GetParam().end))
      << o.page;
  EXPECT_TRUE(Contains(site.Read("KRAXLOG.0"), "Inserting FILE_ID.DIZ into Archive"));
  // The archive is opened again after the run, so the page's claim is checked against what the
  // file really holds: FILE_ID.DIZ must be there after "(Done)" and absent after "(ERROR!)".
  const auto a = archive::OpenArchive(upload);
  bool diz = false;
  for (const auto& m : a->members()) diz = diz || m.name == "FILE_ID.DIZ";
  EXPECT_EQ(diz, GetParam().end == " (Done)");
}

// substr(5) drops "GAME." and leaves ZIP or RAR as the test name. A new case needs a prefix of the
// same length and an extension of its own.
INSTANTIATE_TEST_SUITE_P(Archives, InsertPreviousDiz,
                         ::testing::Values(InsertCase{"zip-comment.zip", "GAME.ZIP", " (Done)"},
                                           InsertCase{"rar5-stored.rar", "GAME.RAR", " (ERROR!)"}),
                         [](const auto& info) { return info.param.name.substr(5); });

TEST_F(RunLabTest, DescriptionOnlyModeRunsNoCheck) {
  site.options = std::string(9, '-');
  site.dir.Write("UP/EICAR.COM", zolt::demo::EicarBytes());
  // Mode "G" is given an upload that any scan would fail, so a check that ran by mistake would
  // show in the page, the log or the banner.
  auto o = site.Run("EICAR.COM", "G");
  EXPECT_FALSE(Contains(o.page, "FILE FAILED"));
  EXPECT_FALSE(Contains(site.Read("KRAXLOG.0"), "Scan Results"));
  EXPECT_FALSE(site.Has("ZOLTFAIL.TXT"));
}

TEST_F(RunLabTest, PictureIsNotScannedAndGetsTheSiteAd) {
  site.cfg[65] = "PICAD.TXT";
  // |AT, |GW and |GH stand for the type, width and height read from the picture; the x between
  // them is plain text. The GIF of 640 by 480 therefore gives "GIF 640x480".
  site.dir.Write("PICAD.TXT", "|AT |GWx|GH from Harbor Light\r\n");
  site.dir.Write("UP/SUNSET.GIF", zolt::demo::GifBytes(640, 480));
  auto o = site.Run("SUNSET.GIF");
  EXPECT_TRUE(Contains(o.page, "Detecting File Type: GIF")) << o.page;
  EXPECT_TRUE(Contains(o.page, kPassed));
  EXPECT_FALSE(Contains(site.Read("KRAXLOG.0"), "Scan Results"));
  EXPECT_EQ(site.Read("RESULTS.KRX"), "GIF 640x480 from Harbor Light\r\n");
}

TEST_F(RunLabTest, VirusModeWritesTheVirusReportOnly) {
  site.dir.Write("UP/EICAR.COM", zolt::demo::EicarBytes());
  // In this mode UPDESC.KRX holds the bare virus name instead of a description, and the usual log
  // and banner are not written.
  site.Run("EICAR.COM", "VIRUS");
  EXPECT_EQ(site.Read("UPDESC.KRX"), "ZOLT.Sample.EICAR-Test virus\r\n");
  EXPECT_FALSE(site.Has("KRAXLOG.0"));
  EXPECT_FALSE(site.Has("ZOLTFAIL.TXT"));
}

TEST_F(RunLabTest, UploaderModeWritesOnlyTheUploaderLine) {
  site.dir.Write("UP/NOTES.TXT", "x\r\n");
  // The name comes in all capitals here, so the lab must also lower letters, not only raise the
  // first ones.
  auto o = site.Run("NOTES.TXT", "UPLOADER", "JANE ROE");
  EXPECT_EQ(site.Read("RESULTS.KRX"), "Uploaded by: Jane Roe\r\n");
  EXPECT_FALSE(Contains(o.page, "VEVOREV"));
  EXPECT_FALSE(site.Has("KRAXLOG.0"));
}

// The script on disk is kraxscan.sh, while the page names it KRAXSCAN.BAT, as the DOS
// configuration does. With no scan there is no result to fail on, so the run goes on and ends with
// a pass.
TEST_F(RunLabTest, MissingScannerScriptEndsTheScanStep) {
  ::unlink((site.dir / "kraxscan.sh").c_str());
  site.dir.Write("UP/EICAR.COM", zolt::demo::EicarBytes());
  auto o = site.Run("EICAR.COM");
  EXPECT_TRUE(Contains(o.page, "KRAXSCAN.BAT NOT FOUND!!!")) << o.page;
  EXPECT_TRUE(Contains(o.page, kPassed));
}

// A lab killed at any point leaves the upload whole (or moved whole) and
// a later run starts clean.
class KilledLab : public ::testing::TestWithParam<std::string> {};

TEST_P(KilledLab, LeavesTheUploadWhole) {
  if (!lab_test::OnPath("clamscan")) GTEST_SKIP();
  LabSite site;
  // The upload fails its scan and is then moved, so the "move" point is reached as well.
  site.cfg[7] = "C:\\BAD\\";
  site.dir.Mkdir("BAD");
  const std::string eicar = zolt::demo::EicarBytes();
  site.dir.Write("UP/EICAR.COM", eicar);
  const std::string point = GetParam();
  // The child shares the site's directory on disk, so the parent can look at exactly what the
  // killed lab left there.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    lab::LabHooks hooks;
    hooks.At = [&](std::string_view at) {
      if (at == point) raise(SIGKILL);
    };
    site.Run("EICAR.COM", "P", "", hooks);
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child that ended normally means that the hook name no longer exists in the lab, and the case
  // would prove nothing.
  ASSERT_TRUE(WIFSIGNALED(status)) << "the hook " << point << " was never reached";
  // Both may be true, if the kill falls between writing the copy and removing the original. What
  // must not happen is that neither exists, or that either one is incomplete.
  const bool here = site.Has("UP/EICAR.COM"), moved = site.Has("BAD/EICAR.COM");
  ASSERT_TRUE(here || moved);
  if (here) {
    EXPECT_EQ(site.Read("UP/EICAR.COM"), eicar);
  }
  if (moved) {
    EXPECT_EQ(site.Read("BAD/EICAR.COM"), eicar);
  }
  // The next run tidies what the killed one left.
  if (here) site.Run("EICAR.COM");
  // If the upload was already moved, there is no second run, so these checks then apply to the
  // killed lab itself.
  EXPECT_FALSE(site.Has("ZLTTMP0"));
  EXPECT_FALSE(site.Has("ZLTWRK0"));
}

// These are names the lab passes to its At hook; a point that is renamed there must be renamed
// here too.
INSTANTIATE_TEST_SUITE_P(Points, KilledLab,
                         ::testing::Values("detect", "step 6", "description", "final", "move"));

}  // namespace
