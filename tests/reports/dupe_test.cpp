// The duplicate checker: DUPE.PCB byte for byte, the remover cutting an
// entry out of a listing through the listing writer and deleting a file,
// CD-ROM files kept, and NODEL.
#include <gtest/gtest.h>

#include <string>

#include "report_site.h"
#include "reports/dupe_checker.h"

namespace reports_test {
namespace {

// GAME.ZIP is in both listings and both directories, with different dates and contents, so only
// the name can make it a duplicate. FILES.BBS is in both directories as well but must not be
// reported.
zolt::fixtures::SiteSpec DupeSite(const std::string& cdrom = "") {
  zolt::fixtures::SiteSpec spec;
  spec.confs[0].areas.resize(2);
  spec.confs[0].areas[0].listing =
      Crlf({Line("A.ZIP", 10, "11-01-26", "First"), Line("GAME.ZIP", 10, "11-01-26", "The game")});
  spec.confs[0].areas[0].files = {{"GAME.ZIP", "game one"}, {"FILES.BBS", "x"}};
  spec.confs[0].areas[1].listing = Crlf({Line("GAME.ZIP", 10, "11-02-26", "The game again"),
                                         Cont("Second copy"), Line("Z.ZIP", 10, "11-01-26", "Z")});
  spec.confs[0].areas[1].files = {{"GAME.ZIP", "game two"}, {"FILES.BBS", "y"}};
  // cdrom is captured by value because the function outlives this call inside the returned spec.
  spec.edit_cfg = [cdrom](zolt::demo::ZoltCfg& c) { c.CdromDrives = cdrom; };
  return spec;
}

// s must stay declared before the paths, whose initialisers call it. The paths end up as the
// listings and directories of areas 1 and 2.
class Dupes : public ::testing::Test {
 protected:
  // The default argument lets TEST_F build the fixture without arguments, while a derived fixture
  // can hand over its drive letters before the site is made.
  explicit Dupes(const std::string& cdrom = "") : s(DupeSite(cdrom)) {}
  ReportSite s;
  std::string dir1 = s.site.ListingPath(0, 1), dir2 = s.site.ListingPath(0, 2);
  std::string a1 = s.site.DownloadDir(0, 1), a2 = s.site.DownloadDir(0, 2);
  // The listing check works from the .IDX files, so they have to exist before Run("D").
  void SetUp() override {
    s.WriteIdx(dir1);
    s.WriteIdx(dir2);
  }
};

TEST_F(Dupes, ReportByteForByte) {
  s.console.Type("{Enter}{Esc}");
  s.Run("D");
  // Each rule is as long as the heading it belongs to: 26 for "SCANNING DESCRIPTION FILES", 28 for
  // "SCANNING FILE SUBDIRECTORIES", 34 for the last heading. The 27 blanks put the second "found
  // in" under the first, as colour codes take no column: 13 for " DUPE FOUND: ", 8 for GAME.ZIP
  // and 6 dots. The total of 4 files scanned includes both FILES.BBS, though only one dupe is
  // found.
  const std::string d26(26, '\xC4'), d28(28, '\xC4'), d34(34, '\xC4'), b27(27, ' ');
  EXPECT_EQ(s.Read("C:\\DUPE.PCB"),
            Crlf({" @X0FSCANNING DESCRIPTION FILES",
                  " @X08" + d26,
                  " @X0A" + dir1,
                  " @X0A" + dir2,
                  "",
                  " @X02Total DIR files scanned @X07=@X0F 2",
                  "",
                  "",
                  " @X0FDUPLICATE DESCRIPTIONS FOUND @X08" + d28,
                  " @X0ADUPE FOUND: @X0FGAME.ZIP@X07...... @X02found in DIR file @X0F" + dir1,
                  b27 + "@X02 found in DIR file @X0F" + dir2,
                  "",
                  " @X02Total files scanned @X07=@X0F 4@X02, Dupes found @X07=@X0F 1",
                  "",
                  "",
                  " @X0FSCANNING FILE SUBDIRECTORIES",
                  " @X08" + d28,
                  " @X0A" + a1,
                  " @X0A" + a2,
                  "",
                  " @X02Total Subdirectories scanned @X07=@X0F 2",
                  "",
                  "",
                  " @X0FDUPLICATE SUBDIRECTORY FILES FOUND @X08" + d34,
                  " @X0ADUPE FOUND: @X0FGAME.ZIP@X07...... @X02found in subdirectory @X0F" + a1,
                  b27 + "@X02 found in subdirectory @X0F" + a2,
                  "",
                  " @X02Total files scanned @X07=@X0F 4@X02, Dupes found @X07=@X0F 1",
                  "",
                  ""}));
  // The record file and the buckets are gone with the module.
  EXPECT_FALSE(s.Has("C:\\DUPE.LST"));
  EXPECT_FALSE(s.Has("C:\\Dupeidx.4"));
  EXPECT_FALSE(s.Has("C:\\sortidx.4"));
}

TEST_F(Dupes, RemoverCutsTheTaggedEntryAndDeletesTheTaggedFile) {
  const std::string original2 = s.Read(dir2);
  // All conferences; the remover; tag place 2 of the listing group, then
  // place 1 of the directory group; done, yes, a key.
  s.console.Type("{Enter}R2{PgDn}1{Esc}Y{Enter}");
  s.Run("D");
  // The entry goes together with its continuation line "Second copy"; a line left behind would
  // become part of another entry.
  EXPECT_EQ(s.Read(dir2), Crlf({Line("Z.ZIP", 10, "11-01-26", "Z")}));
  EXPECT_EQ(s.Read(listing::BackupFileName(dir2)), original2);
  // One leading record and one for Z.ZIP: the index was made again for the shortened listing.
  EXPECT_EQ(s.Read(listing::IndexFileName(dir2)).size(), 2 * listing::kIdxRecordLength);
  EXPECT_NE(s.Read(dir1).find("GAME.ZIP"), std::string::npos);
  // Tags in the two groups are independent: the description goes from area 2 while the file goes
  // from area 1, and each other copy stays.
  EXPECT_FALSE(s.Has(a1 + "GAME.ZIP"));
  EXPECT_TRUE(s.Has(a2 + "GAME.ZIP"));
  EXPECT_TRUE(s.Has(a1 + "FILES.BBS"));
}

TEST_F(Dupes, GroupScreenShowsThePlaces) {
  // Keys are queued before Run, so the two calls make one sequence. The N refuses the removal of
  // what 1 has tagged.
  s.console.Type("{Enter}R1");
  s.console.Type("{Esc}N");
  s.Run("D");
  EXPECT_EQ(s.console.TextAt(6, 15, 35), "Dupes oƒ Description: GAME.ZIP Foun");
  // The marker, number and blank before the path take six columns. Place 1, tagged by its key, has
  // the arrow; place 2 has a blank there.
  EXPECT_EQ(s.console.TextAt(8, 15, 6 + static_cast<int>(dir1.size())), "► 1.) " + dir1);
  EXPECT_EQ(s.console.TextAt(9, 15, 6 + static_cast<int>(dir2.size())), "  2.) " + dir2);
  EXPECT_EQ(s.console.TextAt(11, 15, 45), "Select # Description to Delete (1-2, <A>=All)");
  // Esc then N: nothing removed.
  EXPECT_NE(s.Read(dir1).find("GAME.ZIP"), std::string::npos);
}

class CdromDupes : public Dupes {
 protected:
  CdromDupes() : Dupes("DC") {}
};

TEST_F(CdromDupes, FilesOnACdromDriveAreNeverDeleted) {
  // PgDn leaves the listing group untagged, then A tags both copies of the file and Y confirms.
  // Only the drive setting keeps them from being deleted.
  s.console.Type("{Enter}R{PgDn}A{Esc}Y{Enter}");
  s.Run("D");
  EXPECT_TRUE(s.Has(a1 + "GAME.ZIP"));
  EXPECT_TRUE(s.Has(a2 + "GAME.ZIP"));
}

TEST_F(Dupes, NodelRefusesTheRemover) {
  // Has to be set before Run. The keys then tag all of the listing group and confirm, and still
  // neither entry nor file may go.
  s.app.start.SwitchFlags = startup::Switches{.NoDelete = true};
  s.console.Type("{Enter}RA{Esc}Y{Enter}");
  s.Run("D");
  EXPECT_TRUE(s.Has(a1 + "GAME.ZIP"));
  EXPECT_NE(s.Read(dir2).find("GAME.ZIP"), std::string::npos);
}

}  // namespace
}  // namespace reports_test

namespace reports_test {
namespace {

// BbsType 3 keeps no .IDX: only the subdirectory check runs.
TEST(DupesOfType3, OnlyTheSubdirectoryCheck) {
  // Same duplicates as above, but no .IDX is written here, as this test does not use the fixture.
  zolt::fixtures::SiteSpec spec = DupeSite();
  spec.bbs_type = 3;
  ReportSite s(spec);
  s.console.Type("{Enter}{Esc}");
  s.Run("D");
  const std::string pcb = s.Read("C:\\DUPE.PCB");
  EXPECT_EQ(pcb.find("SCANNING DESCRIPTION FILES"), std::string::npos);
  // rfind with position 0 looks only at the start of the text, so this checks that the report
  // begins with the subdirectory part.
  EXPECT_EQ(pcb.rfind(" @X0FSCANNING FILE SUBDIRECTORIES", 0), 0u) << pcb;
  EXPECT_NE(pcb.find("@X0FGAME.ZIP@X07...... @X02found in subdirectory"), std::string::npos);
}

}  // namespace
}  // namespace reports_test

namespace reports_test {
namespace {

TEST(DupesNone, TheEndIsSaid) {
  zolt::fixtures::SiteSpec spec;
  spec.confs[0].areas[0].listing = Crlf({Line("A.ZIP", 10, "11-01-26", "First")});
  ReportSite s(spec);
  // One Enter for the conferences is enough; the other tests also need an Esc or the remover's
  // keys.
  s.console.Type("{Enter}");
  s.Run("D");
  EXPECT_EQ(s.console.TextAt(24, 2, 35), "No dupes found - report in DUPE.PCB");
  EXPECT_NE(s.Read("C:\\DUPE.PCB").find("Dupes found @X07=@X0F 0"), std::string::npos);
}

}  // namespace
}  // namespace reports_test
