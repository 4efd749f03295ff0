/*
 * Checks how conference and area list files become an AreaTable, and how swapping two areas
 * changes both the table and its file. Each test writes small files into a temporary drive C:,
 * loads them through dos::Fs and compares single table entries, which are numbered from 1. BbsType
 * steers the outcome: type 1 adds upload areas from UPLDIR.LST, type 3 cleans names and paths
 * differently, and type 4 reads a text list instead of fixed records. Paths come back in upper
 * case, with a leading "..\" replaced by C:\BBS\.
 */
#include "areas/area_table.h"

#include <gtest/gtest.h>

#include <string>

#include "areas/area_records.h"
#include "areas/conferences.h"
#include "dos/error.h"
#include "listing/temp_site.h"

namespace areas {
namespace {

// Records of 128 bytes: listing 1/30, path 31/30, name 61/35, sort byte 96.
AreaSettings Settings(int bbs_type = 1) {
  // ConfMax is 3 rather than 0 because type 1 looks for upload areas only when there are
  // conferences; tests that want none set it back to 0.
  AreaSettings s;
  areas_test::SetRecordLayout(s);
  s.BbsType = bbs_type;
  s.ConfMax = 3;
  return s;
}

using areas_test::Field;
using areas_test::Record;

// The number i goes into every field and the sort byte, so a value read from the wrong record or
// column shows up at once. Record 3 holds c:\pcb\dir3, c:\files\a3\, "AREA 3" and sort 3.
std::string Records(int n, const std::string& prefix = "AREA") {
  std::string out;
  for (int i = 1; i <= n; ++i) {
    out += Record("c:\\pcb\\dir" + std::to_string(i), "c:\\files\\a" + std::to_string(i) + "\\",
                  prefix + " " + std::to_string(i), i);
  }
  return out;
}

class AreaTables : public ::testing::Test {
 protected:
  AreaTables() : fs(site.MakeFs()) {}
  // Must stay declared before fs: members are initialised in declaration order, and the
  // constructor makes fs from site.
  zolt_test::TempSite site;
  dos::Fs fs;
};

TEST_F(AreaTables, ConferenceLookup) {
  // One entry is 35 bytes of name and 65 of list path, so conference n starts at byte 100 * n. A
  // blank path gives "", and conference 9, at byte 900 of a 200-byte file, gives empty fields
  // instead of an error.
  std::string confs = Field("Main Board", 35) + Field("c:\\pcb\\main.lst", 65);
  confs += Field("No files", 35) + std::string(65, ' ');
  site.Put("CONFS.DAT", confs);
  Conference c0 = LookupConference(fs, 0);
  EXPECT_EQ(c0.Name, "Main Board");
  EXPECT_EQ(c0.ListPath, "C:\\PCB\\MAIN.LST");
  EXPECT_EQ(LookupConference(fs, 1).ListPath, "");
  Conference past = LookupConference(fs, 9);
  EXPECT_EQ(past.Name, "");
  EXPECT_EQ(past.ListPath, "");
}

TEST_F(AreaTables, MissingConfsDatIsFileNotFound) {
  // EXPECT_THROW would check the type alone; catching the error lets the test check its number
  // too.
  try {
    LookupConference(fs, 0);
    FAIL();
  } catch (const dos::Error& e) {
    EXPECT_EQ(e.number(), dos::kFileNotFound);
  }
}

TEST_F(AreaTables, RecordsGiveAreasWithFieldsCleaned) {
  site.Put("AREAS.LST", Records(20));
  AreaSettings s = Settings(2);
  ASSERT_EQ(site.Get("AREAS.LST").size(), 2560u);
  AreaTable t = LoadAreaList(fs, s, "C:\\AREAS.LST", 1);
  EXPECT_EQ(t.AreaCount, 20);
  EXPECT_EQ(t.UploadArea, 0);
  EXPECT_EQ(t.ListRecords, 20);
  // The arrays have room for at least two entries more than AreaCount, here 20 + 2.
  EXPECT_GE(t.AreaDirFile.size(), 22u);
  EXPECT_EQ(t.AreaDirFile[3], "C:\\PCB\\DIR3");
  EXPECT_EQ(t.AreaPath[3], "C:\\FILES\\A3\\");
  EXPECT_EQ(t.AreaName[3], "AREA 3");
  EXPECT_EQ(t.AreaSort[3], 3);
}

// One content of UPLDIR.LST for conference 1, with the area count and upload area number expected
// after 20 list records.
struct UploadCase {
  const char* what;
  std::string first, second;  // UPLDIR.LST records 2c + 1 and 2c + 2 for c = 1
  int count, upload;
};

class AreaUploads : public AreaTables, public ::testing::WithParamInterface<UploadCase> {};

TEST_P(AreaUploads, AddedAfterTheListRecords) {
  const UploadCase& c = GetParam();
  site.Put("AREAS.LST", Records(20));
  // Two filler records for conference 0 push those of conference 1 to third and fourth place.
  // Reading the wrong pair would give areas named after conference 0.
  std::string upl = Record("X", "X", "conference 0 upload") + Record("X", "X", "conference 0 more");
  upl += c.first + c.second;
  site.Put("UPLDIR.LST", upl);
  AreaTable t = LoadAreaList(fs, Settings(1), "C:\\AREAS.LST", 1);
  EXPECT_EQ(t.AreaCount, c.count) << c.what;
  EXPECT_EQ(t.UploadArea, c.upload) << c.what;
  // An UploadArea of 0 means there is none, so there is no entry to compare.
  if (c.upload > 0) {
    EXPECT_EQ(t.AreaName[static_cast<std::size_t>(c.upload)], "Uploads") << c.what;
    EXPECT_EQ(t.AreaPath[static_cast<std::size_t>(c.upload)], "C:\\BBS\\UPLOAD\\") << c.what;
  }
}

// Areas from UPLDIR.LST follow the 20 of the list. The first record becomes area 21 and is the
// upload area; with both, the private one is area 22. A blank first record leaves the second as
// area 21, but UploadArea stays 0. When the file ends before both records, the count stays 20 and
// nothing is thrown.
INSTANTIATE_TEST_SUITE_P(
    AreaUpload, AreaUploads,
    ::testing::Values(UploadCase{"upload area only", Record("..\\upl", "..\\upload\\", "Uploads"),
                                 std::string(128, ' '), 21, 21},
                      UploadCase{"upload and private upload",
                                 Record("..\\upl", "..\\upload\\", "Uploads"),
                                 Record("..\\priv", "..\\private\\", "Private"), 22, 21},
                      UploadCase{"only the second record", std::string(128, ' '),
                                 Record("..\\priv", "..\\private\\", "Private"), 21, 0},
                      UploadCase{"records past the end of the file", "", "", 20, 0}));

// With ConfMax 0 or another BbsType the missing UPLDIR.LST goes unnoticed; with type 1 and
// conferences it is an error.
TEST_F(AreaTables, UploadAreasOnlyForBbsType1WithConferences) {
  site.Put("AREAS.LST", Records(4));
  AreaSettings s = Settings(1);
  s.ConfMax = 0;
  EXPECT_EQ(LoadAreaList(fs, s, "C:\\AREAS.LST", 0).AreaCount, 4);  // no UPLDIR.LST needed
  s.ConfMax = 3;
  EXPECT_THROW(LoadAreaList(fs, s, "C:\\AREAS.LST", 0), dos::Error);  // missing UPLDIR.LST
  EXPECT_EQ(LoadAreaList(fs, Settings(2), "C:\\AREAS.LST", 0).AreaCount, 4);
}

TEST_F(AreaTables, DotDotAndNulCleanUp) {
  // The NUL is added as a char because a string literal with one inside would end there when
  // converted to std::string.
  std::string rec = Record("..\\dir1", std::string("c:\\files\\") + '\0' + "junk",
                           std::string("Name") + '\0' + "tail");
  site.Put("AREAS.LST", rec);
  AreaTable t = LoadAreaList(fs, Settings(2), "C:\\AREAS.LST", 0);
  EXPECT_EQ(t.AreaDirFile[1], "C:\\BBS\\DIR1");
  EXPECT_EQ(t.AreaPath[1], "C:\\FILES\\");
  EXPECT_EQ(t.AreaName[1], std::string("Name") + '\0' + "tail");  // only type 3 cuts names

  AreaTable t3 = LoadAreaList(fs, Settings(3), "C:\\AREAS.LST", 0);
  EXPECT_EQ(t3.AreaPath[1], "C:\\FILES\\\\");  // type 3 always appends "\"
  EXPECT_EQ(t3.AreaName[1], "Name");
  // The path has no closing backslash here, so the one that type 3 appends gives a well-formed
  // directory.
  site.Put("AREAS.LST", Record("", "..\\files", "x"));
  EXPECT_EQ(LoadAreaList(fs, Settings(3), "C:\\AREAS.LST", 0).AreaPath[1], "C:\\BBS\\FILES\\");
}

TEST_F(AreaTables, LengthPrefixedFields) {
  AreaSettings s = Settings(2);
  s.RecLengthPrefixed = 1;
  // Filling with 'z' makes any byte read past a stated length visible in the result.
  std::string rec(128, 'z');
  // The literal is split because "\x0Bc" would take the c as one more hex digit. The prefix 0x0B
  // is 11, the length of c:\pcb\dir5.
  const std::string dir =
      "\x0B"
      "c:\\pcb\\dir5";
  const std::string path =
      "\x07"
      "..\\pub\\";
  const std::string name =
      "\x05"
      "Games and more";
  // Offsets 0, 30, 60 and 95 are the 1-based columns 1, 31, 61 and 96. The name prefix is 5, so
  // "Games and more" is read as "Games".
  rec.replace(0, dir.size(), dir);
  rec.replace(30, path.size(), path);
  rec.replace(60, name.size(), name);
  rec[95] = 7;
  site.Put("AREAS.LST", rec);
  AreaTable t = LoadAreaList(fs, s, "C:\\AREAS.LST", 0);
  EXPECT_EQ(t.AreaDirFile[1], "C:\\PCB\\DIR5");
  EXPECT_EQ(t.AreaPath[1], "C:\\BBS\\PUB\\");
  EXPECT_EQ(t.AreaName[1], "Games");
  EXPECT_EQ(t.AreaSort[1], 7);
}

TEST_F(AreaTables, TextListOfConfFilepathLines) {
  AreaSettings s = Settings(4);
  // Fields are cut from the whole line: number in 15-21, the rest as records.
  auto line = [](int n, const std::string& path, const std::string& name) {
    // "CONF_FILEPATH " is 14 characters long, which puts the number at column 15.
    return Field("CONF_FILEPATH " + std::to_string(n), 30) + Field(path, 30) + Field(name, 35);
  };
  site.Put("CONFDATA.0", line(1, "c:\\files\\one\\", "One") + "\r\n" + "; a comment line\r\n" +
                             line(7, "..\\seven\\", "Seven") + "\r\n" +
                             line(2, "c:\\files\\two\\", "Two") + "\r\n");
  AreaTable t = LoadAreaList(fs, s, "C:\\CONFDATA.0", 0);
  // The count is the highest area number, not the number of lines: 1, 7 and 2 give 7, and the gaps
  // 3 to 6 stay empty.
  EXPECT_EQ(t.AreaCount, 7);
  EXPECT_EQ(t.AreaName[1], "One");
  EXPECT_EQ(t.AreaName[2], "Two");
  EXPECT_EQ(t.AreaName[7], "Seven");
  EXPECT_EQ(t.AreaPath[7], "C:\\BBS\\SEVEN\\");
  for (std::size_t i = 3; i <= 6; ++i) {
    EXPECT_EQ(t.AreaName[i], "");
    EXPECT_EQ(t.AreaDirFile[i], "");
  }
  // The text lines carry no listing path, so the name is made from the area number.
  EXPECT_EQ(t.AreaDirFile[7], "C:\\DIR7.TXT");
  EXPECT_GE(t.AreaDirFile.size(), 9u);
}

TEST_F(AreaTables, LoadAreasLooksUpTheConference) {
  site.Put("CONFS.DAT", Field("Main", 35) + Field("c:\\areas.lst", 65) + Field("Empty", 35) +
                            std::string(65, ' '));
  site.Put("AREAS.LST", Records(3));
  ConfState conf;
  conf.CurrentConf = 0;
  AreaSettings s = Settings(2);
  AreaTable t = LoadAreas(fs, s, conf);
  EXPECT_EQ(conf.ConfName, "Main");
  EXPECT_EQ(conf.ConfListPath, "C:\\AREAS.LST");
  EXPECT_EQ(t.AreaCount, 3);
  conf.CurrentConf = 1;
  // A conference with a blank list path gives an empty table rather than a file error.
  EXPECT_EQ(LoadAreas(fs, s, conf).AreaCount, 0);

  conf.CurrentConf = 0;
  t = LoadAreas(fs, s, conf);
  // SelectArea both records the area number in conf and returns the fields of that table entry.
  SelectedArea a = SelectArea(t, conf, 2);
  EXPECT_EQ(conf.CurrentArea, 2);
  EXPECT_EQ(a.ListingPath, "C:\\PCB\\DIR2");
  EXPECT_EQ(a.DownloadDir, "C:\\FILES\\A2\\");
  EXPECT_EQ(a.Title, "AREA 2");
  EXPECT_EQ(a.SortType, 2);
}

TEST_F(AreaTables, MissingAreaListIsFileNotFound) {
  try {
    LoadAreaList(fs, Settings(2), "C:\\NONE.LST", 0);
    FAIL();
  } catch (const dos::Error& e) {
    EXPECT_EQ(e.number(), dos::kFileNotFound);
  }
}

TEST_F(AreaTables, ReorderingSwapsTheRecords) {
  const std::string records = Records(3);
  site.Put("AREAS.LST", records);
  AreaSettings s = Settings(2);
  AreaTable t = LoadAreaList(fs, s, "C:\\AREAS.LST", 0);
  // Record i starts at byte (i - 1) * 128, so areas 3 and 1 trade bytes 256-383 with 0-127 while
  // record 2 stays put. The table is changed along with the file, so no reload is needed.
  SwapAreaRecords(fs, s, "C:\\AREAS.LST", t, 3, 1);
  const std::string now = site.Get("AREAS.LST");
  EXPECT_EQ(now.substr(0, 128), records.substr(256, 128));
  EXPECT_EQ(now.substr(128, 128), records.substr(128, 128));
  EXPECT_EQ(now.substr(256, 128), records.substr(0, 128));
  EXPECT_EQ(t.AreaName[1], "AREA 3");
  EXPECT_EQ(t.AreaName[3], "AREA 1");
  // Area 4 lies past the three loaded, and the swap is refused with an error.
  EXPECT_THROW(SwapAreaRecords(fs, s, "C:\\AREAS.LST", t, 1, 4), dos::Error);
}

}  // namespace
}  // namespace areas
