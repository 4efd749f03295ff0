/*
 * Exercises the setup program end to end on throwaway sites: writing a starter configuration,
 * checking a site, explaining what is wrong with it, and showing help and paged text. Most checks
 * start from a site the starter wrote, damage one setting or file, run the checker and compare the
 * wording and problem count of its report. The settings live in memory as well as on disk, so a
 * change counts only after it is written back, and a report replaces the one before it. The
 * explain tests answer the offer of a new configuration through streams or callbacks, and the
 * pager tests feed keys and collect output through pipes.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <set>
#include <sstream>

#include "../startup/temp_site.h"
#include "check.h"
#include "dos/binary.h"
#include "explain.h"
#include "help_topics.h"
#include "pager.h"
#include "starter.h"
#include "startup/config.h"
#include "startup/lab_config.h"

namespace zsetup {
namespace {

using startup_test::TempSite;

// Ends each line with CR LF, the last one included, so the text has as many line ends as `lines`
// has elements and an empty list gives an empty file.
std::string CrLf(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& l : lines) all += l + "\r\n";
  return all;
}

// A site written by the starter, with the settings a test changes.
class ZsetupSiteTest : public ::testing::Test {
 protected:
  // ASSERT stops here when the starter cannot be written, with its log as the message. The
  // settings are then loaded into memory too, so a test can change one value and leave the rest as
  // the starter has them.
  void SetUp() override {
    std::ostringstream log;
    ASSERT_EQ(WriteStarter(site.dir(), Overwrite::kNever, log), 0) << log.str();
    StarterSettings(s, l);
  }
  // Writes only ZOLT.CFG; the other starter files keep what the test left in them. A change to the
  // settings or the layout is invisible to Check() until this has run.
  void Rewrite() { site.Write("ZOLT.CFG", CrLf(ConfigLines(s, l))); }
  // The report is emptied first, so Says() looks at the latest run only. Without that, a message
  // from an earlier Check() would satisfy a later EXPECT_TRUE(Says(...)) or break an EXPECT_FALSE.
  CheckResult Check() {
    out.str("");
    return RunCheck(site.dir(), out);
  }
  bool Says(const std::string& text) const { return out.str().find(text) != std::string::npos; }
  // A Confs.dat record: name, area list path.
  static std::string ConfRecord(const std::string& name, const std::string& list) {
    // Each replace swaps as many blanks as it writes characters, so the record stays 100 bytes
    // long. The list path starts at offset 35, which is column 36; a name longer than 35
    // characters would be partly overwritten by it.
    std::string r(100, ' ');
    r.replace(0, name.size(), name);
    r.replace(35, list.size(), list);
    return r;
  }
  // An area record of the starter's layout (listing at 1, path at 41, name at 81).
  static std::string AreaRecord(const std::string& listing, const std::string& path) {
    // The name columns stay blank, since the tests here need only the listing and the path. A
    // listing longer than 40 characters would run into the path at offset 40; an all-blank record
    // of the same 128 bytes stands for an unused area.
    std::string r(128, ' ');
    r.replace(0, listing.size(), listing);
    r.replace(40, path.size(), path);
    return r;
  }

  // GoogleTest builds a new fixture object for each test, so nothing a test changes in these
  // members reaches the next one.
  TempSite site;
  startup::Settings s;
  startup::FieldLayout l;
  std::ostringstream out;
};

TEST_F(ZsetupSiteTest, StarterConfigurationIsCleanAndReadable) {
  CheckResult r = Check();
  EXPECT_EQ(r.problems, 0) << out.str();
  EXPECT_TRUE(r.config_found);
  EXPECT_TRUE(Says("The configuration is in order.")) << out.str();
  // The written file is also read back with the startup reader itself, so the starter has to
  // satisfy that reader and not just the checker.
  dos::Fs fs = site.MakeFs();
  startup::Settings read;
  startup::FieldLayout layout;
  ASSERT_EQ(startup::ReadConfig(fs, read, layout), 0);
  EXPECT_EQ(read.BbsType, 1);
  EXPECT_EQ(read.ProgramVersion.substr(0, 5), "1.05 ");
  EXPECT_EQ(layout.FieldColumn[4], 34);
  EXPECT_EQ(layout.FieldWidth[4], 45);
  EXPECT_EQ(read.ContMarker, "| ");
  EXPECT_EQ(read.ConfFlags, "Y");
  startup::LabConfigLines lab;
  ASSERT_TRUE(startup::ReadLabConfig(fs, lab));
  EXPECT_EQ(lab[34], "20");
  EXPECT_EQ(startup::ReadLabOptions(fs), startup::AllStepsOn());
  EXPECT_EQ(site.Read("Confs.dat"), "");
}

TEST_F(ZsetupSiteTest, StarterLaysItemsOutOnePerLine) {
  std::istringstream in(site.Read("ZOLT.CFG"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // 60 items on lines of their own, 4 column and width pairs with one line each, then 13 more
  // items: 77 lines. An item numbered n up to 60 is therefore at index n - 1, which the tests that
  // patch a line rely on.
  ASSERT_EQ(lines.size(), 60u + 4u + 13u);
  // getline cuts at LF only, so the CR stays at the end of each string and the comparison covers
  // the line ending as well.
  EXPECT_EQ(lines[35], "1\r");       // BbsType on line 36
  EXPECT_EQ(lines[60], "1,12\r");    // first pair on line 61
  EXPECT_EQ(lines[68], "\"| \"\r");  // ContMarker keeps its blank
}

// Both overwrite modes meet an existing file: kNever returns 1 and leaves it alone, kBackUp
// returns 0 after its content has gone to ZOLT.OLD. The order matters, as the second call needs
// the file the first one refused to touch.
TEST_F(ZsetupSiteTest, InitNeverReplacesAConfiguration) {
  site.Write("ZOLT.CFG", "mine\r\n");
  std::ostringstream log;
  EXPECT_EQ(WriteStarter(site.dir(), Overwrite::kNever, log), 1);
  EXPECT_EQ(site.Read("ZOLT.CFG"), "mine\r\n");
  EXPECT_EQ(WriteStarter(site.dir(), Overwrite::kBackUp, log), 0);
  EXPECT_EQ(site.Read("ZOLT.OLD"), "mine\r\n");
  EXPECT_NE(site.Read("ZOLT.CFG"), "mine\r\n");
}

// One way to spoil the configuration: `change` edits the settings before they are written, and
// `expected` is a piece of the report that has to appear afterwards.
struct ProblemCase {
  const char* what;
  std::function<void(startup::Settings&, startup::FieldLayout&)> change;
  const char* expected;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ProblemCase. Without it a failing case would be printed as the raw bytes of the struct.
inline void PrintTo(const ProblemCase& c, std::ostream* os) {
  *os << c.what;
}

// Deriving from the site fixture gives each parameter its own freshly written starter site, so the
// cases cannot influence one another.
class ZsetupProblemTest : public ZsetupSiteTest,
                          public ::testing::WithParamInterface<ProblemCase> {};

// Asks for at least one problem, not an exact count, so a case still passes when one bad value
// leads to more than one complaint.
TEST_P(ZsetupProblemTest, IsReported) {
  GetParam().change(s, l);
  Rewrite();
  CheckResult r = Check();
  EXPECT_GT(r.problems, 0) << out.str();
  EXPECT_TRUE(Says(GetParam().expected)) << out.str();
}

// A new case needs only a label, an edit and the expected text. The log case ends its text at the
// colon, which leaves the reason that follows it open.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZsetupProblemTest,
    ::testing::Values(
        ProblemCase{"BbsType", [](auto& s, auto&) { s.BbsType = 7; }, "BbsType must be 1 to 4"},
        ProblemCase{"rows", [](auto& s, auto&) { s.ConfiguredRows = 30; },
                    "ConfiguredRows must be 25, 43 or 50"},
        ProblemCase{"version", [](auto& s, auto&) { s.ProgramVersion = "1.04 old"; },
                    "written for another release"},
        ProblemCase{"missing log", [](auto& s, auto&) { s.TransferLog = "C:\\NOPE\\XFER.LOG"; },
                    "item 43 TransferLog C:\\NOPE\\XFER.LOG: "},
        ProblemCase{"unmapped drive", [](auto& s, auto&) { s.UsersFile = "Q:\\USERS"; },
                    "its drive is not in the drive map"},
        ProblemCase{"work drive", [](auto& s, auto&) { s.WorkDrive = "Q"; },
                    "WorkDrive Q: is not in the drive map"}));

// FieldCount against the pairs that follow it (line 60 holds FieldCount).
TEST_F(ZsetupSiteTest, FieldCountAgainstThePairs) {
  // With 5 announced, a fifth pair is read from the line after the four real ones: "@X0B" lands in
  // FieldColumn(5), which is not a number, and the file runs out early. With 3 announced, the
  // fourth pair is taken for a later item and lines are left over after ConfFlags.
  auto lines = ConfigLines(s, l);
  lines[59] = "5";  // the file still holds 4 pairs
  site.Write("ZOLT.CFG", CrLf(lines));
  EXPECT_GT(Check().problems, 0);
  EXPECT_TRUE(Says(" 65  FieldColumn(5)        I  @X0B")) << out.str();
  EXPECT_TRUE(Says("text where a number is due")) << out.str();
  EXPECT_TRUE(Says("the file ends before item 77 (LineFormat)")) << out.str();
  lines[59] = "3";
  site.Write("ZOLT.CFG", CrLf(lines));
  EXPECT_GT(Check().problems, 0);
  EXPECT_TRUE(Says("item(s) after ConfFlags: is FieldCount smaller")) << out.str();
}

TEST_F(ZsetupSiteTest, ItemReadErrorsAreShownInTheTable) {
  auto lines = ConfigLines(s, l);
  // Index 32 is item 33, the number the report has to show beside the bad text.
  lines[32] = "many";  // ConfiguredRows
  site.Write("ZOLT.CFG", CrLf(lines));
  CheckResult r = Check();
  EXPECT_EQ(r.error_code, startup::kConfigUnreadable);
  EXPECT_TRUE(Says(" 33  ConfiguredRows        I  many")) << out.str();
  // Ten lines remain, so item 11 is the first one without a line.
  lines.resize(10);
  site.Write("ZOLT.CFG", CrLf(lines));
  r = Check();
  EXPECT_TRUE(Says("the file ends before item 11 (ModPlayerOptions)")) << out.str();
}

TEST_F(ZsetupSiteTest, LabFilesAreChecked) {
  site.WriteLines("Vevorev.cfg", std::vector<std::string>(10, "N"));
  std::remove(site.Path("VEVOREV.OPT").c_str());
  CheckResult r = Check();
  // Two files are at fault but one problem is counted: the short Vevorev.cfg. The missing
  // VEVOREV.OPT yields a note, and notes do not add to the count.
  EXPECT_EQ(r.problems, 1) << out.str();
  EXPECT_EQ(r.lab_problem, "Vevorev.cfg has 10 lines, 65 needed");
  EXPECT_TRUE(Says("note: VEVOREV.OPT is missing"));
  std::remove(site.Path("Vevorev.cfg").c_str());
  EXPECT_EQ(Check().lab_problem, "Vevorev.cfg is missing");
}

TEST_F(ZsetupSiteTest, ConferencesAreasAndListings) {
  std::remove(site.Path("Confs.dat").c_str());
  Check();
  EXPECT_TRUE(Says("Confs.dat (the conference list) is missing")) << out.str();

  // ConfMax is the highest conference number, counted from 0, so 2 calls for the three records
  // written below.
  s.ConfMax = 2;
  Rewrite();
  std::filesystem::create_directories(site.Path("BBS/FILES"));
  site.Write("Confs.dat", ConfRecord("Main", "C:\\BBS\\MAIN.LST") +
                              ConfRecord("Games", "C:\\BBS\\GAMES.LST") + ConfRecord("Off", ""));
  // With BbsHome set to C:\BBS\, the listing "..\DIR2" is expected in the report as C:\BBS\DIR2.
  // DIR1 gets a file and DIR2 does not, so area 2 alone is reported.
  site.Write("BBS/MAIN.LST", AreaRecord("C:\\BBS\\DIR1", "C:\\BBS\\FILES\\") +
                                 AreaRecord("..\\DIR2", "C:\\BBS\\FILES\\"));
  site.Write("BBS/DIR1", "");
  // Two upload records for each of the three conferences, all blank.
  site.Write("UPLDIR.LST", std::string(128 * 6, ' '));  // no upload areas
  s.BbsHome = "C:\\BBS\\";
  Rewrite();
  CheckResult r = Check();
  EXPECT_TRUE(Says("conference 0 area 2: listing C:\\BBS\\DIR2 is missing")) << out.str();
  EXPECT_FALSE(Says("area 1: listing")) << out.str();
  EXPECT_TRUE(Says("conference 1: area list C:\\BBS\\GAMES.LST is missing")) << out.str();
  EXPECT_TRUE(Says("note: conference 2: no area list")) << out.str();
  // The two problems are the missing DIR2 listing and the missing GAMES.LST; conference 2 without
  // an area list is only a note.
  EXPECT_EQ(r.problems, 2) << out.str();

  // Written in lower case although the record says DIR2, so the check also shows that names are
  // matched without regard to case. The empty GAMES.LST is accepted as a list with no areas.
  site.Write("BBS/dir2", "");
  site.Write("BBS/GAMES.LST", "");
  EXPECT_EQ(Check().problems, 0) << out.str();
}

// BbsType 1 with conferences reads the upload areas from UPLDIR.LST: zolt
// stops with FILE NOT FOUND without it, so the check must say so, and the
// upload areas' listings are checked like the others.
TEST_F(ZsetupSiteTest, UploadAreasOfBbsType1) {
  // ConfMax has to be above 0 here, because the upload areas are read only when there are
  // conferences.
  s.ConfMax = 1;
  Rewrite();
  site.Write("Confs.dat", ConfRecord("Main", "C:\\MAIN.LST") + ConfRecord("Games", ""));
  site.Write("MAIN.LST", AreaRecord("C:\\DIR1", "C:\\"));
  site.Write("DIR1", "");
  CheckResult r = Check();
  EXPECT_EQ(r.problems, 1) << out.str();
  EXPECT_TRUE(Says("UPLDIR.LST (the upload areas, read for BbsType 1 with conferences) is missing"))
      << out.str();

  // Conference 0's records are 1 and 2; the second is blank (not used).
  site.Write("UPLDIR.LST", AreaRecord("C:\\UPLOADS", "C:\\") + std::string(128, ' ') +
                               AreaRecord("C:\\GAMESUP", "C:\\"));
  r = Check();
  EXPECT_EQ(r.problems, 1) << out.str();
  // MAIN.LST holds one area, so the first upload area of conference 0 is numbered after it, as
  // area 2.
  EXPECT_TRUE(Says("conference 0 area 2: listing C:\\UPLOADS is missing")) << out.str();
  EXPECT_FALSE(Says("GAMESUP")) << out.str();  // conference 1 has no area list

  site.Write("UPLOADS", "");
  EXPECT_EQ(Check().problems, 0) << out.str();

  // Without conferences the file is not read.
  std::remove(site.Path("UPLDIR.LST").c_str());
  s.ConfMax = 0;
  Rewrite();
  EXPECT_EQ(Check().problems, 0) << out.str();
}

TEST_F(ZsetupSiteTest, AreaRecordLengthMustBePositive) {
  s.AreaRecLength = 0;
  Rewrite();
  EXPECT_GT(Check().problems, 0);
  // The reader's own range check, in the item table.
  EXPECT_TRUE(Says("AreaRecLength must be 1 to 32767 (it is 0)")) << out.str();
  // The length is still 0 here; only the type changes, and that alone must silence the complaint.
  s.BbsType = 4;  // text area lists have no records
  Rewrite();
  Check();
  EXPECT_FALSE(Says("AreaRecLength must")) << out.str();
}

TEST_F(ZsetupSiteTest, TextAreaListsOfBbsType4) {
  s.BbsType = 4;
  // Columns 22 to 41 of a line hold the path. In the lines below, CONF_FILEPATH takes 13 columns,
  // six blanks and the digit bring it to 20, one more blank makes 21, and "C:" starts at 22.
  // Changing the spacing of those strings would break the match.
  s.AreaDirFilePos = 22;
  s.AreaDirFileLen = 20;
  Rewrite();
  site.Write("Confs.dat", ConfRecord("Main", "C:\\CONFDATA.000"));
  std::string line = "CONF_FILEPATH      1 C:\\LISTS\\X";
  site.WriteLines("CONFDATA.000", {"# areas", line, "CONF_FILEPATH      3 C:\\LISTS\\Y"});
  Check();
  EXPECT_TRUE(Says("listing C:\\DIR1.TXT is missing")) << out.str();
  // The second area line carries the number 3, so DIR3.TXT is expected and not DIR2.TXT: the name
  // follows the number on the line, not its position.
  EXPECT_TRUE(Says("listing C:\\DIR3.TXT is missing")) << out.str();
}

TEST(ZsetupCheckTest, MissingConfigurationIsAProblem) {
  TempSite site;
  std::ostringstream out;
  CheckResult r = RunCheck(site.dir(), out);
  EXPECT_FALSE(r.config_found);
  EXPECT_EQ(r.error_code, startup::kConfigMissing);
  // A lower bound, so further complaints about an empty directory do not fail the test.
  EXPECT_GE(r.problems, 2);  // ZOLT.CFG and Vevorev.cfg
  EXPECT_NE(out.str().find("ZOLT.CFG cannot be opened"), std::string::npos);
}

// Covers the reason code, the answer and the exit status: 0 when a starter was written, 1 when it
// was declined. A bare Enter counts as no, and a trailing CR, with or without LF, must not spoil a
// yes.
TEST(ZsetupExplainTest, OffersAStarterConfiguration) {
  struct Case {
    const char* reason;
    const char* answer;
    int status;
    bool written;
    const char* says;
  } cases[] = {
      {"15", "y\n", 0, true, "zolt could not find ZOLT.CFG in its home directory."},
      {"15", "n\n", 1, false, "Nothing written."},
      {"", "\n", 1, false, "ZOLT.CFG is missing."},
      {"", "Y\r\n", 0, true, "A starter configuration was written"},
      {"", "yes\r", 0, true, "A starter configuration was written"},
  };
  for (const auto& c : cases) {
    // A fresh site for each case, as a starter written by one would leave the next with nothing to
    // offer.
    TempSite site;
    std::istringstream in(c.answer);
    std::ostringstream out;
    EXPECT_EQ(Explain(site.dir(), c.reason, in, out), c.status) << c.answer;
    EXPECT_EQ(std::filesystem::exists(site.Path("ZOLT.CFG")), c.written) << c.answer;
    EXPECT_NE(out.str().find(c.says), std::string::npos) << out.str();
  }
}

TEST(ZsetupExplainTest, OldReleaseIsKeptAsZoltOld) {
  TempSite site;
  std::ostringstream log;
  ASSERT_EQ(WriteStarter(site.dir(), Overwrite::kNever, log), 0);
  startup::Settings s;
  startup::FieldLayout l;
  StarterSettings(s, l);
  s.ProgramVersion = "1.04 ";
  site.Write("ZOLT.CFG", CrLf(ConfigLines(s, l)));
  std::istringstream in("y\n");
  std::ostringstream out;
  EXPECT_EQ(Explain(site.dir(), "-1", in, out), 0);
  EXPECT_NE(out.str().find("written for another release"), std::string::npos);
  // The old text has to survive in the backup before the new starter counts as a success; the
  // check that follows shows that the replacement is in order.
  EXPECT_NE(site.Read("ZOLT.OLD").find("1.04 "), std::string::npos);
  std::ostringstream again;
  EXPECT_EQ(RunCheck(site.dir(), again).problems, 0) << again.str();
}

// After a version mismatch the report is long: the problem comes first
// (on the first page), the question last, answered by one key.
TEST(ZsetupExplainTest, TheProblemComesFirstAndOneKeyAnswers) {
  TempSite site;
  std::ostringstream log;
  ASSERT_EQ(WriteStarter(site.dir(), Overwrite::kNever, log), 0);
  startup::Settings s;
  startup::FieldLayout l;
  StarterSettings(s, l);
  s.ProgramVersion = "1.04 ";
  site.Write("ZOLT.CFG", CrLf(ConfigLines(s, l)));
  // Both the explicit reason and the empty one must lead to the same report. The key answers no,
  // so the old configuration is still in place for the second round.
  for (const char* reason : {"-1", ""}) {
    std::vector<std::string> calls;
    int keys = 0;
    ExplainIo io;
    // The callbacks record their calls in order under a prefix, which lets the test see both what
    // was shown and which way it was shown.
    io.paged = [&](const std::string& text) { calls.push_back("paged:" + text); };
    io.show = [&](const std::string& text) { calls.push_back("show:" + text); };
    io.key = [&] {
      ++keys;
      return 'n';
    };
    EXPECT_EQ(Explain(site.dir(), reason, io), 1);
    ASSERT_GE(calls.size(), 2u);
    const std::string& paged = calls[0];
    ASSERT_EQ(paged.rfind("paged:", 0), 0u);
    const std::size_t problem = paged.find("written for another release");
    ASSERT_NE(problem, std::string::npos) << reason;
    // Before the item table, within the first lines.
    EXPECT_LT(problem, paged.find("item")) << paged;
    // Fewer than five line ends before the message puts it on one of the first five lines.
    EXPECT_LT(std::count(paged.begin(), paged.begin() + static_cast<long>(problem), '\n'), 5);
    EXPECT_NE(calls[1].find("(y/N)"), std::string::npos);
    EXPECT_EQ(keys, 1);
  }
}

TEST(ZsetupPagerTest, AQuestionBelowTheLastPage) {
  std::string text;
  for (int i = 1; i <= 30; ++i) text += "line " + std::to_string(i) + "\n";
  int in[2], out[2];
  ASSERT_EQ(pipe(in), 0);
  ASSERT_EQ(pipe(out), 0);
  ASSERT_EQ(write(in[1], "a", 1), 1);
  close(in[1]);
  // The last argument turns off the closing prompt, so that a question printed by the caller can
  // follow the text directly. The single key "a" is used up by the prompt after the first page.
  ShowPaged(text, in[0], out[1], false);
  close(out[1]);
  std::string shown;
  char buf[4096];
  ssize_t n;
  while ((n = read(out[0], buf, sizeof buf)) > 0) shown.append(buf, static_cast<std::size_t>(n));
  close(in[0]);
  close(out[0]);
  // 23 lines and the prompt make the first page of 25 rows, with a row free.
  EXPECT_NE(shown.find("line 23\r\n-- More"), std::string::npos) << shown;
  EXPECT_EQ(shown.size() - shown.rfind("line 30\r\n"), 9u);  // no prompt after the last
  EXPECT_EQ(shown.find("Press any key"), std::string::npos);
}

TEST(ZsetupExplainTest, CleanConfigurationAsksNothing) {
  TempSite site;
  std::ostringstream log;
  ASSERT_EQ(WriteStarter(site.dir(), Overwrite::kNever, log), 0);
  // The input is empty, so an unexpected question could not be answered here; the missing "(y/N)"
  // shows that none was asked.
  std::istringstream in("");
  std::ostringstream out;
  EXPECT_EQ(Explain(site.dir(), "", in, out), 0);
  EXPECT_EQ(out.str().find("(y/N)"), std::string::npos);
}

TEST(ZsetupHelpTest, EveryTopicHasItsOwnText) {
  std::set<std::string> seen;
  for (int topic : kHelpTopics) {
    std::string text = HelpText(topic);
    // insert() reports false in `second` when the same text is already in the set, which would
    // mean two topics share one text.
    EXPECT_TRUE(seen.insert(text).second) << topic;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      EXPECT_LE(line.size(), 80u) << topic << ": " << line;
    }
  }
  EXPECT_NE(HelpText(11).find("Space"), std::string::npos);
  EXPECT_NE(HelpText(14).find("F10"), std::string::npos);
  EXPECT_NE(HelpText(22).find("AREA SCREEN"), std::string::npos);
  std::string unknown = HelpText(77);
  EXPECT_NE(unknown.find("No help topic 77"), std::string::npos);
  // An unknown topic gives its message together with the full text of topic 0.
  EXPECT_NE(unknown.find(HelpText(0)), std::string::npos);
}

// An absent argument and one that is not a number both fall back to topic 0, and a leading blank
// is skipped.
TEST(ZsetupHelpTest, TopicArgument) {
  EXPECT_EQ(HelpTopicOf(nullptr), 0);
  EXPECT_EQ(HelpTopicOf("11"), 11);
  EXPECT_EQ(HelpTopicOf(" 22"), 22);
  EXPECT_EQ(HelpTopicOf("x"), 0);
}

TEST(ZsetupPagerTest, PagesUntilTheEndOrQ) {
  std::string text;
  for (int i = 1; i <= 60; ++i) text += "line " + std::to_string(i) + "\n";
  struct Case {
    const char* keys;
    bool shows_last;
    int prompts;
  } cases[] = {{"abc", true, 3}, {"aq", false, 2}, {"", false, 1}};
  for (const auto& c : cases) {
    int in[2], out[2];
    ASSERT_EQ(pipe(in), 0);
    ASSERT_EQ(pipe(out), 0);
    ASSERT_EQ(write(in[1], c.keys, strlen(c.keys)), static_cast<ssize_t>(strlen(c.keys)));
    // Closing the write end makes the pager see the end of input once the keys are used up, where
    // it would otherwise wait forever.
    close(in[1]);
    // The pager runs to its end before anything is read, in the same thread, so its whole output
    // must fit in the pipe's buffer. A much longer text would block here.
    ShowPaged(text, in[0], out[1]);
    close(out[1]);
    std::string shown;
    char buf[4096];
    ssize_t n;
    while ((n = read(out[0], buf, sizeof buf)) > 0) shown.append(buf, static_cast<std::size_t>(n));
    close(in[0]);
    close(out[0]);
    EXPECT_NE(shown.find("line 1\r\n"), std::string::npos);
    EXPECT_EQ(shown.find("line 60\r\n") != std::string::npos, c.shows_last) << c.keys;
    int prompts = 0;
    // Each prompt is counted by the "-- " it opens with; stepping on by 3 keeps the same one from
    // being found again.
    for (std::size_t p = shown.find("-- "); p != std::string::npos; p = shown.find("-- ", p + 3))
      ++prompts;
    EXPECT_EQ(prompts, c.prompts) << c.keys;
  }
}

}  // namespace
}  // namespace zsetup

namespace zsetup {
namespace {

// Vevorev.cfg line by line: each line with its name and meaning, and what
// is wrong with a value.
TEST_F(ZsetupSiteTest, LabLinesAreExplainedOneByOne) {
  // Index 0 is unused so that the indexes equal the line numbers in the report; writing from
  // begin() + 1 gives the 65 lines the checker needs.
  std::vector<std::string> lab(66);  // [1..65]
  lab[12] = "Y";
  lab[13] = "+";  // needs SCANNERS.CFG
  lab[20] = "SOMETIMES";
  lab[24] = "0";
  lab[25] = "maybe";
  lab[32] = "BLACK.LST";
  lab[34] = "20";
  lab[52] = "PROTECT.LST";  // missing
  lab[7] = "C:\\NOWHERE\\";
  // Three lines, one of them empty, are reported as 2 entries: blank lines do not count.
  site.WriteLines("BLACK.LST", {"WAREZ*.ZIP", "", "CRACK*.*"});
  site.WriteLines("Vevorev.cfg", std::vector<std::string>(lab.begin() + 1, lab.end()));
  CheckResult r = Check();
  EXPECT_EQ(r.problems, 5) << out.str();
  EXPECT_TRUE(Says("12  DescFromArchive         Y")) << out.str();
  EXPECT_TRUE(Says("+ needs SCANNERS.CFG"));
  EXPECT_TRUE(Says("not an age rule (NEW, OLD, DIZ, AVG, MOST or n%)"));
  EXPECT_TRUE(Says("PROBLEM: Y or N (upper case)"));
  EXPECT_TRUE(Says("file names and patterns that fail at once (2 entries)"));
  EXPECT_TRUE(Says("the directory to move failed files to does not exist"));
  EXPECT_TRUE(Says("note: missing: the virus scan cannot run"));
  site.WriteLines("SCANNERS.CFG", {"1,SCAN"});
  site.WriteLines("PROTECT.LST", {"FILE_ID.DIZ"});
  // Supplying the two missing files removes two problems, from 5 to 3; the faulty values
  // themselves are unchanged.
  EXPECT_EQ(Check().problems, 3) << out.str();
}

}  // namespace
}  // namespace zsetup
