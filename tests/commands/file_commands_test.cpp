// The file commands on a headless browser: move and copy (fast move, copy
// and verify, a file already there, space, tape notes, the same listing),
// delete and nuke (options, markers, credit, the transfer log, the macro),
// on-line status and the tagging variants, and crash safety: a move or a
// delete stopped at every step leaves every file and entry in place.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bbs/user_file.h"
#include "browser/browser_site.h"
#include "commands/browser_keys.h"
#include "commands/delete_files.h"
#include "commands/listing_append.h"
#include "commands/move_files.h"
#include "commands/online_status.h"
#include "dos/binary.h"
#include "dos/files.h"
#include "listing/idx.h"
#include "listing/writer.h"
#include "outside/commands.h"
#include "video/keys.h"

namespace commands {
namespace {

using browser_test::BrowserSite;
using test_common::Cont;
using test_common::Line;

constexpr int kRecLen = 64, kUploadsPos = 41, kBytesPos = 55;

std::string UserRecord(const std::string& name, int uploads, int downloads, double up,
                       double down) {
  std::string rec(kRecLen, ' ');
  rec.replace(0, name.size(), name);
  dos::PutU16(rec, kUploadsPos - 1, static_cast<std::uint16_t>(uploads));
  dos::PutU16(rec, kUploadsPos + 1, static_cast<std::uint16_t>(downloads));
  rec.replace(kBytesPos - 1, 8, dos::DoubleToMbfDouble(up));
  rec.replace(kBytesPos - 9, 8, dos::DoubleToMbfDouble(down));
  return rec;
}

class FileCommands : public ::testing::Test, public BrowserSite {
 protected:
  FileCommands() {
    auto& s = app.settings;
    s.BbsType = 1;
    s.ConfMax = 1;
    s.FastMove = true;
    s.UsersFile = "C:\\USERS";
    s.UserRecLength = kRecLen;
    s.UserUploadsPos = kUploadsPos;
    s.UserBytesPos = kBytesPos;
    s.TransferLog = "C:\\DOWNLOAD.TXT";
    s.MacroSetting = "C:\\";
    s.ProgramVersion = "1.05";
    app.start.MaxDescLines = 8;
    app.start.UploaderKeywords = {"", "", "UPLOADER:", "BY:", "BY "};
    layout.MaxDescLines = 8;
    outside::RegisterCommands(shell);
    dir.Mkdir("FILES2");
    for (const char* f : {"GAME.ZIP", "TOOL.ZIP", "DEMO.ZIP"}) {
      dir.Write(std::string("FILES/") + f, std::string(f) + " bytes");
    }
    Index({Line("GAME.ZIP", 13, "03-15-95", "A game"), Cont("Uploaded by: JANE SMITH"),
           Line("TOOL.ZIP", 13, "04-01-95", "A tool"), Line("DEMO.ZIP", 13, "05-01-95", "A demo"),
           Cont("second line")});
    dir.Write("DIR2.TXT", Line("OLD.ZIP", 5, "01-01-95", "Already here") + "\r\n");
    target = {"C:\\DIR2.TXT", "C:\\FILES2\\", "Second area", 0, 2};
    dir.Write("USERS", UserRecord("JANE SMITH", 3, 10, 50000, 9000) +
                           UserRecord("TOM BAKER", 1, 5, 100, 5000) +
                           UserRecord("EARLY BIRD", 1, 5, 100, 5000));
    dir.Write("DOWNLOAD.TXT",
              "(U),JANE SMITH,03-15-95,18:02,GAME.ZIP,1,0,1640\r\n"
              "(D),EARLY BIRD,03-14-95,18:02,GAME.ZIP,1,0,1640\r\n"
              "(D),TOM BAKER,03-20-95,20:44,GAME.ZIP,2,0,1420\r\n");
    RegisterBrowserKeys(commands, clip);
  }

  // Runs the browser; a run ends with A, which writes the listing and drops
  // the work files, so the next run indexes the listing afresh.
  void Keys(const std::string& keys) {
    Reindex();
    BrowserSite::Run(keys);
  }
  void Reindex() {
    if (dir.Has("ZLTWORK/FILES.ZLT")) return;
    wi = listing::WorkIndex{};
    wi.ListingPath = "C:\\DIR1.TXT";
    listing::BuildIndex(fs, layout, wi);
  }
  void TagEntries(std::initializer_list<int> entries) {
    listing::ResetTags(wi);
    for (int n : entries) {
      wi.EntryTags[static_cast<std::size_t>(n)] = 1;
      wi.TaggedBytes += 13;
    }
  }
  MoveTotals Move(bool copy = false, StepHook hook = {}) {
    MoveRun run;
    run.copy = copy;
    run.target = target;
    run.on_step = std::move(hook);
    return MoveTaggedFiles(b, run);
  }
  // The current listing as the program leaves it (written from the work index).
  std::string WrittenListing() {
    listing::WriteListing(fs, layout, clock, wi, listing::kSaveReason);
    return Listing();
  }
  std::string Target() { return dir.Read("DIR2.TXT"); }
  bbs::CreditResult User(int n) {
    bbs::UserFile users(fs, "C:\\USERS", {1, kRecLen, kUploadsPos, kBytesPos, ""});
    const std::string rec = users.ReadRecord(n);
    bbs::CreditResult r;
    r.new_count = dos::GetI16(rec, kUploadsPos - 1);
    r.old_count = dos::GetI16(rec, kUploadsPos + 1);  // downloads
    r.new_bytes = dos::MbfDoubleToDouble(rec.substr(kBytesPos - 1, 8));
    r.old_bytes = dos::MbfDoubleToDouble(rec.substr(kBytesPos - 9, 8));
    return r;
  }

  MoveTarget target;
  EditorClipboard clip;
};

TEST_F(FileCommands, MoveTwoTaggedFilesByRenameOrByCopy) {
  for (const bool fast : {true, false}) {
    SCOPED_TRACE(fast ? "fast" : "copy");
    app.settings.FastMove = fast;
    TagEntries({1, 3});
    const MoveTotals t = Move();
    EXPECT_EQ(t.files, 2);
    EXPECT_EQ(Target(), Line("OLD.ZIP", 5, "01-01-95", "Already here") + "\r\n" +
                            Line("GAME.ZIP", 13, "03-15-95", "A game") + "\r\n" +
                            Cont("Uploaded by: JANE SMITH") + "\r\n" +
                            Line("DEMO.ZIP", 13, "05-01-95", "A demo") + "\r\n" +
                            Cont("second line") + "\r\n");
    EXPECT_TRUE(dir.Has("FILES2/GAME.ZIP"));
    EXPECT_TRUE(dir.Has("FILES2/DEMO.ZIP"));
    EXPECT_FALSE(dir.Has("FILES/GAME.ZIP"));
    EXPECT_EQ(dir.Read("FILES2/DEMO.ZIP"), "DEMO.ZIP bytes");
    EXPECT_EQ(wi.EntryCount, 1);
    EXPECT_EQ(WrittenListing(), Line("TOOL.ZIP", 13, "04-01-95", "A tool") + "\r\n");
    // Back for the next round.
    dir.Write("DIR2.TXT", Line("OLD.ZIP", 5, "01-01-95", "Already here") + "\r\n");
    for (const char* f : {"GAME.ZIP", "DEMO.ZIP"}) {
      std::filesystem::rename(dir / (std::string("FILES2/") + f),
                              dir / (std::string("FILES/") + f));
    }
    Index({Line("GAME.ZIP", 13, "03-15-95", "A game"), Cont("Uploaded by: JANE SMITH"),
           Line("TOOL.ZIP", 13, "04-01-95", "A tool"), Line("DEMO.ZIP", 13, "05-01-95", "A demo"),
           Cont("second line")});
  }
}

TEST_F(FileCommands, MoveAppendsTheTargetsIndexRecord) {
  // An .IDX of one header record beside the target listing.
  const std::string before = Target();
  dir.Write("DIR2.IDX",
            listing::HeaderIdxRecord(static_cast<std::int64_t>(before.size()), 0, 0, 0));
  TagEntries({2});
  Move();
  const std::string idx = dir.Read("DIR2.IDX");
  ASSERT_EQ(idx.size(), 32u);
  EXPECT_EQ(idx.substr(16, 11), "TOOL    ZIP");
  EXPECT_EQ(static_cast<unsigned char>(idx[29]), before.size());  // offset of the new entry
}

TEST_F(FileCommands, CopyLeavesTheListingsAlone) {
  TagEntries({2});
  const MoveTotals t = Move(true);
  EXPECT_EQ(t.files, 1);
  EXPECT_TRUE(dir.Has("FILES/TOOL.ZIP"));
  EXPECT_EQ(dir.Read("FILES2/TOOL.ZIP"), "TOOL.ZIP bytes");
  EXPECT_EQ(Target(), Line("OLD.ZIP", 5, "01-01-95", "Already here") + "\r\n");
  EXPECT_EQ(wi.EntryCount, 3);
  EXPECT_EQ(wi.EntryTags[2], 0);
}

TEST_F(FileCommands, AFileAlreadyInTheTargetIsNeverOverwritten) {
  for (const bool fast : {true, false}) {
    app.settings.FastMove = fast;
    dir.Write("FILES2/TOOL.ZIP", "another file");
    TagEntries({2});
    EXPECT_EQ(Move().files, 0);
    EXPECT_EQ(dir.Read("FILES2/TOOL.ZIP"), "another file");
    EXPECT_EQ(dir.Read("FILES/TOOL.ZIP"), "TOOL.ZIP bytes");
    EXPECT_EQ(wi.EntryCount, 3);
    EXPECT_EQ(Target().find("TOOL.ZIP"), std::string::npos);
  }
}

TEST_F(FileCommands, TooLittleSpaceOrAShortCopyKeepsFileAndEntry) {
  app.settings.FastMove = false;
  app.start.DriveFree['C' - 'A'] = 10;  // listed 13 bytes > 10 free
  TagEntries({2});
  EXPECT_EQ(Move().files, 0);
  EXPECT_TRUE(dir.Has("FILES/TOOL.ZIP"));
  EXPECT_FALSE(dir.Has("FILES2/TOOL.ZIP"));
  // A copy program that runs out of space part-way.
  app.start.DriveFree['C' - 'A'] = 1e9;
  shell.Register("COPY", [this](dos::CommandContext& c) {
    dir.Write("FILES2/TOOL.ZIP", "TOOL");
    (void)c;
    return 0;
  });
  TagEntries({2});
  EXPECT_EQ(Move().files, 0);
  EXPECT_EQ(dir.Read("FILES/TOOL.ZIP"), "TOOL.ZIP bytes");
  EXPECT_FALSE(dir.Has("FILES2/TOOL.ZIP"));  // the short copy is not left behind
  EXPECT_EQ(wi.EntryCount, 3);
  EXPECT_EQ(Target().find("TOOL.ZIP"), std::string::npos);
}

TEST_F(FileCommands, MissingFileMovesItsEntryAndAnEmptyFileIsRecreated) {
  app.settings.FastMove = false;
  std::filesystem::remove(dir / "FILES/GAME.ZIP");
  dir.Write("FILES/TOOL.ZIP", "");
  TagEntries({1, 2});
  EXPECT_EQ(Move().files, 2);
  EXPECT_NE(Target().find("GAME.ZIP"), std::string::npos);
  EXPECT_FALSE(dir.Has("FILES2/GAME.ZIP"));
  EXPECT_TRUE(dir.Has("FILES2/TOOL.ZIP"));
  EXPECT_EQ(dir.Read("FILES2/TOOL.ZIP"), "");
}

TEST_F(FileCommands, TapeNoteOnEveryMovedEntry) {
  TagEntries({1, 2, 3});
  MoveRun run;
  run.target = target;
  run.TapeNote = "■ TAPE #: 12, SET #: 3"_cp.str();
  MoveTaggedFiles(b, run);
  const std::string t = Target();
  std::size_t count = 0;
  for (auto p = t.find(run.TapeNote); p != std::string::npos; p = t.find(run.TapeNote, p + 1)) {
    ++count;
  }
  EXPECT_EQ(count, 3u);
  // Never the first description line: TOOL.ZIP had one line.
  EXPECT_NE(t.find(Line("TOOL.ZIP", 13, "04-01-95", "A tool") + "\r\n" + Cont(run.TapeNote)),
            std::string::npos)
      << t;
}

TEST(TapeNote, ReplacesAnOldNoteOrGoesAfterTheLastLine) {
  const std::string note = "■ TAPE #: 2"_cp.str();
  struct Case {
    std::vector<std::string> lines;  // from element 4
    std::vector<std::string> expect;
  };
  const Case cases[] = {
      {{"One"}, {"One", note}},
      {{"One", "Two"}, {"One", "Two", note}},
      {{"One", "■ TAPE #: 1"_cp.str(), "x"}, {"One", note, "x"}},
      {{"One", ""}, {"One", note}},
  };
  for (const auto& c : cases) {
    listing::CurrentEntry e;
    for (std::size_t i = 0; i < c.lines.size(); ++i) e.EntryText[4 + i] = c.lines[i];
    e.EntryLast = 3 + static_cast<int>(c.lines.size());
    PlaceTapeNote(e, note, 20);
    std::vector<std::string> got;
    for (int i = 4; i <= e.EntryLast; ++i) got.push_back(e.EntryText[static_cast<std::size_t>(i)]);
    EXPECT_EQ(got, c.expect);
  }
}

TEST_F(FileCommands, MoveIntoTheSameListingAndPathReappendsTheEntry) {
  target = {"C:\\DIR1.TXT", "C:\\FILES\\", "Test Files", 0, 1};
  TagEntries({1});
  EXPECT_EQ(Move().files, 1);
  EXPECT_EQ(WrittenListing(), Line("TOOL.ZIP", 13, "04-01-95", "A tool") + "\r\n" +
                                  Line("DEMO.ZIP", 13, "05-01-95", "A demo") + "\r\n" +
                                  Cont("second line") + "\r\n" +
                                  Line("GAME.ZIP", 13, "03-15-95", "A game") + "\r\n" +
                                  Cont("Uploaded by: JANE SMITH") + "\r\n");
  EXPECT_TRUE(dir.Has("FILES/GAME.ZIP"));
}

// A move stopped at each step (as a kill or a full disk would stop it):
// every file and every entry is still there, in the source or the target,
// as the listings on disk hold them.
TEST_F(FileCommands, MoveStoppedAtEveryStepLosesNothing) {
  const std::string source_listing = Listing();
  for (const bool fast : {true, false}) {
    for (const char* stop : {"copied", "appended", "source deleted"}) {
      SCOPED_TRACE(std::string(fast ? "fast " : "copy ") + stop);
      app.settings.FastMove = fast;
      dir.Write("DIR1.TXT", source_listing);
      dir.Write("DIR2.TXT", "");
      for (const char* f : {"GAME.ZIP", "DEMO.ZIP"}) {
        std::filesystem::remove(dir / (std::string("FILES2/") + f));
        dir.Write(std::string("FILES/") + f, std::string(f) + " bytes");
      }
      Index({Line("GAME.ZIP", 13, "03-15-95", "A game"), Cont("Uploaded by: JANE SMITH"),
             Line("TOOL.ZIP", 13, "04-01-95", "A tool"), Line("DEMO.ZIP", 13, "05-01-95", "A demo"),
             Cont("second line")});
      TagEntries({1, 3});
      int calls = 0;
      const std::string at = stop;
      EXPECT_THROW(Move(false,
                        [&](const char* step) {
                          // The second file's step: the first is done by then.
                          if (at == step && ++calls == 2) throw std::runtime_error("killed");
                        }),
                   std::runtime_error);
      // What a restart finds: the listings and files on disk.
      const std::string src = Listing(), dst = Target();
      for (const char* f : {"GAME.ZIP", "DEMO.ZIP"}) {
        const bool in_src = src.find(f) != std::string::npos;
        const bool in_dst = dst.find(f) != std::string::npos;
        EXPECT_TRUE(in_src || in_dst) << f;
        EXPECT_TRUE(dir.Has(std::string("FILES/") + f) || dir.Has(std::string("FILES2/") + f)) << f;
        // An entry that reached the target has its file there.
        if (in_dst) {
          EXPECT_TRUE(dir.Has(std::string("FILES2/") + f)) << f;
        }
      }
      // The first file is wholly moved.
      EXPECT_TRUE(dir.Has("FILES2/GAME.ZIP"));
      EXPECT_FALSE(dir.Has("FILES/GAME.ZIP"));
      EXPECT_EQ(dst.find("DEMO.ZIP") != std::string::npos, at != "copied");
    }
  }
}

TEST_F(FileCommands, AFullTargetListingLeavesTheFileWhereItWas) {
  app.settings.FastMove = true;
  target.ListingPath = "C:\\GONE\\DIR2.TXT";  // its directory is missing
  TagEntries({2});
  EXPECT_EQ(Move().files, 0);
  EXPECT_TRUE(dir.Has("FILES/TOOL.ZIP"));
  EXPECT_FALSE(dir.Has("FILES2/TOOL.ZIP"));
  EXPECT_EQ(wi.EntryCount, 3);
}

// ------------------------------------------------------------------ delete

struct DeleteCase {
  const char* name;
  const char* answers;  // the three (y/N) answers and the 0-byte question
  int entries_left;
  const char* date;  // date column of TOOL.ZIP afterwards ("" when dropped)
  bool file_left;
  bool empty_file;
};

class DeleteOptionsTest : public FileCommands, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteOptionsTest, KeysAndResults) {
  const DeleteCase& c = GetParam();
  TagEntries({2});
  Keys(std::string("Dy") + c.answers + "A");
  const std::string l = Listing();
  int entries = 0;
  for (const char* f : {"GAME.ZIP", "TOOL.ZIP", "DEMO.ZIP"})
    entries += l.find(f) != std::string::npos;
  EXPECT_EQ(entries, c.entries_left) << l;
  if (*c.date) {
    EXPECT_NE(l.find(Line("TOOL.ZIP", 13, c.date, "A tool")), std::string::npos) << l;
  }
  EXPECT_EQ(dir.Has("FILES/TOOL.ZIP"), c.file_left);
  if (c.empty_file) {
    EXPECT_EQ(dir.Read("FILES/TOOL.ZIP"), "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Delete, DeleteOptionsTest,
    ::testing::Values(
        DeleteCase{"descriptions only", "n{Enter}y{Enter}n{Enter}", 2, "", true, false},
        DeleteCase{"erase only", "y{Enter}n{Enter}n{Enter}n", 3, "DELETED ", false, false},
        DeleteCase{"erase, 0-byte", "y{Enter}n{Enter}n{Enter}y", 3, "OFF-LINE", true, true},
        DeleteCase{"all N", "{Enter}{Enter}{Enter}", 3, "04-01-95", true, false},
        DeleteCase{"Esc", "{Esc}", 3, "04-01-95", true, false}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(FileCommands, DeleteRefusedByTheNoDeleteSwitch) {
  app.start.SwitchFlags = startup::Switches{.NoDelete = true};
  TagEntries({2});
  Keys("D{Esc}{Esc}");
  EXPECT_TRUE(dir.Has("FILES/TOOL.ZIP"));
  EXPECT_NE(Listing().find("TOOL.ZIP"), std::string::npos);
}

TEST_F(FileCommands, DeleteStoppedBeforeEachEraseHasItsMarkersOnDisk) {
  TagEntries({1, 2});
  console.Type("yy{Enter}n{Enter}n{Enter}n");
  int erased = 0;
  EXPECT_THROW(DeleteOrNuke(b, false,
                            [&](const std::string&) {
                              if (++erased == 2) throw std::runtime_error("killed");
                            }),
               std::runtime_error);
  // The listing says DELETED for both before any file went.
  const std::string l = Listing();
  EXPECT_NE(l.find(Line("GAME.ZIP", 13, "DELETED ", "A game")), std::string::npos) << l;
  EXPECT_NE(l.find(Line("TOOL.ZIP", 13, "DELETED ", "A tool")), std::string::npos) << l;
  EXPECT_FALSE(dir.Has("FILES/GAME.ZIP"));
  EXPECT_TRUE(dir.Has("FILES/TOOL.ZIP"));
}

// ------------------------------------------------------------------- nuke

TEST_F(FileCommands, NukeWithAMacroTakesTheCreditAndGivesTheDownloadsBack) {
  dir.Write("Macros", "[-NUKE-]\r\n03) Warez,2,Pirated software\r\n[-END-]\r\n");
  TagEntries({1});
  // Sure; no 0-byte file; the uploader from "Uploaded by:"; macro 3 with
  // its multiplier 2; give the downloads back.
  Keys("{Ctrl+N}yn3{Enter}{Enter}yA");
  const std::string l = Listing();
  EXPECT_NE(l.find(Line("GAME.ZIP", 0, "DELETED ", "").substr(0, 12) + "  *NUKED*  DELETED "),
            std::string::npos)
      << l;
  EXPECT_NE(l.find("FILE WAS NUKED!!!"), std::string::npos);
  EXPECT_NE(l.find(Cont("Uploaded by: JANE SMITH")), std::string::npos);
  EXPECT_FALSE(dir.Has("FILES/GAME.ZIP"));
  // Uploader: one upload and 2 x 14 bytes fewer (the file on disk is
  // larger than listed: the larger size counts).
  EXPECT_EQ(User(1).new_count, 2);
  EXPECT_DOUBLE_EQ(User(1).new_bytes, 50000 - 28);
  // TOM BAKER downloaded after the listing date: his download is given back;
  // EARLY BIRD's came before it.
  EXPECT_EQ(User(2).old_count, 4);
  EXPECT_DOUBLE_EQ(User(2).old_bytes, 5000 - 14);
  EXPECT_EQ(User(3).old_count, 5);
  const auto log = dos::ReadAllLines(fs, "C:\\ZOLTNUKE.LOG");
  ASSERT_EQ(log.size(), 8u);
  EXPECT_EQ(log[4], "JANE SMITH");
  EXPECT_EQ(log[5], "CREDIT NUKED x 2");
}

TEST_F(FileCommands, NukeWithoutConferencesTakesNoCredit) {
  app.settings.ConfMax = 0;
  TagEntries({1});
  Keys("{Ctrl+N}ynA");
  EXPECT_EQ(User(1).new_count, 3);
  EXPECT_FALSE(dir.Has("FILES/GAME.ZIP"));
  EXPECT_NE(Listing().find("DELETED "), std::string::npos);
  EXPECT_FALSE(dir.Has("ZOLTNUKE.LOG"));
}

// A BBS node holding the uploader's record: the nuke reports it and the
// record is not written over.
TEST_F(FileCommands, NukeNeverWritesOverALockedUserRecord) {
  const std::string host = dir / "USERS";
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t pid = fork();
  if (pid == 0) {
    int fd = open(host.c_str(), O_RDWR);
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = kRecLen;
    fcntl(fd, F_SETLKW, &fl);
    char c = 1;
    if (write(ready[1], &c, 1) != 1) _exit(2);
    pause();
    _exit(0);
  }
  char c;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  const std::string before = dir.Read("USERS").substr(0, kRecLen);
  TagEntries({1});
  console.Type("yn{Enter}{Enter}n");
  DeleteOrNuke(b, true, {}, std::chrono::milliseconds(20));
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  EXPECT_EQ(dir.Read("USERS").substr(0, kRecLen), before);
  EXPECT_NE(Listing().find("*NUKED*"), std::string::npos);
}

// --------------------------------------------------------------- on-line

TEST_F(FileCommands, OffLineAndBackOnLine) {
  std::filesystem::remove(dir / "FILES/TOOL.ZIP");
  Keys("OyA");
  EXPECT_NE(Listing().find(Line("TOOL.ZIP", 13, "OFF-LINE", "A tool")), std::string::npos)
      << Listing();
  // The file comes back with 20 bytes: DUVARIR's list gives its date.
  dir.Write("FILES/TOOL.ZIP", std::string(20, 'x'));
  fs.SetFileTime("C:\\FILES\\TOOL.ZIP", {1995, 6, 30, 12, 0, 0});
  Keys("OyA");
  EXPECT_NE(Listing().find(Line("TOOL.ZIP", 20, "06-30-95", "A tool")), std::string::npos)
      << Listing();
}

TEST_F(FileCommands, TagMissingAndOlderThanADate) {
  std::filesystem::remove(dir / "FILES/DEMO.ZIP");
  UpdateOnlineStatus(b, video::CtrlKey('O'));
  EXPECT_EQ(wi.EntryTags[1], 0);
  EXPECT_EQ(wi.EntryTags[3], 1);
  EXPECT_DOUBLE_EQ(wi.TaggedBytes, 13);
  listing::ResetTags(wi);
  console.Type("04-15-95{Enter}");
  const double days = AskDate(ui, 1).days;
  UpdateOnlineStatus(b, video::CtrlKey('D'), days);
  EXPECT_EQ(wi.EntryTags[1], 1);
  EXPECT_EQ(wi.EntryTags[2], 1);
  EXPECT_EQ(wi.EntryTags[3], 0);
  console.Type("{Esc}");
  EXPECT_EQ(AskDate(ui, 1).days, 0);
}

}  // namespace
}  // namespace commands

namespace commands {
namespace {

// Alt+A: the DIZ maker's description for each tagged file, in the listing
// and handed to the archiver; a RAR is handed over too (its archiver refuses
// with its own line) and its entry keeps the new description.
TEST_F(FileCommands, DizMakerDescribesEveryDiskAndAddsItToTheArchive) {
  dir.Write("FILES/GAME.RAR", "rar");
  Index({Line("GAME.ZIP", 13, "03-15-95", "A game"), Line("GAME.RAR", 3, "03-15-95", "Part 2")});
  for (const char* cmd : {"PKZIP", "PKUNZIP", "RAR"}) Record(cmd);
  TagEntries({1, 2});
  Keys("{Alt+A}yFOO{Enter}{Enter}2{Enter}A");
  const std::string l = Listing();
  EXPECT_NE(
      l.find(Line("GAME.ZIP", 13, "03-15-95", "FOO" + std::string(26, ' ') + " DiSK [xx of 2]") +
             "\r\n" + Cont(" RELEASE [01/01/95]")),
      std::string::npos)
      << l;
  EXPECT_NE(l.find(Line("GAME.RAR", 3, "03-15-95", "FOO")), std::string::npos) << l;
  EXPECT_EQ(
      ran, (std::vector<std::string>{"PKUNZIP -o C:\\FILES\\GAME.ZIP FILE_ID.DIZ",
                                     "PKZIP C:\\FILES\\GAME.ZIP C:\\ZLTWORK\\FILE_ID.DIZ",
                                     "RAR a -ep -y C:\\FILES\\GAME.RAR C:\\ZLTWORK\\FILE_ID.DIZ"}));
  EXPECT_FALSE(dir.Has("UPDESC.KRX"));
}

}  // namespace
}  // namespace commands

namespace commands {
namespace {

TEST_F(FileCommands, BonusAddsCreditAndLinesWarningOnlyLogs) {
  dir.Write("Macros",
            "[-NUKE-]\r\n[-BONUS-]\r\n01) Great,3,Thanks for a great upload\r\n"
            "[-WARNINGS-]\r\n01) Ads,0,Please remove ads\r\n[-END-]\r\n");
  TagEntries({1});
  Keys("{Ctrl+B}y1{Enter}{Enter}A");
  const std::string l = Listing();
  EXPECT_NE(l.find(Cont("Uploaded by: JANE SMITH") + "\r\n" + Cont("@X0ABONUS TO JANE SMITH x 3") +
                   "\r\n" + Cont("@X0A■ THANKS FOR A GREAT UPLOAD"_cp.str())),
            std::string::npos)
      << l;
  EXPECT_EQ(User(1).new_count, 3);
  EXPECT_DOUBLE_EQ(User(1).new_bytes, 50000 + 3 * 14);
  Reindex();
  TagEntries({1});
  Keys("{Ctrl+W}1{Enter}A");
  const auto log = dos::ReadAllLines(fs, "C:\\ZOLTNUKE.LOG");
  ASSERT_EQ(log.size(), 16u);
  EXPECT_EQ(log[5], "CREDIT BONUS x 3");
  EXPECT_EQ(log[13], "THIS IS A WARNING");
  EXPECT_EQ(log[14], "PLEASE REMOVE ADS");
  EXPECT_DOUBLE_EQ(User(1).new_bytes, 50000 + 3 * 14);
}

}  // namespace
}  // namespace commands

namespace commands {
namespace {

// No at the question, Esc at the conference, an empty tag list: nothing moves.
TEST_F(FileCommands, MoveCancelledAtItsQuestionsChangesNothing) {
  TagEntries({1});
  Keys("MnA");
  Reindex();
  TagEntries({1});
  Keys("My{Esc}A");
  EXPECT_TRUE(dir.Has("FILES/GAME.ZIP"));
  EXPECT_NE(Listing().find("GAME.ZIP"), std::string::npos);
  EXPECT_EQ(Target(), Line("OLD.ZIP", 5, "01-01-95", "Already here") + "\r\n");
  // Copy: an empty path, or the area's own directory, is no target.
  Reindex();
  TagEntries({2});
  Keys("Cy{Enter}A");
  Reindex();
  TagEntries({2});
  Keys("Cyc:\\files{Enter}A");
  EXPECT_FALSE(dir.Has("FILES2/TOOL.ZIP"));
  EXPECT_EQ(dir.Read("FILES/TOOL.ZIP"), "TOOL.ZIP bytes");
}

}  // namespace
}  // namespace commands
