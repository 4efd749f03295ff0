// The archive viewer headless: its listing screen, tagging, the member and
// tagged commands on real archives made by the archiver commands, the ZAP
// and protect list entries, nested archives and the uncompress mode.
#include <gtest/gtest.h>
#include <utime.h>

#include <ctime>
#include <memory>

#include "archive/archive.h"
#include "archive/commands/personalities.h"
#include "common/screen_rows.h"
#include "outside/commands.h"
#include "screen/screen_fixture.h"
#include "video/headless.h"
#include "viewers/archive_viewer.h"
#include "viewers/archiver_rows.h"
#include "viewers/viewer_listing.h"

namespace viewers {
namespace {

using test_common::ExpectRow;

class ViewerTest : public ::testing::Test, public screen::testing::ScreenRig {
 protected:
  void SetUp() override {
    archive::RegisterCommands(shell, dir.path());
    outside::RegisterCommands(shell);
    WriteHostFile("README.TXT", "Read me first\r\nSecond line\r\n");
    WriteHostFile("BBSAD.TXT", "Call the best BBS!\r\n");
    WriteHostFile("GAME.EXE", std::string(2000, 'g'));
    // The members' dates as the listing shows them: 03-15-95 14:30 local.
    std::tm t{};
    t.tm_year = 95;
    t.tm_mon = 2;
    t.tm_mday = 15;
    t.tm_hour = 14;
    t.tm_min = 30;
    t.tm_isdst = -1;
    const utimbuf when{std::mktime(&t), std::mktime(&t)};
    for (const char* name : {"README.TXT", "BBSAD.TXT", "GAME.EXE"})
      ASSERT_EQ(utime((dir / name).c_str(), &when), 0) << name;
    ASSERT_EQ(shell.Run("PKZIP -a C:\\GAME.ZIP C:\\README.TXT C:\\BBSAD.TXT C:\\GAME.EXE >NUL"), 0);
    in.path = "C:\\";
    in.file = "GAME.ZIP";
    in.zap_list = "ZAPLIST.TXT";
    in.protect_list = "PROTECT.TXT";
  }
  std::vector<std::string> Members(const std::string& host) {
    std::vector<std::string> out;
    auto a = archive::OpenArchive(dir / host);
    for (const auto& m : a->members()) out.push_back(m.name);
    return out;
  }
  ViewerInputs in;
};

TEST_F(ViewerTest, ListingScreenAndLeaving) {
  console.Type("{Esc}");
  RunViewer(ui, in);
  // After leaving, the screen still shows the viewer as last drawn.
  // Row 2: the title, then the host's free memory from column 69; the
  // status row: the key help, the date and time of the virtual clock.
  EXPECT_EQ(console.TextAt(2, 1, 68),
            "                               « ARCHIVE VIEWER »                   ");
  EXPECT_EQ(console.TextAt(2, 69, 5), "(Mem:");
  ExpectRow(console, 24,
            " ↑↓│F1=Help│Space=Tag│<A>dd│<D>el│<E>dit│<L>ist│<T>ype│<V>iew  01-01-95 ≡ 00:00");
  // The archiver's listing, its members in the archive's order.
  test_common::ExpectRows(
      console, 4,
      {" Archive:  C:\\GAME.ZIP", "",
       "  Length  Method   Size  Ratio   Date    Time    CRC-32  Attr  Name",
       "  ------  ------   ----  -----   ----    ----   -------- ----  ----",
       "       28  Deflate     30   0%  03-15-95  14:30  4da749ad --wa README.TXT",
       "       20  Deflate     22   0%  03-15-95  14:30  df430785 --wa BBSAD.TXT",
       "     2000  Deflate     17  99%  03-15-95  14:30  9cfb0ada --wa GAME.EXE",
       "  ------          ------  ---                                  -------",
       "     2048              69  97%                                       3", ""});
  // The cursor starts on the first member: its row (but the last column)
  // in 15 on 1, the others in 7 on 0.
  EXPECT_EQ(AttrAt(8, 2), screen::testing::Attr(15, 1));
  test_common::ExpectRowAttrs(console, 8, "1:1F 80:07");
  test_common::ExpectRowAttrs(console, 9, "1:07");
  EXPECT_FALSE(HostExists("Zipdir.txt"));  // deleted when the viewer ends
}

TEST_F(ViewerTest, TagAndDeleteTagged) {
  // Down to BBSAD.TXT, tag it, delete it, confirm.
  console.Type("{Down} D{Chr 121}{Esc}");
  RunViewer(ui, in);
  EXPECT_EQ(Members("GAME.ZIP"), (std::vector<std::string>{"README.TXT", "GAME.EXE"}));
}

TEST_F(ViewerTest, DeleteNeedsATaggedMember) {
  state.SoundOn = 1;
  console.ClearBeeps();
  console.Type("D{Esc}");
  RunViewer(ui, in);
  EXPECT_EQ(Members("GAME.ZIP").size(), 3u);
  EXPECT_FALSE(console.Beeps().empty());  // message box 1 beeps
}

TEST_F(ViewerTest, CtrlTTagsEveryMemberAndXExtractsThem) {
  console.Type("{Ctrl+T}XC:\\OUT{Enter}{Enter}{Esc}");
  RunViewer(ui, in);
  EXPECT_TRUE(HostExists("OUT/README.TXT"));
  EXPECT_TRUE(HostExists("OUT/BBSAD.TXT"));
  EXPECT_TRUE(HostExists("OUT/GAME.EXE"));
}

TEST_F(ViewerTest, TypeShowsTheMemberAndRemovesTheCopy) {
  console.Type("T");
  console.Type("{Enter}{Esc}");
  RunViewer(ui, in);
  EXPECT_FALSE(HostExists("ZLTWORK/README.TXT"));
}

TEST_F(ViewerTest, TypeScreenReadsTheMember) {
  // The script ends while the reader waits for its key: the screen shows it.
  console.SetIdleLimitMs(1000);
  console.Type("T");
  EXPECT_THROW(RunViewer(ui, in), video::ScriptExhausted);
  ExpectRow(console, 1, "Read me first");
  ExpectRow(console, 2, "Second line");
  ExpectRow(console, 24, "                               « End of file »");
}

TEST_F(ViewerTest, SpaceOnAHeaderLineBeeps) {
  console.Type("{Home} {Esc}");
  console.ClearBeeps();
  RunViewer(ui, in);
  EXPECT_FALSE(console.Beeps().empty());
}

TEST_F(ViewerTest, ZapListEntriesByNameAndCrcAndTheZap) {
  // B on BBSAD.TXT (yes), then again (already there), C on README.TXT.
  console.Type("{Down}B{Chr 121}B{Chr 121}{Up}C{Chr 121}{Esc}");
  RunViewer(ui, in);
  std::string zap = ReadHostFile("ZAPLIST.TXT");
  EXPECT_NE(zap.find("BBSAD.TXT\r\n"), std::string::npos) << zap;
  EXPECT_EQ(zap.find("BBSAD.TXT"), zap.rfind("BBSAD.TXT"));  // once
  EXPECT_NE(zap.find("CRC:"), std::string::npos) << zap;
  // Z tags both and deletes them after the question.
  console.Type("Z{Chr 121}{Esc}");
  RunViewer(ui, in);
  EXPECT_EQ(Members("GAME.ZIP"), std::vector<std::string>{"GAME.EXE"});
}

TEST_F(ViewerTest, ZapWithoutAListSaysSo) {
  in.zap_list.clear();
  console.Type("Z{Esc}");
  const auto before = clock.NowMs();
  RunViewer(ui, in);
  EXPECT_GE(clock.NowMs() - before, 2000);  // the message's two seconds
  EXPECT_EQ(Members("GAME.ZIP").size(), 3u);
}

TEST_F(ViewerTest, ProtectListEntry) {
  console.Type("{Down}{Down}F{Chr 121}{Esc}");
  RunViewer(ui, in);
  EXPECT_EQ(ReadHostFile("PROTECT.TXT"), "GAME.EXE\r\n");
}

TEST_F(ViewerTest, AddAFile) {
  WriteHostFile("NEW.TXT", "new");
  console.Type("AC:\\NEW.TXT{Enter}{Esc}");
  RunViewer(ui, in);
  EXPECT_EQ(Members("GAME.ZIP").size(), 4u);
}

TEST_F(ViewerTest, PickListChoosesACommand) {
  // Right opens the list; the 5th entry is "Delete tagged file(s)".
  console.Type("{Down} {Right}{Down}{Down}{Down}{Down}{Enter}{Chr 121}{Esc}");
  RunViewer(ui, in);
  EXPECT_EQ(Members("GAME.ZIP"), (std::vector<std::string>{"README.TXT", "GAME.EXE"}));
}

TEST_F(ViewerTest, NestedArchiveOpensItsOwnViewer) {
  ASSERT_EQ(shell.Run("PKZIP -a C:\\OUTER.ZIP C:\\GAME.ZIP >NUL"), 0);
  in.file = "OUTER.ZIP";
  // V on GAME.ZIP: the inner viewer lists README.TXT; Esc twice.
  console.Type("V{Esc}{Esc}");
  RunViewer(ui, in);
  EXPECT_FALSE(HostExists("ZLTWORK/GAME.ZIP"));  // the copy is removed
}

TEST_F(ViewerTest, UncompressModeEndsOnAnEmptyPath) {
  in.mode = 3;
  console.Type("{Enter}");
  EXPECT_EQ(RunViewer(ui, in), ViewerEnd::kStop);
  console.Type("C:\\ALL{Enter}{Enter}");
  EXPECT_EQ(RunViewer(ui, in), ViewerEnd::kDone);
  EXPECT_TRUE(HostExists("ALL/GAME.EXE"));
}

TEST_F(ViewerTest, RarCannotBeChangedFromTheViewer) {
  // The listing of a RAR comes from the RAR personality; D is refused by it.
  std::filesystem::copy_file(ZOLT_SRC_DIR "/../../shared/archives/rar5-multi-file.rar",
                             dir / "M.RAR", std::filesystem::copy_options::overwrite_existing,
                             *std::make_unique<std::error_code>());
  if (!HostExists("M.RAR")) GTEST_SKIP() << "shared archives";
  std::string before = ReadHostFile("M.RAR");
  in.file = "M.RAR";
  console.Type(" D{Chr 121}{Esc}");
  RunViewer(ui, in);
  EXPECT_EQ(ReadHostFile("M.RAR"), before);
}

// A ZIP of stored members, written byte by byte: the archiver commands
// refuse the hostile names such an archive may hold.
std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& members) {
  auto crc32 = [](const std::string& data) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : data) {
      c ^= b;
      for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
  };
  auto le = [](std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  std::string local, central;
  for (const auto& [name, data] : members) {
    const std::uint32_t offset = static_cast<std::uint32_t>(local.size());
    const std::uint32_t crc = crc32(data);
    const auto size = static_cast<std::uint32_t>(data.size());
    const auto name_len = static_cast<std::uint32_t>(name.size());
    le(local, 0x04034b50, 4);
    le(local, 10, 2), le(local, 0, 2), le(local, 0, 2), le(local, 0, 2), le(local, 0x21, 2);
    le(local, crc, 4), le(local, size, 4), le(local, size, 4);
    le(local, name_len, 2), le(local, 0, 2);
    local += name + data;
    le(central, 0x02014b50, 4);
    le(central, 20, 2), le(central, 10, 2), le(central, 0, 2), le(central, 0, 2);
    le(central, 0, 2), le(central, 0x21, 2);
    le(central, crc, 4), le(central, size, 4), le(central, size, 4);
    le(central, name_len, 2), le(central, 0, 2), le(central, 0, 2), le(central, 0, 2);
    le(central, 0, 2), le(central, 0, 4), le(central, offset, 4);
    central += name;
  }
  std::string out = local + central;
  le(out, 0x06054b50, 4);
  le(out, 0, 2), le(out, 0, 2);
  le(out, static_cast<std::uint32_t>(members.size()), 2);
  le(out, static_cast<std::uint32_t>(members.size()), 2);
  le(out, static_cast<std::uint32_t>(central.size()), 4);
  le(out, static_cast<std::uint32_t>(local.size()), 4);
  le(out, 0, 2);
  return out;
}

// A member name holding a pipe is data, never part of the command: typing,
// running, listing or editing it runs nothing ("A|ERASE" would erase the
// work directory the member is extracted to).
TEST_F(ViewerTest, AMemberNameNeverBecomesAPipe) {
  WriteHostFile("EVIL.ZIP", StoredZip({{"A|ERASE", "x\r\n"}}));
  in.file = "EVIL.ZIP";
  for (const char* key : {"T", "R", "E", "L"}) {
    SCOPED_TRACE(key);
    in.text_editor = "EDIT";
    in.list_command = "LIST";
    console.Type(std::string(key) + "{Enter}{Esc}{Esc}");
    WriteHostFile("ZLTWORK/KEEP.TXT", "keep");
    RunViewer(ui, in);
    EXPECT_TRUE(HostExists("ZLTWORK/KEEP.TXT"));
  }
}

TEST(ArchiverRows, DetectionOrder) {
  struct Case {
    const char* name;
    std::string first2, head;
    int row;
  } cases[] = {
      {"X.LZH", "", "", 3},
      {"X.EXE", "MZ", "MZ\x90\x00", 1},
      {"X.EXE", "MZ", "xxLHarc's SFX", 3},
      {"X.EXE", "MZ", "", 1},
      {"X.ARC", "", "", 4},
      {"X.DAT", "\x1a\x08", "", 4},
      {"X.ARJ", "", "", 2},
      {"X.DAT", "\x60\xea", "", 2},
      {"X.PAK", "", "", 5},
      {"X.DAT", "Ra", "", 6},
      {"X.TXT", "He", "llo", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DetectArchiverFromBytes(c.name, c.first2, c.head.substr(c.head.size() > 2 ? 2 : 0)),
              c.row)
        << c.name << " " << c.first2;
  }
}

TEST(ViewerListingLines, CutAt350AndTabsExpanded) {
  ArchiverRow row = ArchiverRowOf(1, false);
  std::vector<std::string> out = {"a\tb"};
  for (int i = 0; i < 400; ++i) out.push_back("line");
  ViewerListing l = BuildListing(out, row);
  EXPECT_EQ(l.lines.size(), kMaxViewerLines);
  EXPECT_EQ(l.lines[0].substr(0, 11), " a       b ");  // b at column 9 of the output
  EXPECT_EQ(l.lines[0].size(), 100u);
  EXPECT_EQ(ListFileName("LONGNAMEXYZ"), "LONGNAME.XYZ");
  EXPECT_EQ(ListFileName("A\xff.TXT"), "A?.TXT");
  EXPECT_EQ(ArchiverRowOf(1, true).del, "pkzip -d -k -~");
}

}  // namespace
}  // namespace viewers
