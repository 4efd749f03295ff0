/*
 * Writes a ZOLT.CFG into a temporary site, reads it back and compares the settings, the field
 * layout and the error code. Most tests start from the good item list and replace, add or cut
 * lines; an item is known by its position alone, so a change that shifts lines moves the meaning
 * of what follows. ReadConfig gives up with a code at the first group it cannot accept, while
 * CheckConfig goes on after a bad value and returns an entry with text and problem per value.
 * DescribeConfig goes the other way, from settings to items, and the round trip ties the two
 * together.
 */
#include "startup/config.h"

#include <gtest/gtest.h>

#include <ostream>

#include "config_items.h"
#include "temp_site.h"

namespace startup {
namespace {

using startup_test::GoodConfigItems;
using startup_test::JoinItems;
using startup_test::TempSite;

// Index of item n in GoodConfigItems (the pairs take one line each).
std::size_t Line(int n) {
  // n counts from 1; a 0 would wrap to a huge index. Up to 60 the result also fits the items of
  // CheckConfig, but from 61 on a pair is one line here and two entries there.
  return static_cast<std::size_t>(n - 1);
}

class StartupReadConfigTest : public ::testing::Test {
 protected:
  int Read(const std::vector<std::string>& items) { return ReadText(JoinItems(items)); }
  int ReadText(const std::string& text) {
    site.Write("ZOLT.CFG", text);
    dos::Fs fs = site.MakeFs();
    // Both targets start afresh, so a value left by an earlier read in the same test cannot
    // satisfy a later expectation.
    settings = Settings{};
    layout = FieldLayout{};
    return ReadConfig(fs, settings, layout);
  }
  TempSite site;
  Settings settings;
  FieldLayout layout;
};

TEST_F(StartupReadConfigTest, ReadsEveryGroupOfAGoodFile) {
  ASSERT_EQ(Read(GoodConfigItems()), 0);
  EXPECT_EQ(settings.TitleName, "Test BBS");
  EXPECT_EQ(settings.ProgramVersion, "1.05 Test");
  EXPECT_EQ(settings.CdromDrives, "DE");
  EXPECT_FLOAT_EQ(settings.SoundOn, 1.0f);
  EXPECT_EQ(settings.PictureViewer, "VPIC");
  EXPECT_EQ(settings.RipViewer, "RIPVIEW");
  EXPECT_EQ(settings.DefaultViewer, "LIST");
  EXPECT_EQ(settings.ScannerDir, "C:\\SCAN\\");
  EXPECT_EQ(settings.WorkDrive, "");
  EXPECT_EQ(settings.JpegViewer, "");
  EXPECT_EQ(settings.BbsHome, "C:\\BBS\\");
  EXPECT_EQ(settings.ConfiguredRows, 43);
  EXPECT_EQ(settings.BbsType, 1);
  EXPECT_EQ(settings.BbsName, "The Test BBS");
  EXPECT_EQ(settings.NodeCount, "2");
  EXPECT_EQ(settings.AreaRecLength, 128);
  EXPECT_EQ(settings.AreaSortPos, 116);
  EXPECT_EQ(settings.UserBytesPos, 73);
  EXPECT_EQ(settings.ConfMax, 3);
  EXPECT_EQ(settings.FieldCount, 4);
  EXPECT_EQ(settings.FirstLineColour, "@X0B");
  EXPECT_EQ(settings.DescPaneColumn, 19);
  EXPECT_EQ(settings.DescReserve, 5);
  // The item is quoted in the file, which is what keeps its trailing blank; the quotes themselves
  // are dropped.
  EXPECT_EQ(settings.ContMarker, "| ");
  EXPECT_EQ(settings.ViewHeader[0], "Filename Date Description");
  EXPECT_EQ(settings.ViewHeader[1], "Filename Size");
  EXPECT_EQ(settings.NameFormat, "\\          \\");
  EXPECT_EQ(settings.SizeFormat, "####k");
  EXPECT_EQ(settings.ConfFlags, "YYNY");
}

TEST_F(StartupReadConfigTest, FourPairsGiveTheExampleLayout) {
  ASSERT_EQ(Read(GoodConfigItems()), 0);
  // Fields are numbered from 1, so entry 0 is a filler that the loop skips.
  const int cols[] = {0, 1, 14, 24, 34};
  const int widths[] = {0, 12, 8, 8, 45};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(layout.FieldColumn[static_cast<std::size_t>(i)], cols[i]) << i;
    EXPECT_EQ(layout.FieldWidth[static_cast<std::size_t>(i)], widths[i]) << i;
  }
}

// (A listing needs its four fields: fewer pairs are refused, see the range
// cases; more pairs move group 7 just the same.)
TEST_F(StartupReadConfigTest, PairCountMovesGroupSeven) {
  auto items = GoodConfigItems();
  // The count and the number of pair lines have to change together, because the count alone tells
  // the reader where group 7 begins. Index 64 is the place right after the fourth pair, and @X0B
  // arriving in FirstLineColour shows that both new pairs were consumed.
  items[Line(60)] = "6";
  items.insert(items.begin() + 64, {"80,5", "86,5"});  // pairs 5 and 6
  ASSERT_EQ(Read(items), 0);
  EXPECT_EQ(layout.FieldColumn[4], 34);
  EXPECT_EQ(layout.FieldColumn[6], 86);
  EXPECT_EQ(layout.FieldWidth[6], 5);
  EXPECT_EQ(settings.FirstLineColour, "@X0B");
  EXPECT_EQ(settings.ConfFlags, "YYNY");
}

// Numbers the program cannot work with are refused where the file is
// read, as an unreadable item, with the item named.
TEST_F(StartupReadConfigTest, OutOfRangeNumbersAreRefusedWithTheItemNamed) {
  // The width limit depends on the column: a field at 34 may be 57 wide, since 34 + 57 - 1 = 90,
  // the highest column allowed. The rows accept three fixed values instead of a range. The
  // expected texts are compared whole, so a changed wording or item number fails here.
  struct Case {
    int line;  // line of GoodConfigItems (items before the pairs: the item number)
    const char* value;
    const char* problem;
  } cases[] = {
      {64, "34,-2", "item 64: FieldWidth(4) must be 1 to 57 at column 34 (it is -2)"},
      {64, "34,0", "item 64: FieldWidth(4) must be 1 to 57 at column 34 (it is 0)"},
      {64, "34,-3", "item 64: FieldWidth(4) must be 1 to 57 at column 34 (it is -3)"},
      {64, "34,60", "item 64: FieldWidth(4) must be 1 to 57 at column 34 (it is 60)"},
      {61, "0,12", "item 61: FieldColumn(1) must be 1 to 90 (it is 0)"},
      {36, "7", "item 36: BbsType must be 1 to 4 (it is 7)"},
      {33, "24", "item 33: ConfiguredRows must be 25, 43 or 50 (it is 24)"},
      {48, "0", "item 48: AreaRecLength must be 1 to 32767 (it is 0)"},
      {51, "-5", "item 51: AreaPathPos must be 0 to 32767 (it is -5)"},
      {59, "-1", "item 59: ConfMax must be 0 to 32766 (it is -1)"},
      {68, "45", "item 68: DescReserve must be 0 to 44 (it is 45)"},
  };
  for (const auto& c : cases) {
    auto items = GoodConfigItems();
    items[Line(c.line)] = c.value;
    site.Write("ZOLT.CFG", JoinItems(items));
    dos::Fs fs = site.MakeFs();
    Settings s;
    FieldLayout l;
    std::string problem;
    EXPECT_EQ(ReadConfig(fs, s, l, &problem), kConfigUnreadable) << c.value;
    EXPECT_EQ(problem, c.problem);
    // The check flags the same item.
    ConfigReading r = CheckConfig(fs, "ZOLT.CFG", s, l);
    EXPECT_EQ(r.error_code, kConfigUnreadable);
    bool flagged = false;
    // It is enough for one entry to carry a problem text; the exact wording was compared through
    // ReadConfig above.
    for (const auto& it : r.items) flagged |= !it.problem.empty();
    EXPECT_TRUE(flagged) << c.value;
  }
  auto items = GoodConfigItems();
  // The count drops to 3 and the fourth pair line goes too, so group 7 still lines up. The refusal
  // therefore comes from the missing fourth field and not from shifted items.
  items[Line(60)] = "3";
  items.erase(items.begin() + 63);
  EXPECT_EQ(Read(items), kConfigUnreadable);  // no description field
}

TEST_F(StartupReadConfigTest, QuotedItemsKeepCommasAndBlanks) {
  auto items = GoodConfigItems();
  // The comma would split an unquoted item in two and push the later ones along. In item 38 the
  // blanks before the opening quote are dropped, while those inside are kept.
  items[Line(1)] = "\"Mike's, the BBS\"";
  items[Line(38)] = "  \"A, B, C\"";
  ASSERT_EQ(Read(items), 0);
  EXPECT_EQ(settings.TitleName, "Mike's, the BBS");
  EXPECT_EQ(settings.BbsName, "A, B, C");
  EXPECT_EQ(settings.NodeCount, "2");  // later items did not shift
  EXPECT_EQ(settings.ConfFlags, "YYNY");
}

TEST_F(StartupReadConfigTest, ItemsMayShareALine) {
  auto items = GoodConfigItems();
  std::string text;
  // A line break follows each fifth item and a comma the others, so both must separate items
  // alike. The pairs need no special care, being two values with a comma already. The 77th item
  // also gets a comma, as 76 % 5 is 1, and the reading still succeeds.
  for (std::size_t i = 0; i < items.size(); ++i) text += items[i] + (i % 5 == 4 ? "\r\n" : ",");
  ASSERT_EQ(ReadText(text + "\r\n"), 0);
  EXPECT_EQ(settings.ConfMax, 3);
  EXPECT_EQ(settings.ConfFlags, "YYNY");
}

TEST_F(StartupReadConfigTest, EmptyNumberReadsAsZero) {
  auto items = GoodConfigItems();
  items[Line(30)] = "";
  // The good file has 1 here, so reading 0 shows that the empty line was taken as a value and
  // still holds its place in the order.
  items[Line(5)] = "";
  ASSERT_EQ(Read(items), 0);
  EXPECT_EQ(settings.NoWindowGrowth, 0);
  EXPECT_FLOAT_EQ(settings.SoundOn, 0.0f);
}

// Only "Y" switches a yes/no item on; the check still shows what the file holds.
TEST_F(StartupReadConfigTest, YesNoItemsAreOnOnlyForY) {
  const struct {
    int number;
    // A pointer to member lets one loop check six different settings against the same texts.
    bool Settings::*member;
  } items[] = {{6, &Settings::DescColours},    {7, &Settings::NoExitPrompt},
               {19, &Settings::MailSetting1},  {26, &Settings::TapeSets},
               {27, &Settings::BackupListing}, {34, &Settings::FastMove}};
  const struct {
    const char* text;
    bool on;
    const char* shown;  // the item's text in the check
  } texts[] = {{"Y", true, "Y"},  {"  Y", true, "Y"}, {"\"Y\"", true, "Y"},  {"N", false, "N"},
               {"y", false, "y"}, {"", false, ""},    {"YES", false, "YES"}, {"Y Y", false, "Y Y"}};
  // Leading blanks and quotes go before the comparison, so "  Y" counts as Y, while y, YES and "Y
  // Y" are off. None of them is an error: the read returns 0 each time. The check keeps the text
  // as found, which lets a user see why YES did not switch the item on.
  for (const auto& item : items) {
    for (const auto& t : texts) {
      auto lines = GoodConfigItems();
      lines[Line(item.number)] = t.text;
      ASSERT_EQ(Read(lines), 0) << item.number << " " << t.text;
      EXPECT_EQ(settings.*item.member, t.on) << item.number << " " << t.text;
      site.Write("ZOLT.CFG", JoinItems(lines));
      dos::Fs fs = site.MakeFs();
      const ConfigReading r = CheckConfig(fs, "ZOLT.CFG", settings, layout);
      ASSERT_GE(r.items.size(), static_cast<std::size_t>(item.number));
      EXPECT_EQ(r.items[Line(item.number)].text, t.shown) << item.number;
    }
  }
}

TEST_F(StartupReadConfigTest, PictureTagGoesToTheRightEndOnlyFor2) {
  const struct {
    const char* text;
    // The item is compared as text, not as a number: 02 has the value 2 but still means
    // kAfterText. A leading blank is dropped first, so " 2" counts.
    PictureTagPlace place;
  } cases[] = {{"2", PictureTagPlace::kRightEnd},   {" 2", PictureTagPlace::kRightEnd},
               {"1", PictureTagPlace::kAfterText},  {"", PictureTagPlace::kAfterText},
               {"02", PictureTagPlace::kAfterText}, {"22", PictureTagPlace::kAfterText}};
  for (const auto& c : cases) {
    auto lines = GoodConfigItems();
    lines[Line(25)] = c.text;
    ASSERT_EQ(Read(lines), 0) << c.text;
    EXPECT_EQ(settings.PictureInfoPlacement, c.place) << "\"" << c.text << "\"";
  }
  Settings s;
  for (const auto place : {PictureTagPlace::kRightEnd, PictureTagPlace::kAfterText}) {
    s.PictureInfoPlacement = place;
    // The other direction writes 2 or 1, and both read back as the place they came from.
    for (const auto& item : DescribeConfig(s, FieldLayout{})) {
      if (item.name == "PictureInfoPlacement") {
        EXPECT_EQ(item.text, place == PictureTagPlace::kRightEnd ? "2" : "1");
      }
    }
  }
}

TEST_F(StartupReadConfigTest, MissingFileIsCode15) {
  // Read is not used here because it would create the file whose absence is being tested.
  dos::Fs fs = site.MakeFs();
  EXPECT_EQ(ReadConfig(fs, settings, layout), kConfigMissing);
}

// One change to the good file and the code it must give. item and keep can be combined: the
// replacement is made first and the cut after it, so keep must not be smaller than item for the
// new text to survive.
struct BadCase {
  const char* what;
  int item;           // item to replace (0: none)
  const char* value;  // its new text
  std::size_t keep;   // keep only this many lines (0: all)
  int code;
};
inline void PrintTo(const BadCase& c, std::ostream* os) {
  *os << c.what;
}

// Joining the parameter interface to the existing fixture gives the table cases the same Read and
// site as the plain tests.
class StartupReadConfigBadTest : public StartupReadConfigTest,
                                 public ::testing::WithParamInterface<BadCase> {};

TEST_P(StartupReadConfigBadTest, GivesItsCode) {
  const BadCase& c = GetParam();
  auto items = GoodConfigItems();
  if (c.item > 0) items[Line(c.item)] = c.value;
  if (c.keep > 0) items.resize(c.keep);
  EXPECT_EQ(Read(items), c.code) << c.what;
}

// The cuts follow the line numbers: 60 ends at FieldCount with no pair behind it, 62 leaves two of
// the four pairs, and 76 lacks just the last item. A FieldCount of 6 with four pairs runs on into
// group 7, where @X0B stands in place of a number. 40000 is above 32767, the largest 16-bit value.
// The file cut at 7 still gives the version code, since group 1 is enough to decide it.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupReadConfigBadTest,
    ::testing::Values(BadCase{"version without its blank", 2, "1.05", 0, kConfigVersion},
                      BadCase{"older release", 2, "\"1.04 \"", 0, kConfigVersion},
                      BadCase{"lower-case release text", 2, "1.05x", 0, kConfigVersion},
                      BadCase{"version wrong and the file cut after group 1", 2, "1.0", 7,
                              kConfigVersion},
                      BadCase{"file ends inside group 1", 0, "", 4, kConfigUnreadable},
                      BadCase{"file ends right after FieldCount", 0, "", 60, kConfigUnreadable},
                      BadCase{"file ends inside the pairs", 0, "", 62, kConfigUnreadable},
                      BadCase{"file ends before ConfFlags", 0, "", 76, kConfigUnreadable},
                      BadCase{"text where BbsType is due", 36, "ONE", 0, kConfigUnreadable},
                      BadCase{"text in SoundOn", 5, "loud", 0, kConfigUnreadable},
                      BadCase{"number with trailing text", 33, "25 rows", 0, kConfigUnreadable},
                      BadCase{"16-bit overflow", 48, "40000", 0, kConfigUnreadable},
                      BadCase{"more pairs than fields", 60, "64", 0, kConfigUnreadable},
                      BadCase{"more pairs than the file holds", 60, "6", 0, kConfigUnreadable}));

TEST_F(StartupReadConfigTest, VersionIsCheckedBeforeTheLaterGroups) {
  auto items = GoodConfigItems();
  items[Line(2)] = "0.99";
  items[Line(36)] = "ONE";  // would be -2, but reading stops after group 1
  EXPECT_EQ(Read(items), kConfigVersion);
}

TEST_F(StartupReadConfigTest, ItemReadErrorInGroupOneWinsOverVersion) {
  auto items = GoodConfigItems();
  items[Line(2)] = "0.99";
  // Item 5 comes after the version but in the same group. The version is judged once the whole
  // group has been read, so the unreadable number is reported first.
  items[Line(5)] = "x";
  EXPECT_EQ(Read(items), kConfigUnreadable);
}

// An integer item takes any number form and is rounded, not cut: 2.6 becomes 3 and 1E2 becomes
// 100. 32768 is one too many for 16 bits. Blanks around a number are fine, but blanks or letters
// after the digits with more text are not.
TEST(StartupParseConfigNumberTest, Forms) {
  struct Case {
    const char* text;
    ItemType type;
    bool ok;
    double value;
  } cases[] = {
      {"25", ItemType::kInteger, true, 25},    {" 43 ", ItemType::kInteger, true, 43},
      {"", ItemType::kInteger, true, 0},       {"-3", ItemType::kInteger, true, -3},
      {"2.6", ItemType::kInteger, true, 3},    {"1E2", ItemType::kInteger, true, 100},
      {"0.5", ItemType::kSingle, true, 0.5},   {"+.5", ItemType::kSingle, true, 0.5},
      {"32768", ItemType::kInteger, false, 0}, {"abc", ItemType::kInteger, false, 0},
      {"1 2", ItemType::kInteger, false, 0},   {"-", ItemType::kInteger, false, 0},
      {"12k", ItemType::kSingle, false, 0},
  };
  for (const auto& c : cases) {
    double v = -1;
    std::string problem = ParseConfigNumber(c.text, c.type, v);
    EXPECT_EQ(problem.empty(), c.ok) << c.text;
    // The value is compared for accepted texts alone; the 0 in the refused rows is a filler.
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
  }
}

TEST_F(StartupReadConfigTest, CheckGoesOnAfterABadValueAndCountsExtraItems) {
  auto items = GoodConfigItems();
  items[Line(2)] = "1.04";
  items[Line(36)] = "ONE";
  items.push_back("spare");
  site.Write("ZOLT.CFG", JoinItems(items));
  dos::Fs fs = site.MakeFs();
  ConfigReading r = CheckConfig(fs, "ZOLT.CFG", settings, layout);
  EXPECT_EQ(r.error_code, kConfigVersion);
  // There are 60 items before the pairs, 4 pairs of two values each and 13 items after them, 81
  // entries in all. The last one still has number 77, because the two values of a pair share a
  // number: 60 + 4 + 13.
  ASSERT_EQ(r.items.size(), 60u + 8u + 13u);
  EXPECT_NE(r.items[1].problem.find("another release"), std::string::npos);
  EXPECT_EQ(r.items[35].name, "BbsType");
  EXPECT_EQ(r.items[35].problem, "text where a number is due");
  EXPECT_EQ(r.items.back().name, "ConfFlags");
  EXPECT_EQ(r.items.back().number, 77);
  // The spare line is counted but gets no entry, which is why ConfFlags is still the last one.
  EXPECT_EQ(r.extra_items, 1);
}

TEST_F(StartupReadConfigTest, CheckNamesTheItemWhereTheFileEnds) {
  auto items = GoodConfigItems();
  items.resize(60);
  site.Write("ZOLT.CFG", JoinItems(items));
  dos::Fs fs = site.MakeFs();
  ConfigReading r = CheckConfig(fs, "ZOLT.CFG", settings, layout);
  EXPECT_EQ(r.error_code, kConfigUnreadable);
  EXPECT_NE(r.problem.find("item 61 (FieldColumn(1))"), std::string::npos) << r.problem;
}

TEST(StartupDescribeConfigTest, WrittenItemsReadBackTheSame) {
  Settings s;
  FieldLayout l;
  // The comma here and the trailing blank in ContMarker survive only if ConfigItemText quotes
  // them, so these two values test the writing side.
  s.TitleName = "A, B";
  s.ProgramVersion = "1.05 Linux";
  s.ContMarker = "| ";
  s.SoundOn = 0.5f;
  s.BbsType = 4;
  // The reader refuses fewer than four fields, so the count and the four pairs below are needed
  // for the file to be accepted at all.
  s.FieldCount = 4;
  s.ConfFlags = "Y";
  s.NoExitPrompt = true;
  const int cols[] = {0, 1, 14, 24, 34};
  for (int i = 1; i <= 4; ++i) {
    l.FieldColumn[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(cols[i]);
    // The widths come out as 11 to 14, a different one for each field, so swapped entries would
    // show. Field 3 gets 13, which is checked after the reading.
    l.FieldWidth[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(10 + i);
  }
  std::string text;
  for (const auto& item : DescribeConfig(s, l)) text += ConfigItemText(item) + "\r\n";
  TempSite site;
  site.Write("ZOLT.CFG", text);
  dos::Fs fs = site.MakeFs();
  // Fresh targets make sure that the values compared below come from the file and not from s and
  // l.
  Settings r;
  FieldLayout rl;
  ASSERT_EQ(ReadConfig(fs, r, rl), 0);
  EXPECT_EQ(r.TitleName, "A, B");
  EXPECT_EQ(r.ContMarker, "| ");
  EXPECT_FLOAT_EQ(r.SoundOn, 0.5f);
  EXPECT_EQ(r.BbsType, 4);
  EXPECT_EQ(rl.FieldColumn[4], 34);
  EXPECT_EQ(rl.FieldWidth[3], 13);
  EXPECT_EQ(r.ConfFlags, "Y");
  EXPECT_TRUE(r.NoExitPrompt);
  EXPECT_FALSE(r.DescColours);
  for (const auto& item : DescribeConfig(s, l)) {  // a yes/no item is written as Y or N
    if (item.name == "NoExitPrompt") {
      EXPECT_EQ(item.text, "Y");
    }
    if (item.name == "DescColours") {
      EXPECT_EQ(item.text, "N");
    }
  }
}

}  // namespace
}  // namespace startup
