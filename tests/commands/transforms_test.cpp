// The description transforms over the tagged entries on one small area:
// each key's entry before and after in the written listing, and the files
// on disk before and after (name, DOS date); the conditions a rename or a
// touch reports; cancelling at the questions. The virus name comes from
// the real lab (the demo's scanner script, ClamAV).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "archive/commands/personalities.h"
#include "browser/browser_site.h"
#include "commands/browser_keys.h"
#include "commands/cdrom_rename.h"
#include "commands/date_keys.h"
#include "demo/archives.h"
#include "demo/site_scripts.h"
#include "lab/lab_runs.h"
#include "lab/lab_site.h"
#include "lab/lab_test_tools.h"
#include "listing/writer.h"
#include "outside/commands.h"
#include "screen/window.h"
#include "startup/lab_settings.h"

namespace commands {
namespace {

using browser_test::BrowserSite;
using test_common::Cont;
using test_common::Line;

using Entry = std::vector<std::string>;

// The area: two versions of a game, a name with "-", one whose CD-ROM
// name is already taken by an unlisted file, and the antivirus test file.
std::vector<Entry> Area() {
  return {{Line("GAME11.ZIP", 13, "03-15-95", "Game eleven"), Cont("Version 1.1")},
          {Line("GAME12.ZIP", 13, "04-01-95", "Game twelve"), Cont("second line")},
          {Line("GAME-1.ZIP", 13, "05-01-95", "A Demo game"), Cont("UPPER line")},
          {Line("TOOL-A.ZIP", 13, "06-01-95", "A tool")},
          {Line("EICAR.COM", 68, "06-02-95", "Test file"), Cont("by: jane smith")}};
}
const char* const kFiles[] = {"GAME11.ZIP", "GAME12.ZIP", "GAME-1.ZIP",
                              "TOOL-A.ZIP", "TOOL_A.ZIP", "EICAR.COM"};
const std::string kOldDate = "2001-01-01";

struct TransformCase {
  const char* name;
  std::vector<int> tags;
  const char* keys;                         // ends with A, which writes the listing
  std::map<int, Entry> changed;             // entry number -> its lines after
  std::map<std::string, std::string> disk;  // file -> DOS date after ("" = gone)
  bool needs_scanner = false;
};

class Transforms : public ::testing::TestWithParam<TransformCase>, public BrowserSite {
 protected:
  Transforms() {
    clock.SetLocal({1995, 3, 15, 10, 0, 0, 0});
    app.start.MaxDescLines = 8;
    layout.MaxDescLines = 8;
    outside::RegisterCommands(shell);
    for (const char* f : kFiles) {
      dir.Write(std::string("FILES/") + f,
                f == std::string("EICAR.COM") ? zolt::demo::EicarBytes() : std::string(f));
      fs.SetFileTime(std::string("C:\\FILES\\") + f, {2001, 1, 1, 12, 0, 0});
    }
    lab_test::LabSite settings;  // the lab settings of the headless lab site
    app.start.LabConfig = settings.cfg;
    app.start.Lab = startup::LabSettingsOf(settings.cfg);
    app.start.LabOptions = settings.options;
    for (const auto& [name, text] : {std::pair{"kraxscan.sh", zolt::demo::KraxscanScript()},
                                     std::pair{"crctest.sh", zolt::demo::CrctestScript()}}) {
      chmod(dir.Write(name, text).c_str(), 0755);
    }
    dir.Write(zolt::demo::kSignatureFile, zolt::demo::DemoSignatures());
    archive::RegisterCommands(shell, dir.path());
    std::vector<std::string> lines;
    for (const auto& e : Area()) lines.insert(lines.end(), e.begin(), e.end());
    Index(lines);
    RegisterBrowserKeys(commands, clip);
    lab::RegisterLabCommands(commands, nullptr);
  }
  void Tag(const std::vector<int>& entries) {
    listing::ResetTags(wi);
    for (int n : entries) {
      wi.EntryTags[static_cast<std::size_t>(n)] = 1;
      wi.TaggedBytes += 13;
    }
  }
  std::string DateOf(const std::string& file) {
    const std::string path = "C:\\FILES\\" + file;
    if (!fs.Exists(path)) return "";
    const dos::DosDateTime t = fs.GetFileTime(path);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.year, t.month, t.day);
    return text;
  }
  std::string Joined(const std::vector<Entry>& entries) {
    std::string text;
    for (const auto& e : entries)
      for (const auto& l : e) text += l + "\r\n";
    return text;
  }
  // The row of a reported condition: the line at column 20, on a screen
  // that was blank.
  static std::string Said(const std::string& line) {
    return std::string(19, ' ') + line + std::string(61 - line.size(), ' ');
  }
  EditorClipboard clip;
};

TEST_P(Transforms, EntryAndFileBeforeAndAfter) {
  const TransformCase& c = GetParam();
  if (c.needs_scanner && !lab_test::OnPath("clamscan")) GTEST_SKIP() << "clamscan not installed";
  Tag(c.tags);
  BrowserSite::Run(c.keys);
  std::vector<Entry> expected = Area();
  for (const auto& [n, lines] : c.changed) expected[static_cast<std::size_t>(n - 1)] = lines;
  EXPECT_EQ(Listing(), Joined(expected));
  std::map<std::string, std::string> disk;
  for (const char* f : kFiles) disk[f] = kOldDate;
  for (const auto& [f, date] : c.disk) disk[f] = date;
  for (const auto& [f, date] : disk) EXPECT_EQ(DateOf(f), date) << f;
}

const std::string kTape = "■ TAPE #: 12, SET #: 3  [DATE: 03-15-95]"_cp.str();

INSTANTIATE_TEST_SUITE_P(
    Keys, Transforms,
    ::testing::Values(
        // GAME12 follows GAME11 (one step): GAME11 keeps its first line;
        // GAME-1 is no newer GAME12, and the last entry is never shrunk.
        TransformCase{"ShrinkKeepsTheFirstLine",
                      {1, 2, 4},
                      "{Alt+S}yA",
                      {{1, {Line("GAME11.ZIP", 13, "03-15-95", "Game eleven")}}},
                      {}},
        TransformCase{"ShrinkAnsweredNoChangesNothing", {1}, "{Alt+S}nA", {}, {}},
        TransformCase{"CompressKeepsTheVersionLine",
                      {1},
                      "{S+F5}yA",
                      {{1, {Line("GAME11.ZIP", 13, "03-15-95", "Version 1.1")}}},
                      {}},
        TransformCase{
            "CaseLowersEveryTaggedDescription",
            {2, 3},
            "{Alt+C}y2{Enter}A",
            {{2, {Line("GAME12.ZIP", 13, "04-01-95", "game twelve"), Cont("second line")}},
             {3, {Line("GAME-1.ZIP", 13, "05-01-95", "a demo game"), Cont("upper line")}}},
            {}},
        TransformCase{"CaseCancelledChangesNothing", {2, 3}, "{Alt+C}y{Esc}A", {}, {}},
        TransformCase{"TapeNoteAfterTheLastLine",
                      {2},
                      "{Alt+T}12/3{Enter}A",
                      {{2,
                        {Line("GAME12.ZIP", 13, "04-01-95", "Game twelve"), Cont("second line"),
                         Cont(kTape)}}},
                      {}},
        TransformCase{"TapeNoteCancelled", {2}, "{Alt+T}{Esc}A", {}, {}},
        // A rename clash (TOOL_A.ZIP is on disk) leaves file and entry alone.
        TransformCase{
            "RenameTaggedToCdrom",
            {3, 4},
            "{Alt+R}yA",
            {{3, {Line("GAME_1.ZIP", 13, "05-01-95", "A Demo game"), Cont("UPPER line")}}},
            {{"GAME-1.ZIP", ""}, {"GAME_1.ZIP", kOldDate}}},
        TransformCase{
            "RenameAllNeedsNoTags",
            {},
            "{Alt+F}yA",
            {{3, {Line("GAME_1.ZIP", 13, "05-01-95", "A Demo game"), Cont("UPPER line")}}},
            {{"GAME-1.ZIP", ""}, {"GAME_1.ZIP", kOldDate}}},
        TransformCase{"RenameWithoutTagsDoesNothing", {}, "{Alt+R}A", {}, {}},
        TransformCase{"TouchSetsTheListingDates",
                      {1, 3},
                      "TyA",
                      {},
                      {{"GAME11.ZIP", "1995-03-15"}, {"GAME-1.ZIP", "1995-05-01"}}},
        TransformCase{
            "NewDateAndTouch",
            {2},
            "{Alt+D}06-30-96{Enter}yA",
            {{2, {Line("GAME12.ZIP", 13, "06-30-96", "Game twelve"), Cont("second line")}}},
            {{"GAME12.ZIP", "1996-06-30"}}},
        TransformCase{
            "NewDateWithoutTouch",
            {2},
            "{Alt+D}06-30-96{Enter}nA",
            {{2, {Line("GAME12.ZIP", 13, "06-30-96", "Game twelve"), Cont("second line")}}},
            {}},
        TransformCase{"NewDateCancelled", {2}, "{Alt+D}{Esc}A", {}, {}},
        // The scan finds the virus in EICAR.COM, whose description becomes
        // its name; GAME12.ZIP is clean and keeps its own.
        TransformCase{"VirusNameOfTheInfectedFile",
                      {2, 5},
                      "{Alt+V}yA",
                      {{5, {Line("EICAR.COM", 68, "06-02-95", "ZOLT.Sample.EICAR-Test virus")}}},
                      {},
                      true},
        TransformCase{"VirusNameAnsweredNo", {5}, "{Alt+V}nA", {}, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

class TransformChecks : public Transforms {};

// The conditions are said in the prompt window, and the pass goes on.
TEST_F(TransformChecks, RenameClashNotDosNameAndFailureSaySo) {
  std::set<std::string> listed = {"GAME11.ZIP", "GAME12.ZIP", "GAME-1.ZIP", "TOOL-A.ZIP"};
  const int row = state.PromptRowOffset + 16;

  browser::LoadEntry(b, 4);  // TOOL-A.ZIP -> TOOL_A.ZIP, which is on disk
  EXPECT_EQ(RenameEntryToCdrom(b, listed), CdromRenameResult::kClash);
  EXPECT_EQ(Row(row), Said(" ALREADY EXISTS: TOOL_A.ZIP"));

  // A clash with another entry's name, the file not on disk.
  listed.insert("GAME_1.ZIP");
  browser::LoadEntry(b, 3);
  EXPECT_EQ(RenameEntryToCdrom(b, listed), CdromRenameResult::kClash);
  listed.erase("GAME_1.ZIP");

  // The file is missing: the rename fails and the entry keeps its name.
  std::filesystem::remove(dir / "FILES/GAME-1.ZIP");
  EXPECT_EQ(RenameEntryToCdrom(b, listed), CdromRenameResult::kFailed);
  EXPECT_EQ(Row(row), Said(" CANNOT RENAME: GAME-1.ZIP"));

  // Dropped characters can leave a name DOS cannot hold.
  b.index.Current.EntryText[1] = "{}.ZIP";
  EXPECT_EQ(RenameEntryToCdrom(b, listed), CdromRenameResult::kNotDosName);
  EXPECT_EQ(Row(row), Said(" NOT A DOS NAME: .ZIP"));

  EXPECT_EQ(FirstLineOf(3).substr(0, 12), "GAME-1.ZIP  ");
  EXPECT_EQ(FirstLineOf(4).substr(0, 12), "TOOL-A.ZIP  ");
  EXPECT_EQ(DateOf("TOOL_A.ZIP"), kOldDate);
  EXPECT_EQ(DateOf("TOOL-A.ZIP"), kOldDate);
}

TEST_F(TransformChecks, TouchReportsMissingAndReadOnlyFiles) {
  const int row = state.PromptRowOffset + 16;
  fs.SetReadOnly("C:\\FILES\\GAME11.ZIP", true);
  browser::LoadEntry(b, 1);
  EXPECT_EQ(TouchEntryFile(b), TouchResult::kReadOnly);
  EXPECT_EQ(Row(row), Said(" READ-ONLY, NOT TOUCHED: GAME11.ZIP"));
  EXPECT_EQ(DateOf("GAME11.ZIP"), kOldDate);

  std::filesystem::remove(dir / "FILES/GAME12.ZIP");
  browser::LoadEntry(b, 2);
  EXPECT_EQ(TouchEntryFile(b), TouchResult::kMissing);
  EXPECT_EQ(Row(row), Said(" FILE NOT FOUND: GAME12.ZIP"));

  // An off-line entry has no date to give its file.
  browser::LoadEntry(b, 3);
  b.index.Current.EntryText[3] = "OFF-LINE";
  EXPECT_EQ(TouchEntryFile(b), TouchResult::kNoDate);
  EXPECT_EQ(DateOf("GAME-1.ZIP"), kOldDate);
}

}  // namespace
}  // namespace commands
