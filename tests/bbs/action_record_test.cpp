// Nuke, bonus and warning records: action texts, the nuke banner, the
// Macros file and where the record is written.
#include "bbs/action_record.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bbs/append_log.h"
#include "bbs/macros.h"
#include "common/drive_c.h"
#include "common/temp_dir.h"
#include "dos/cp437.h"
#include "dos/files.h"

namespace {

// The directory is declared before the file system, which is built from its path.
struct Site {
  test_common::TempDir dir;
  dos::Fs fs = test_common::DriveC(dir.path());
};

// A multiplier of 0 turns a nuke into a first warning without a number, while a warning's own text
// shows no multiplier.
TEST(ActionRecord, ActionTexts) {
  using bbs::CreditKind;
  EXPECT_EQ(bbs::ActionText(CreditKind::kNuke, 0), "FIRST AND ONLY WARNING!");
  EXPECT_EQ(bbs::ActionText(CreditKind::kNuke, 2), "CREDIT NUKED x 2");
  EXPECT_EQ(bbs::ActionText(CreditKind::kBonus, 3), "CREDIT BONUS x 3");
  EXPECT_EQ(bbs::ActionText(CreditKind::kWarning, -1), "THIS IS A WARNING");
}

// Only the part of the version before the blank appears: "1.05 beta" becomes "v1.05". The last of
// the seven lines is empty.
TEST(ActionRecord, NukeBannerIsSevenLines) {
  auto b = bbs::NukeBanner("1.05 beta", 2, "Pirated");
  ASSERT_EQ(b.size(), 7u);
  EXPECT_EQ(b[1], "@X04│@X0C  ░▀████▀█   @X0CZΩLT NUKE v1.05 "_cp.str());
  EXPECT_EQ(b[3], "@X04│@X0C    ▀▀▀▀     ■ CREDIT LOST x 2"_cp.str());
  EXPECT_EQ(b[5], "@X0C■ Pirated"_cp.str());
  EXPECT_EQ(b[6], "");
}

// The eight lines are a mark of 50 bytes 0x1F, then file, size, date, uploader, action, reason and
// version. Writing trims the size and puts the reason in capitals, so the way back returns "2000"
// rather than the original "  2000".
TEST(ActionRecord, RoundTripAndMalformedRecords) {
  bbs::ActionRecord r{"GAME.ZIP",         "  2000",  "03-15-95", "JANE SMITH",
                      "CREDIT NUKED x 2", "pirated", "1.05"};
  auto lines = bbs::ActionRecordLines(r);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], std::string(50, '\x1f'));
  EXPECT_EQ(lines[2], "2000 BYTES");
  EXPECT_EQ(lines[6], "PIRATED");
  EXPECT_EQ(lines[7], "ZOLT 1.05 ");
  auto back = bbs::ParseActionRecord(lines);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->uploader, "JANE SMITH");
  EXPECT_EQ(back->size, "2000");
  EXPECT_EQ(back->version, "1.05");

  // A record is refused as a whole when a line is missing, when the mark is wrong, or when the
  // uploader is blank.
  auto cut = lines;
  cut.pop_back();
  EXPECT_FALSE(bbs::ParseActionRecord(cut));
  auto no_mark = lines;
  no_mark[0] = "x";
  EXPECT_FALSE(bbs::ParseActionRecord(no_mark));
  auto no_user = lines;
  no_user[4] = "   ";
  EXPECT_FALSE(bbs::ParseActionRecord(no_user));
}

// A macro counts only inside its own kind's section, so the lines before the first heading and
// after the end mark are skipped, as is number 25. The reason is everything after the second
// comma, which lets it hold commas itself. The label keeps its leading blank.
TEST(Macros, ReadsTheKindsSection) {
  Site s;
  s.dir.Write("Macros",
              "01) Before,5,ignored: before any section\r\n"
              "[-NUKE-]\r\n"
              "01) Pirated,0,Commercial software, not allowed.\r\n"
              "03) Old,2,Pirated software\r\n"
              "25) Too high,1,ignored\r\n"
              "[-BONUS-]\r\n"
              "01) Great,2,Thanks!\r\n"
              "[-WARNINGS-]\r\n"
              "02) Ads,0,Remove ads.\r\n"
              "[-END-]\r\n"
              "01) After,0,ignored\r\n");
  auto nuke = bbs::ReadMacros(s.fs, bbs::CreditKind::kNuke);
  ASSERT_TRUE(nuke.file_found);
  ASSERT_EQ(nuke.macros.size(), 2u);
  EXPECT_EQ(nuke.macros[0].reason, "Commercial software, not allowed.");
  EXPECT_EQ(nuke.macros[1].number, 3);
  EXPECT_EQ(nuke.macros[1].multiplier, 2);
  EXPECT_EQ(bbs::MacroLabelText(nuke.macros[1].label), " Old");
  auto bonus = bbs::ReadMacros(s.fs, bbs::CreditKind::kBonus);
  ASSERT_EQ(bonus.macros.size(), 1u);
  EXPECT_EQ(bonus.macros[0].reason, "Thanks!");
  auto warn = bbs::ReadMacros(s.fs, bbs::CreditKind::kWarning);
  ASSERT_EQ(warn.macros.size(), 1u);
  EXPECT_EQ(warn.macros[0].number, 2);

  // Without a section for the kind the result is empty; neither the line above the headings nor
  // the bonus macro may slip in. A missing file is told apart by file_found.
  s.dir.Write("Macros", "01) X,1,no section\r\n[-BONUS-]\r\n01) Y,1,bonus\r\n");
  EXPECT_TRUE(bbs::ReadMacros(s.fs, bbs::CreditKind::kNuke).macros.empty());
  Site empty;
  EXPECT_FALSE(bbs::ReadMacros(empty.fs, bbs::CreditKind::kNuke).file_found);
}

// The directory may be given with or without its closing backslash. Two records of eight lines
// make 16, and index 9 is the file name of the second one.
TEST(ActionRecord, LogIsAppendedOrHandedOverAnew) {
  Site s;
  s.dir.Mkdir("PCB");
  bbs::ActionRecord r{"A.ZIP", "1", "01-01-95", "JANE", "THIS IS A WARNING", "x", "1.05"};
  EXPECT_EQ(bbs::WriteActionRecord(s.fs, r, false, "C:\\PCB"), "C:\\PCB\\ZOLTNUKE.LOG");
  r.file = "B.ZIP";
  bbs::WriteActionRecord(s.fs, r, false, "C:\\PCB\\");
  auto lines = dos::ReadAllLines(s.fs, "C:\\PCB\\ZOLTNUKE.LOG");
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[9], "B.ZIP");

  // With true the record goes to the hand-over file in the current directory. The second write
  // replaces the first, so eight lines remain and C.ZIP is the file.
  bbs::WriteActionRecord(s.fs, r, true, "C:\\PCB\\");
  r.file = "C.ZIP";
  bbs::WriteActionRecord(s.fs, r, true, "C:\\PCB\\");
  lines = dos::ReadAllLines(s.fs, "ZAVOVUZI.LOG");
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[1], "C.ZIP");
}

// Two writers appending at once never mix their records.
TEST(AppendLog, ConcurrentAppendsKeepWholeRecords) {
  // Two real processes write 50 records each. One letter per writer makes a mixed record visible
  // at once.
  Site s;
  const std::string a(4000, 'a'), b(4000, 'b');
  pid_t pid = fork();
  if (pid == 0) {
    for (int i = 0; i < 50; ++i) bbs::AppendRecordHost(s.dir / "LOG", b + "\n");
    // Leaves the child at once, without running destructors or going on with the rest of the test
    // program, which belongs to the parent.
    _exit(0);
  }
  for (int i = 0; i < 50; ++i) bbs::AppendRecordHost(s.dir / "LOG", a + "\n");
  int status = 0;
  // The file is read only after the child has ended, otherwise its last records could still be
  // missing.
  waitpid(pid, &status, 0);
  ASSERT_EQ(status, 0);
  auto text = dos::ReadAllBytes(s.fs, "C:\\LOG");
  // 100 records of 4000 letters and a line end; a lost or partly overwritten record would change
  // the length. The order of the two writers is left open.
  ASSERT_EQ(text.size(), 100u * 4001);
  for (std::size_t i = 0; i < 100; ++i) {
    const std::string rec = text.substr(i * 4001, 4001);
    EXPECT_TRUE(rec == a + "\n" || rec == b + "\n") << "record " << i;
  }
}

}  // namespace
