/*
 * Checks how archiver listings become member lists, how names match patterns and how member dates
 * lead to an age verdict. Listing lines are laid out by column and go through ParseListing, which
 * joins date, CRC and name into one string per member. The age tests write such strings by hand,
 * pass them to GatherMemberDates and hand its result to EnforceAge. Today's date is an argument of
 * both calls, so the expected ages do not depend on the real clock.
 */
#include "lab/member_list.h"

#include <gtest/gtest.h>

#include "lab/archive_info.h"
#include "lab/name_pattern.h"

namespace lab {
namespace {

// Places texts at 1-based columns of one listing line.
std::string At(std::initializer_list<std::pair<int, std::string>> fields) {
  // Pads with blanks up to the column, then overwrites from there; replace() clips its length at
  // the end of the string, so text may also extend the line. With "    5120" at column 1 the line
  // has 8 characters; column 11 pads it to 10 and "Defl:N" makes it 16. Columns must be 1 or more,
  // because col - 1 is converted to an unsigned size.
  std::string line;
  for (const auto& [col, text] : fields) {
    if (line.size() < static_cast<std::size_t>(col - 1)) line.resize(col - 1, ' ');
    line.replace(static_cast<std::size_t>(col - 1), text.size(), text);
  }
  return line;
}

std::string ZipLine(const std::string& size, const std::string& ratio, const std::string& date,
                    const std::string& crc, const std::string& name) {
  // The columns must agree with the archiver row the test passes to ParseListing; a field moved by
  // one column would be cut wrongly. Method, packed size, time and attributes are the same for
  // each member, since the tests do not look at them.
  return At({{1, size},
             {11, "Defl:N"},
             {18, "   1000"},
             {25, ratio},
             {32, date},
             {42, "14:35"},
             {49, crc},
             {58, "--w-"},
             {63, name}});
}

TEST(MemberList, ZipListing) {
  std::vector<std::string> lines = {
      " Length  Method   Size  Ratio   Date    Time    CRC-32  Attr  Name",
      " ------  ------   ----  -----   ----    ----    ------  ----  ----",
      ZipLine("    5120", "  80%", "03-20-96", "1a2b3c4d", "FILE_ID.DIZ"),
      ZipLine("   20000", "  50%", "01-02-95", "00000000", "docs/readme.txt"),
      " ------          ------  ---                                  -------",
      At({{1, "   25120"}, {18, "   2000"}, {25, "  55%"}, {63, "2"}}),
  };
  // The totals line supplies Ratio and OriginalSize, so the "999" passed in as the file size must
  // not survive here. Names and CRC digits come back in upper case, which is why the input has
  // both in lower case.
  MemberList m = ParseListing(lines, ReadArchiverRow(1), "999");
  ASSERT_EQ(m.Members.size(), 2u);
  EXPECT_EQ(m.Members[0], "03-20-961A2B3C4DFILE_ID.DIZ");
  EXPECT_EQ(m.Members[1], "01-02-9500000000DOCS/README.TXT");
  EXPECT_EQ(m.Ratio, "55%");
  EXPECT_EQ(m.OriginalSize, "25120");
  // Index counts from 1, which leaves 0 free to mean that there is no description file.
  EXPECT_EQ(FindDescriptionFile(m.Members).Index, 1);
  EXPECT_EQ(FindDescriptionFile(m.Members).Name, "FILE_ID.DIZ");
}

TEST(MemberList, EmptyListingKeepsFileSize) {
  // Without any listing line there are no totals, so the size handed in stays and the ratio
  // becomes the word "NONE".
  MemberList m = ParseListing({}, ReadArchiverRow(1), "1234");
  EXPECT_TRUE(m.Members.empty());
  EXPECT_EQ(m.OriginalSize, "1234");
  EXPECT_EQ(m.Ratio, "NONE");
}

TEST(MemberList, ArjAndLhaListings) {
  std::vector<std::string> arj = {
      "Filename       Original Compressed Ratio DateTime modified CRC-32   AttrBTPMGVX",
      "------------ ---------- ---------- ----- ----------------- -------- -----------",
      At({{1, "DISKTOOL.DOC"},
          {14, "      4000"},
          {25, "      2000"},
          {36, "0.500"},
          {42, "96-03-20"},
          {51, "14:35:00"},
          {60, "DEADBEEF"}}),
      "------------ ---------- ---------- -----",
      At({{1, "     1 files"}, {14, "      4000"}, {25, "      2000"}, {36, "0.500"}}),
  };
  // Row 2 has its date, CRC and name in other columns than the ZIP row, yet the entry has the same
  // order. The date keeps the year first, as printed; MemberDateYmd needs the archiver number to
  // read it later.
  MemberList a = ParseListing(arj, ReadArchiverRow(2), "0");
  ASSERT_EQ(a.Members.size(), 1u);
  EXPECT_EQ(a.Members[0], "96-03-20DEADBEEFDISKTOOL.DOC");
  EXPECT_EQ(a.OriginalSize, "4000");
  EXPECT_EQ(a.Ratio, "0.500");

  // The CRC here has only four digits. ParseListing fills it up to eight places, so an entry is 8
  // characters of date, 8 of CRC and then the name: "96-03-20", "1A2B" with four blanks, "B.TXT".
  auto lha_line = [](const std::string& name) {
    return At({{3, name},
               {17, "    1000"},
               {26, "     500"},
               {36, " 50.0%"},
               {43, "96-03-20"},
               {52, "14:35:00"},
               {66, "-lh5-"},
               {72, "1A2B"}});
  };
  std::vector<std::string> lha = {"  Name          Original    Packed  Ratio   Date     Time",
                                  "------------  --------  --------  ------ -------- --------",
                                  lha_line("A.TXT"),
                                  lha_line("B.TXT"),
                                  "------------  --------  --------  ------ -------- --------",
                                  At({{3, "Total     2"},
                                      {17, "    2000"},
                                      {26, "    1000"},
                                      {36, " 50.0%"},
                                      {43, "96-03-20"}})};
  MemberList l = ParseListing(lha, ReadArchiverRow(3), "0");
  EXPECT_EQ(l.Members.size(), 2u);  // the totals line carries a date too
  EXPECT_EQ(l.Members[1], "96-03-201A2B    B.TXT");
}

TEST(MemberList, PakNamesAreRebuilt) {
  // The name and its extension stand in separate columns, 1 and 10, without a dot. The parser has
  // to join "README" and "TXT" with one, and must not leave a trailing dot on "NOEXT". The last
  // line has sizes but no name, and is not a member.
  std::vector<std::string> pak = {
      "Name          Length    Date      Time    Storage    SF   Size now  CRC",
      At({{1, "README"},
          {10, "TXT"},
          {14, "     1000"},
          {25, "03-20-96"},
          {34, "14:35"},
          {53, "50%"},
          {58, "       500"},
          {69, "1A2B"}}),
      At({{1, "NOEXT"},
          {14, "     1000"},
          {25, "03-20-96"},
          {34, "14:35"},
          {53, "50%"},
          {58, "       500"},
          {69, "1A2B"}}),
      At({{14, "     2000"}, {53, "50%"}})};
  MemberList p = ParseListing(pak, ReadArchiverRow(5), "0");
  ASSERT_EQ(p.Members.size(), 2u);
  EXPECT_EQ(MemberName(p.Members[0]), "README.TXT");
  EXPECT_EQ(MemberName(p.Members[1]), "NOEXT");
}

TEST(MemberList, DescriptionInASubdirectory) {
  std::vector<std::string> members = {"96-03-2000000000GAME/FILE_ID.DIZ",
                                      "96-03-2000000000DESC.SDI"};
  // The better match is second in the list on purpose: taking the first hit would give 1. Once it
  // is removed, the entry in the directory is accepted and its Name keeps the path.
  DescriptionFile d = FindDescriptionFile(members);
  EXPECT_EQ(d.Index, 2);  // an exact DESC.SDI wins over a FILE_ID.DIZ in a directory
  members.pop_back();
  d = FindDescriptionFile(members);
  EXPECT_EQ(d.Index, 1);
  EXPECT_EQ(d.Name, "GAME/FILE_ID.DIZ");
  EXPECT_EQ(FindDescriptionFile({"96-03-2000000000A.TXT"}).Index, 0);
}

TEST(NamePattern, Matches) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  // A star stands for zero or more characters but does not cross the dot, so "*" takes "NODOT" and
  // refuses "A.B", while "CRACK*.*" needs both halves. The question mark is an ordinary character
  // here, and letter case does not count.
  for (const Case& c :
       {Case{"ADS*.TXT", "ADSBBS.TXT", true}, Case{"ADS*.TXT", "ADS.TXT", true},
        Case{"ADS*.TXT", "BBSADS.TXT", false}, Case{"*.NFO", "NIGHT.NFO", true},
        Case{"*.nfo", "night.NFO", true}, Case{"BBS.TXT", "bbs.txt", true},
        Case{"BBS.TXT", "BBS.TX", false}, Case{"*", "NODOT", true}, Case{"*", "A.B", false},
        Case{"A?.TXT", "AB.TXT", false}, Case{"A?.TXT", "A?.TXT", true},
        Case{"WAREZ*.ZIP", "WAREZ1.ZIP", true}, Case{"CRACK*.*", "CRACKME.EXE", true}}) {
    EXPECT_EQ(MatchNamePattern(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
  }
  // The cut is after the last separator of either kind, and dir keeps that separator. A path
  // without one leaves dir as the caller had it, so a caller must clear it first if an old value
  // would matter.
  std::string path = "DIR/SUB\\FILE.TXT", dir;
  SplitPath(path, dir);
  EXPECT_EQ(path, "FILE.TXT");
  EXPECT_EQ(dir, "DIR/SUB\\");
  path = "PLAIN";
  dir = "kept";
  SplitPath(path, dir);
  EXPECT_EQ(path, "PLAIN");
  EXPECT_EQ(dir, "kept");
}

// ---------------------------------------------------------------- age

std::vector<std::string> Members(std::initializer_list<std::string> dates_mdy) {
  // Each entry gets the same eight-digit CRC and a numbered name, FILE1.TXT and so on, none of
  // which can be taken for a DIZ or NFO file.
  std::vector<std::string> out;
  int i = 0;
  for (const auto& d : dates_mdy) out.push_back(d + "1A2B3C4DFILE" + std::to_string(++i) + ".TXT");
  return out;
}

TEST(ArchiveDates, CountryFormatsAndSkips) {
  // The second argument is the archiver and the third the country format: 0 is month first, 1 day
  // first, 2 year first. The result has the year first in each case.
  EXPECT_EQ(MemberDateYmd("03-20-96", 1, 0), "96-03-20");
  EXPECT_EQ(MemberDateYmd("20-03-96", 1, 1), "96-03-20");
  EXPECT_EQ(MemberDateYmd("96-03-20", 1, 2), "96-03-20");
  EXPECT_EQ(MemberDateYmd("96-03-20", 2, 0), "96-03-20");  // ARJ prints YY-MM-DD always

  auto m = Members({"03-20-96", "13-01-95", "01-02-94", "12-31-99"});
  m.push_back("05-05-9500000000FILE_ID.DIZ");
  m.push_back("06-06-9500000000NIGHT.NFO");
  // Of the first four dates only 96-03-20 and 94-01-02 count, and they become newest and oldest.
  // The DIZ and NFO dates are also kept apart, for the rules that ask for them.
  ArchiveDates d = GatherMemberDates(m, 1, 0, "97-01-01", "NEW", 30);
  EXPECT_EQ(d.NewestDate, "96-03-20");  // 99 is after today, month 13 is no date
  EXPECT_EQ(d.OldestDate, "94-01-02");
  EXPECT_EQ(d.DizDate, "95-05-05");
  EXPECT_EQ(d.NfoDate, "95-06-06");
  EXPECT_FALSE(d.DizFlag.empty());

  // The return value is the number of members that matched, here NIGHT.NFO alone. Its date,
  // 95-06-06, was neither the newest nor the oldest, so NewestDate is the same afterwards.
  EXPECT_EQ(ApplyExcludeList(m, {"*.NFO"}), 1);
  d = GatherMemberDates(m, 1, 0, "97-01-01", "NEW", 30);
  EXPECT_EQ(d.NewestDate, "96-03-20");
}

// Members of the 1990s on a clock of the 2020s: dates are compared in
// time order (70-99 = 19xx), not as text, so they are old, not future.
TEST(ArchiveDates, CenturiesAreInTimeOrder) {
  auto m = Members({"03-20-95", "06-01-24", "12-31-27"});
  ArchiveDates d = GatherMemberDates(m, 1, 0, "26-12-21", "NEW", 730);
  EXPECT_EQ(d.NewestDate, "24-06-01");  // 2027 is after today
  EXPECT_EQ(d.OldestDate, "95-03-20");
  // From 24-06-01 to 26-12-21 is 933 days: over the limit of 730 and under that of 1000.
  EXPECT_TRUE(EnforceAge(d, "NEW", 730, 3, "26-12-21").Failed);
  EXPECT_FALSE(EnforceAge(d, "NEW", 1000, 3, "26-12-21").Failed);

  // As text "95" is greater than "26", so a plain string comparison would drop this only member as
  // a future date and leave the archive without an age.
  m = Members({"07-04-95"});
  d = GatherMemberDates(m, 1, 0, "26-12-21", "NEW", 730);
  EXPECT_EQ(d.NewestDate, "95-07-04");
  AgeVerdict v = EnforceAge(d, "NEW", 730, 1, "26-12-21");
  EXPECT_TRUE(v.Failed);
  EXPECT_EQ(v.AgeResult, "OLDER THAN 730 DAYS");
}

// One row of the rule table; dates are month first, and result is the text expected in AgeResult,
// empty when the archive passes.
struct AgeCase {
  std::string rule;
  std::vector<std::string> dates;
  double max_age;
  bool failed;
  std::string result;
};

class AgeRules : public ::testing::TestWithParam<AgeCase> {};

TEST_P(AgeRules, Verdict) {
  const auto& c = GetParam();
  std::vector<std::string> m;
  int i = 0;
  for (const auto& d : c.dates) m.push_back(d + "1A2B3C4DF" + std::to_string(++i));
  ArchiveDates d = GatherMemberDates(m, 1, 0, "96-12-31", c.rule, c.max_age);
  // The member count is passed beside the dates, and must be that of the list the dates were
  // gathered from.
  AgeVerdict v = EnforceAge(d, c.rule, c.max_age, static_cast<int>(m.size()), "96-12-31");
  EXPECT_TRUE(v.Valid);
  EXPECT_EQ(v.Failed, c.failed) << c.rule;
  EXPECT_EQ(v.AgeResult, c.result) << c.rule;
}

// Ages are counted to 96-12-31, so 01-01-96 is 365 days old. An empty rule acts like "NEW". In the
// failing "AVG" row the ages are 10 and 91, which average 50.5. The share for "50%" must be
// exceeded: two old members of four pass, three of four fail as 75%. "MOST" passes with two old of
// five and fails with three. A limit of 0 switches the check off, even for a member from 1990.
INSTANTIATE_TEST_SUITE_P(
    Rules, AgeRules,
    ::testing::Values(
        AgeCase{"NEW", {"12-30-96", "01-01-90"}, 30, false, ""},
        AgeCase{"NEW", {"01-01-96", "01-01-90"}, 30, true, "OLDER THAN 30 DAYS"},
        AgeCase{"", {"01-01-96"}, 30, true, "OLDER THAN 30 DAYS"},
        AgeCase{"OLD", {"12-30-96", "01-01-90"}, 30, true, "OLDER THAN 30 DAYS"},
        AgeCase{"DIZ", {"12-30-96"}, 30, false, ""},              // no DIZ: the newest member
        AgeCase{"AVG", {"12-21-96", "12-01-96"}, 30, false, ""},  // 10 and 30: 20
        AgeCase{"AVG", {"12-21-96", "10-01-96"}, 30, true, "OLDER THAN 30 DAYS"},
        AgeCase{"50%", {"12-30-96", "12-30-96", "01-01-90", "01-01-90"}, 30, false, ""},
        AgeCase{"50%",
                {"12-30-96", "01-01-90", "01-01-90", "01-01-90"},
                30,
                true,
                "75% OLDER THAN 30 DAYS"},
        AgeCase{
            "MOST", {"12-30-96", "12-30-96", "12-30-96", "01-01-90", "01-01-90"}, 30, false, ""},
        AgeCase{"MOST",
                {"12-30-96", "12-30-96", "01-01-90", "01-01-90", "01-01-90"},
                30,
                true,
                "OLDER THAN 30 DAYS"},
        AgeCase{"NEW", {"01-01-90"}, 0, false, ""}));

TEST(AgeRules, DizRuleUsesTheDizDateAndOffAndBadRules) {
  std::vector<std::string> m = {"12-30-961A2B3C4DA.TXT", "01-01-9000000000FILE_ID.DIZ"};
  // The other member is one day old, so the verdict can fail only if the rule really takes the DIZ
  // date.
  ArchiveDates d = GatherMemberDates(m, 1, 0, "96-12-31", "DIZ", 30);
  AgeVerdict v = EnforceAge(d, "DIZ", 30, 2, "96-12-31");
  EXPECT_TRUE(v.Failed);
  EXPECT_EQ(v.CheckLine, "Checking Age of DIZ: |dd... ");
  // Off and Valid are separate answers: a limit of 0 is a valid rule that is not applied, while an
  // unknown rule name is reported as not valid.
  v = EnforceAge(d, "NEW", 0, 2, "96-12-31");
  EXPECT_TRUE(v.Off);
  EXPECT_FALSE(v.Failed);
  EXPECT_FALSE(EnforceAge(d, "BOGUS", 30, 2, "96-12-31").Valid);
  // An archive without a datable member has no age.
  ArchiveDates none;
  EXPECT_FALSE(EnforceAge(none, "NEW", 30, 1, "96-12-31").Failed);
}

}  // namespace
}  // namespace lab
