// W and + on a headless browser with the real lab (the demo's scripts,
// ClamAV): the unlisted files found in name order, the date choices, "?"
// taking uploader and date from the transfer log, the credit of a known
// uploader and none for an unknown one, the transfer-log record's bytes,
// the lab's description folded into the new entry, + moving files in, and
// cancelling at every question leaving listing, log, user file and files
// as they were.
#include "commands/adopt.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "archive/commands/personalities.h"
#include "bbs/user_file.h"
#include "browser/browser_site.h"
#include "demo/archives.h"
#include "demo/site_scripts.h"
#include "dos/binary.h"
#include "dos/error.h"
#include "lab/lab_runs.h"
#include "lab/lab_site.h"
#include "lab/lab_test_tools.h"
#include "listing/writer.h"
#include "outside/commands.h"
#include "startup/lab_settings.h"

namespace {

using browser_test::BrowserSite;
using test_common::Cont;
using test_common::Line;

constexpr int kRecLen = 64, kUploadsPos = 41, kBytesPos = 55;

std::string UserRecord(const std::string& name, int uploads, double bytes) {
  std::string rec(kRecLen, ' ');
  rec.replace(0, name.size(), name);
  dos::PutU16(rec, kUploadsPos - 1, static_cast<std::uint16_t>(uploads));
  dos::PutU16(rec, kUploadsPos + 1, 0);
  rec.replace(kBytesPos - 1, 8, dos::DoubleToMbfDouble(bytes));
  rec.replace(kBytesPos - 9, 8, dos::DoubleToMbfDouble(0));
  return rec;
}

const std::string kLog =
    "(U),JANE SMITH,01-05-96,10:00,ALPHA.TXT,1,0,1640\r\n"
    "(D),TOM BAKER,01-06-96,10:00,ALPHA.TXT,1,0,1640\r\n"
    "(U),TOM BAKER,02-10-1996,11:00,ALPHA.TXT,1,0,1640\r\n"
    "(U),BOB JONES,02-01-96,09:00,BETA.TXT,1,0,1640\r\n";
const std::string kListed = Line("GAME.ZIP", 13, "03-15-95", "A game");

struct Users {
  int jane = 0, tom = 0;
  double jane_bytes = 0, tom_bytes = 0;
};

class AdoptSite : public BrowserSite {
 public:
  AdoptSite() {
    lab_test::LabSite settings;  // the lab settings of the headless lab site
    app.start.LabConfig = settings.cfg;
    app.start.Lab = startup::LabSettingsOf(settings.cfg);
    app.start.LabOptions = settings.options;
    Script("kraxscan.sh", zolt::demo::KraxscanScript());
    Script("crctest.sh", zolt::demo::CrctestScript());
    dir.Write(zolt::demo::kSignatureFile, zolt::demo::DemoSignatures());
    archive::RegisterCommands(shell, dir.path());
    outside::RegisterCommands(shell);
    clock.SetLocal({1996, 3, 20, 14, 35, 10, 0});
    auto& s = app.settings;
    s.BbsType = 1;
    s.ConfMax = 1;
    s.DefaultUploader = "SYSOP";
    s.UsersFile = "C:\\USERS";
    s.UserRecLength = kRecLen;
    s.UserUploadsPos = kUploadsPos;
    s.UserBytesPos = kBytesPos;
    s.TransferLog = "C:\\DOWNLOAD.TXT";
    app.start.MaxDescLines = 8;
    layout.MaxDescLines = 8;
    dir.Write("FILES/GAME.ZIP", "game bytes...");
    dir.Write("FILES/BETA.TXT", "beta\r\n");
    dir.Write("FILES/ALPHA.TXT", "alpha one\r\n");  // 11 bytes
    dir.Write("FILES/EMPTY.TXT", "");
    fs.SetFileTime("C:\\FILES\\ALPHA.TXT", {1995, 7, 4, 12, 0, 0});
    dir.Write("USERS", UserRecord("JANE SMITH", 3, 50000) + UserRecord("TOM BAKER", 1, 100));
    dir.Write("DOWNLOAD.TXT", kLog);
    Index({kListed});
    lab::RegisterLabCommands(commands, nullptr);
  }
  void Script(const std::string& name, const std::string& text) {
    chmod(dir.Write(name, text).c_str(), 0755);
  }
  std::string Log() const { return dir.Read("DOWNLOAD.TXT"); }
  Users Credits() const {
    const std::string u = dir.Read("USERS");
    Users r;
    r.jane = dos::GetI16(u, kUploadsPos - 1);
    r.jane_bytes = dos::MbfDoubleToDouble(u.substr(kBytesPos - 1, 8));
    r.tom = dos::GetI16(u, kRecLen + kUploadsPos - 1);
    r.tom_bytes = dos::MbfDoubleToDouble(u.substr(kRecLen + kBytesPos - 1, 8));
    return r;
  }
  static std::string Record(const std::string& user, const std::string& file) {
    return "(U)," + user + ",03-20-1996,14:35," + file + ",-,0,LOCAL\r\n";
  }
  static std::string First(const std::string& name, long size, const std::string& date) {
    return Line(name, size, date, "");
  }
};

struct AdoptCase {
  const char* name;
  const char* keys;  // the browser's keys; the last one leaves the area
  std::function<void(AdoptSite&)> setup;
  std::vector<std::string> added;  // the lines after the listed entry
  std::string records;             // appended to the transfer log
  Users users;                     // the user records afterwards
  std::vector<std::string> gone;   // files no longer in C:\FILES
};

const Users kUnchanged{3, 1, 50000, 100};

class Adopt : public ::testing::TestWithParam<AdoptCase>, public AdoptSite {
 protected:
  void SetUp() override {
    if (!lab_test::OnPath("clamscan")) GTEST_SKIP() << "clamscan not installed";
  }
};

TEST_P(Adopt, ListingLogCreditAndFiles) {
  const AdoptCase& c = GetParam();
  if (c.setup) c.setup(*this);
  BrowserSite::Run(c.keys);
  std::string expected = kListed + "\r\n";
  for (const auto& l : c.added) expected += l + "\r\n";
  EXPECT_EQ(Listing(), expected);
  EXPECT_EQ(Log(), kLog + c.records);
  const Users u = Credits();
  EXPECT_EQ(u.jane, c.users.jane);
  EXPECT_EQ(u.tom, c.users.tom);
  EXPECT_DOUBLE_EQ(u.jane_bytes, c.users.jane_bytes);
  EXPECT_DOUBLE_EQ(u.tom_bytes, c.users.tom_bytes);
  for (const char* f : {"GAME.ZIP", "ALPHA.TXT", "BETA.TXT", "EMPTY.TXT"}) {
    const bool gone = std::find(c.gone.begin(), c.gone.end(), f) != c.gone.end();
    EXPECT_EQ(dir.Has(std::string("FILES/") + f), !gone) << f;
  }
}

const std::string kTomLine = Cont("Uploaded by: Tom Baker");

INSTANTIATE_TEST_SUITE_P(
    Cases, Adopt,
    ::testing::Values(
        // ALPHA.TXT comes before BETA.TXT; the empty file is never offered.
        AdoptCase{"TypedUploaderIsCreditedAndLogged",
                  "WYCYtom baker{Enter}NNA",
                  nullptr,
                  {AdoptSite::First("ALPHA.TXT", 11, "03-20-96"), kTomLine},
                  AdoptSite::Record("TOM BAKER", "ALPHA.TXT"),
                  {3, 2, 50000, 111},
                  {}},
        AdoptCase{"FileDateFromDuvarir",
                  "WYFYtom baker{Enter}NNA",
                  nullptr,
                  {AdoptSite::First("ALPHA.TXT", 11, "07-04-95"), kTomLine},
                  AdoptSite::Record("TOM BAKER", "ALPHA.TXT"),
                  {3, 2, 50000, 111},
                  {}},
        // "?" offers the last upload record's name; Enter takes it.
        AdoptCase{"QuestionMarkTakesUploaderAndDateFromTheLog",
                  "WYCY?{Enter}{Enter}NNA",
                  nullptr,
                  {AdoptSite::First("ALPHA.TXT", 11, "02-10-96"), kTomLine},
                  AdoptSite::Record("TOM BAKER", "ALPHA.TXT"),
                  {3, 2, 50000, 111},
                  {}},
        AdoptCase{"UnknownUploaderGetsNoCredit",
                  "WYCYbob jones{Enter}NNA",
                  nullptr,
                  {AdoptSite::First("ALPHA.TXT", 11, "03-20-96"), Cont("Uploaded by: Bob Jones")},
                  AdoptSite::Record("bob jones", "ALPHA.TXT"),
                  kUnchanged,
                  {}},
        AdoptCase{"EmptyAnswerIsTheDefaultUploader",
                  "WYCY{Enter}NNA",
                  nullptr,
                  {AdoptSite::First("ALPHA.TXT", 11, "03-20-96"), Cont("Uploaded by: Sysop")},
                  AdoptSite::Record("SYSOP", "ALPHA.TXT"),
                  kUnchanged,
                  {}},
        // "A" and "N" at "Test ALL files": every file without a question
        // and without the lab; the one answer serves every file.
        AdoptCase{"AllWithoutTheLab",
                  "WANCjane smith{Enter}A",
                  nullptr,
                  {AdoptSite::First("ALPHA.TXT", 11, "03-20-96"), Cont("Uploaded by: Jane Smith"),
                   AdoptSite::First("BETA.TXT", 6, "03-20-96"), Cont("Uploaded by: Jane Smith")},
                  AdoptSite::Record("JANE SMITH", "ALPHA.TXT") +
                      AdoptSite::Record("JANE SMITH", "BETA.TXT"),
                  {5, 1, 50017, 100},
                  {}},
        // "?" kept for every file: each one's own last upload record.
        AdoptCase{"AllWithTheLogScannedForEachFile",
                  "WANC?{Enter}A",
                  nullptr,
                  {AdoptSite::First("ALPHA.TXT", 11, "02-10-96"), kTomLine,
                   AdoptSite::First("BETA.TXT", 6, "02-01-96"), Cont("Uploaded by: Bob Jones")},
                  AdoptSite::Record("TOM BAKER", "ALPHA.TXT") +
                      AdoptSite::Record("BOB JONES", "BETA.TXT"),
                  {3, 2, 50000, 111},
                  {}},
        AdoptCase{
            "DeleteAtTheQuestionAddsNothing", "WYCDNA", nullptr, {}, "", kUnchanged, {"ALPHA.TXT"}},
        AdoptCase{"NoUploaderQuestionWithoutConferences",
                  "WYCYNNA",
                  [](AdoptSite& s) { s.app.settings.ConfMax = 0; },
                  {AdoptSite::First("ALPHA.TXT", 11, "03-20-96"), Cont("Uploaded by: Sysop")},
                  AdoptSite::Record("SYSOP", "ALPHA.TXT"),
                  kUnchanged,
                  {}},
        // Cancelling at each question.
        AdoptCase{"EscAtAdoptQuestion", "W{Esc}A", nullptr, {}, "", kUnchanged, {}},
        AdoptCase{"NoAtAdoptQuestion", "WNA", nullptr, {}, "", kUnchanged, {}},
        AdoptCase{"EscAtTestAll", "WA{Esc}A", nullptr, {}, "", kUnchanged, {}},
        AdoptCase{"EscAtTheDate", "WY{Esc}A", nullptr, {}, "", kUnchanged, {}},
        AdoptCase{"EscAtAdoptThisFile", "WYC{Esc}A", nullptr, {}, "", kUnchanged, {}},
        AdoptCase{"QuitAtAdoptThisFile", "WYCQA", nullptr, {}, "", kUnchanged, {}},
        AdoptCase{"EscAtSentBy", "WYCY{Esc}A", nullptr, {}, "", kUnchanged, {}},
        AdoptCase{"EscAtThePath", "+{Esc}A", nullptr, {}, "", kUnchanged, {}},
        AdoptCase{"EscAtTheDateOfPlus",
                  "+C:\\IN\\*.*{Enter}{Esc}A",
                  [](AdoptSite& s) { s.dir.Write("IN/ALPHA.TXT", "x"); },
                  {},
                  "",
                  kUnchanged,
                  {}},
        AdoptCase{"EscAtTheMoveQuestion",
                  "+C:\\IN\\*.*{Enter}C{Esc}A",
                  [](AdoptSite& s) { s.dir.Write("IN/ALPHA.TXT", "x"); },
                  {},
                  "",
                  kUnchanged,
                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

class AdoptRuns : public ::testing::Test, public AdoptSite {
 protected:
  void SetUp() override {
    if (!lab_test::OnPath("clamscan")) GTEST_SKIP() << "clamscan not installed";
  }
};

// The lab's description (the FILE_ID.DIZ) becomes the adopted entry's,
// with the DIZ's date as the upload date (choice G).
TEST_F(AdoptRuns, LabDescriptionAndDizDateFoldedIn) {
  std::filesystem::remove(dir / "FILES/ALPHA.TXT");
  std::filesystem::remove(dir / "FILES/BETA.TXT");
  zolt::demo::WriteZip(dir / "FILES/TOOL.ZIP",
                       {{"FILE_ID.DIZ", "Handy tool v2.0\r\nDoes handy things\r\n", {1996, 3, 1}},
                        {"TOOL.EXE", "MZ program", {1996, 3, 1}}});
  const auto size = static_cast<long>(std::filesystem::file_size(dir / "FILES/TOOL.ZIP"));
  BrowserSite::Run("WYGYjane smith{Enter}YA");
  EXPECT_EQ(Listing(), kListed + "\r\n" + Line("TOOL.ZIP", size, "03-01-96", "Handy tool v2.0") +
                           "\r\n" + Cont("Does handy things") + "\r\n" +
                           Cont("Uploaded by: Jane Smith") + "\r\n");
  EXPECT_EQ(Log(), kLog + Record("JANE SMITH", "TOOL.ZIP"));
  EXPECT_NE(dir.Read("KRAXLOG.0").find("Processing C:\\FILES\\TOOL.ZIP"), std::string::npos);
}

// "N" at "Test file:" with the date from the FILE_ID.DIZ: the run that
// reads the DIZ (mode G) happens all the same, without a verdict.
TEST_F(AdoptRuns, DizDateRunsTheDescriptionOnlyLabWhenNoneWasChosen) {
  std::filesystem::remove(dir / "FILES/ALPHA.TXT");
  std::filesystem::remove(dir / "FILES/BETA.TXT");
  zolt::demo::WriteZip(dir / "FILES/TOOL.ZIP",
                       {{"FILE_ID.DIZ", "Handy tool v2.0\r\n", {1996, 2, 14}},
                        {"TOOL.EXE", "MZ program", {1996, 2, 14}}});
  const auto size = static_cast<long>(std::filesystem::file_size(dir / "FILES/TOOL.ZIP"));
  BrowserSite::Run("WYGYjane smith{Enter}NA");
  EXPECT_EQ(Listing(), kListed + "\r\n" + Line("TOOL.ZIP", size, "02-14-96", "Handy tool v2.0") +
                           "\r\n" + Cont("Uploaded by: Jane Smith") + "\r\n");
  EXPECT_EQ(dir.Read("KRAXLOG.0").find("FILE PASSED"), std::string::npos);
}

// The listing file in the download directory is never adopted.
TEST_F(AdoptRuns, TheListingItselfIsNotAdopted) {
  dir.Write("FILES/DIR1.TXT", kListed + "\r\n");
  wi = listing::WorkIndex{};
  wi.ListingPath = "C:\\FILES\\DIR1.TXT";
  listing::BuildIndex(fs, layout, wi);
  BrowserSite::Run("WANC{Enter}A");
  const std::string l = dir.Read("FILES/DIR1.TXT");
  EXPECT_EQ(l.find("DIR1.TXT"), std::string::npos) << l;
  EXPECT_NE(l.find("ALPHA.TXT"), std::string::npos) << l;
  EXPECT_NE(l.find("BETA.TXT"), std::string::npos) << l;
}

// + with the move: the file is copied in, its entry written, and only then
// does it leave its old place. A name already in the area's directory is
// not moved over it.
TEST_F(AdoptRuns, PlusMovesTheFilesIn) {
  std::filesystem::remove(dir / "FILES/ALPHA.TXT");
  std::filesystem::remove(dir / "FILES/BETA.TXT");
  dir.Write("IN/ALPHA.TXT", "alpha one\r\n");
  dir.Write("IN/BETA.TXT", "other beta\r\n");
  dir.Write("FILES/BETA.TXT", "beta\r\n");
  BrowserSite::Run("+C:\\IN\\*.*{Enter}CyYtom baker{Enter}NA");
  EXPECT_EQ(Listing(),
            kListed + "\r\n" + First("ALPHA.TXT", 11, "03-20-96") + "\r\n" + kTomLine + "\r\n");
  EXPECT_EQ(dir.Read("FILES/ALPHA.TXT"), "alpha one\r\n");
  EXPECT_FALSE(dir.Has("IN/ALPHA.TXT"));
  EXPECT_EQ(dir.Read("IN/BETA.TXT"), "other beta\r\n");
  EXPECT_EQ(dir.Read("FILES/BETA.TXT"), "beta\r\n");
  EXPECT_EQ(Log(), kLog + Record("TOM BAKER", "ALPHA.TXT"));
}

// The listing cannot be written when the run ends (a full disk): the files
// moved in by + are at both places, nothing is lost, and their entries are
// still in the work index for the next write.
TEST_F(AdoptRuns, PlusKeepsTheSourcesUntilTheListingIsWritten) {
  std::filesystem::remove(dir / "FILES/ALPHA.TXT");
  std::filesystem::remove(dir / "FILES/BETA.TXT");
  dir.Write("IN/ALPHA.TXT", "alpha one\r\n");
  dir.Write("IN/BETA.TXT", "beta\r\n");
  app.settings.ConfMax = 0;
  commands::AdoptRun run;
  run.spec = "C:\\IN\\*.*";
  run.directory = "C:\\IN\\";
  run.auto_all = true;
  run.lab = false;
  run.move = true;
  // Both copies are complete: every write from here on is the listing's.
  fs.SetWriteFault([&](std::int64_t) {
    if (dir.Has("FILES/BETA.TXT") && dir.Read("FILES/BETA.TXT") == "beta\r\n") {
      throw dos::Error(dos::kDiskFull, "C:\\DIR1.TXT");
    }
  });
  EXPECT_THROW(commands::AdoptFiles(b, run, {}), dos::Error);
  fs.SetWriteFault(nullptr);
  EXPECT_EQ(Listing(), kListed + "\r\n");
  EXPECT_EQ(dir.Read("IN/ALPHA.TXT"), "alpha one\r\n");
  EXPECT_EQ(dir.Read("IN/BETA.TXT"), "beta\r\n");
  EXPECT_EQ(dir.Read("FILES/ALPHA.TXT"), "alpha one\r\n");
  ASSERT_EQ(wi.EntryCount, 3);
  listing::WriteListing(fs, layout, clock, wi, listing::kSaveReason);
  EXPECT_EQ(Listing(), kListed + "\r\n" + First("ALPHA.TXT", 11, "03-20-96") + "\r\n" +
                           First("BETA.TXT", 6, "03-20-96") + "\r\n");
}

// No file matches: message box 8 and nothing changes.
TEST_F(AdoptRuns, NoFilesSaysSo) {
  commands::AdoptRun run;
  run.spec = "C:\\NOWHERE\\*.*";
  run.directory = "C:\\NOWHERE\\";
  const commands::AdoptTotals t = commands::AdoptFiles(b, run, {});
  EXPECT_EQ(t.adopted, 0);
  EXPECT_NE(Row(state.PromptRowOffset + 13).find("NO FILES OR PATH NOT FOUND!"), std::string::npos)
      << Row(state.PromptRowOffset + 13);
  EXPECT_EQ(wi.EntryCount, 1);
}

}  // namespace
