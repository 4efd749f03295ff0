// The browser's lab runs: P with its question, G without one, the failure
// banner and the new description folded into the entry, the missing file.
#include "lab/lab_runs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "browser/browser_site.h"
#include "demo/archives.h"
#include "demo/site_scripts.h"
#include "lab/lab_site.h"
#include "lab/lab_test_tools.h"
#include "lab/options_screen.h"
#include "startup/lab_settings.h"

namespace {

using browser_test::BrowserSite;
using test_common::Cont;
using test_common::Line;

// Gives each test a browser site set up for lab runs, with its own scanner scripts and signature
// file, so logs and listings of one test cannot reach another.
class LabRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp also keeps the test body from running, so no test here runs without the
    // scanner.
    if (!lab_test::OnPath("clamscan")) GTEST_SKIP() << "clamscan not installed";
    // Only the configuration and the options are taken from this site. Its scripts and signatures
    // lie in its own directory, so they are written again below for the browser's site.
    lab_test::LabSite settings;  // the lab settings of the headless lab site
    site.app.start.LabConfig = settings.cfg;
    site.app.start.Lab = startup::LabSettingsOf(settings.cfg);
    site.app.start.LabOptions = settings.options;
    chmod(site.dir.Write("kraxscan.sh", zolt::demo::KraxscanScript()).c_str(), 0755);
    chmod(site.dir.Write("crctest.sh", zolt::demo::CrctestScript()).c_str(), 0755);
    site.dir.Write(zolt::demo::kSignatureFile, zolt::demo::DemoSignatures());
    lab::RegisterLabCommands(site.commands, nullptr);
  }
  // Searches the whole listing, so a match does not tell which entry holds the text.
  bool Has(const std::string& text) { return site.Listing().find(text) != std::string::npos; }
  BrowserSite site;
};

TEST_F(LabRuns, PAnsweredYesKeepsTheDescriptionAndAddsTheUploaderLine) {
  site.dir.Write("FILES/NOTES.TXT", "one\r\ntwo\r\nthree\r\n");
  site.Index({Line("NOTES.TXT", 3, "03-15-95", "Notes of a caller"),
              Line("OTHER.TXT", 1, "03-15-95", "Other")});
  site.dir.Write("FILES/OTHER.TXT", "x");
  // The uploader comes from the description ("BY:").
  site.Index({Line("NOTES.TXT", 3, "03-15-95", "Notes of a caller"), Cont("by: jane smith")});
  // The keys are P for the run, Y for its question and Esc to leave the browser.
  site.Run("PY{Esc}");
  EXPECT_TRUE(Has("Notes of a caller")) << site.Listing();
  // The wording comes from the configured line "Uploaded by: |NM", and the name from the
  // description is capitalised on the way.
  EXPECT_TRUE(Has("Uploaded by: Jane Smith")) << site.Listing();
  // The file has 5 + 5 + 7 = 17 bytes while the entry was indexed with 3, so this match proves
  // that the size was refreshed.
  EXPECT_TRUE(Has(Line("NOTES.TXT", 17, "03-15-95", "Notes")))
      << site.Listing();  // the size from the disk
  EXPECT_NE(site.dir.Read("KRAXLOG.0").find("FILE PASSED"), std::string::npos);
}

TEST_F(LabRuns, PAnsweredNoLeavesTheEntry) {
  site.dir.Write("FILES/NOTES.TXT", "one\r\ntwo\r\n");
  site.Index({Line("NOTES.TXT", 3, "03-15-95", "Notes"), Cont("second line")});
  const std::string before = site.Listing();
  site.Run("PN{Esc}");
  // The file is 10 bytes long but listed with 3, so the comparison also shows that answering No
  // does not correct the size.
  EXPECT_EQ(site.Listing(), before);
  EXPECT_FALSE(site.dir.Has("KRAXLOG.0"));
}

TEST_F(LabRuns, FailureBannerReplacesTheDescription) {
  // EICAR is the standard harmless test file that virus scanners agree to report, here matched by
  // the demo's signature.
  site.dir.Write("FILES/EICAR.COM", zolt::demo::EicarBytes());
  site.Index({Line("EICAR.COM", 68, "03-15-95", "Antivirus test")});
  // The blank after Y is taken by the banner, which leaves Esc for the browser.
  site.Run("PY {Esc}");  // the banner waits for a key
  EXPECT_TRUE(Has("FAILED VEVOREV v0.71")) << site.Listing();
  EXPECT_TRUE(Has("SCAN: VIRUS FOUND!")) << site.Listing();
  EXPECT_FALSE(Has("Antivirus test"));
  EXPECT_FALSE(site.dir.Has("ZOLTFAIL.TXT"));
}

TEST_F(LabRuns, GRunsWithoutAQuestionAndMissingFilesAreNotRun) {
  site.Index({Line("GONE.ZIP", 10, "03-15-95", "Not on disk")});
  site.Run("G{Esc}");
  // Must be checked before the second run below, which creates this log.
  EXPECT_FALSE(site.dir.Has("KRAXLOG.0"));
  EXPECT_GE(site.BeepsAt(960), 1);
  site.dir.Write("FILES/NOTES.TXT", "a\r\nb\r\n");
  site.Index({Line("NOTES.TXT", 6, "03-15-95", "Notes")});
  site.Run("G{Esc}");
  const std::string log = site.dir.Read("KRAXLOG.0");
  EXPECT_NE(log.find("Processing C:\\FILES\\NOTES.TXT"), std::string::npos);
  EXPECT_EQ(log.find("FILE PASSED"), std::string::npos);  // G gives no verdict
}

TEST_F(LabRuns, OptionsScreenKeys) {
  std::string options = std::string(20, '-');
  // 1 toggles step 1; Down, Space toggles step 2; 0 and X are ignored; S saves.
  site.console.Type("1{Down} 0XS");
  EXPECT_TRUE(lab::EditLabOptions(site.ui, options, "B"));
  // \xfb is the CP437 check mark of a step that is on; the third step was not touched and stays a
  // hyphen.
  EXPECT_EQ(options.substr(0, 3), "\xfb\xfb-");
  EXPECT_EQ(site.dir.Read("Vevorev.opt"), options + "\r\n");
  // Esc gives up the edit: the call returns false and the string keeps its former value, whatever
  // A did on the screen.
  site.console.Type("A{Esc}");
  std::string kept = options;
  EXPECT_FALSE(lab::EditLabOptions(site.ui, kept, ""));
  EXPECT_EQ(kept, options);
  // O clears every step, including the two still set in kept and the one toggled by the blank.
  // Enter saves just as S does.
  site.console.Type("{Up}{Up} O{Enter}");
  EXPECT_TRUE(lab::EditLabOptions(site.ui, kept, ""));
  EXPECT_EQ(kept, std::string(20, '-'));
}

}  // namespace
