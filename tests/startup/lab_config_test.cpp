/*
 * Checks how the lines of VEVOREV.CFG are read and turned into values. ReadLabConfig loads them
 * into an array indexed from 1, and DeriveFromLabConfig and LabSettingsOf interpret that array, so
 * their tests fill it directly and need no file. The reading tests build a temporary site and go
 * through the DOS file layer. The options file and the number parser LabNumber are covered as
 * well.
 */
#include "startup/lab_config.h"

#include <gtest/gtest.h>

#include <functional>

#include "dos/cp437.h"
#include "startup/lab_settings.h"
#include "temp_site.h"

namespace startup {
namespace {

using startup_test::LabLines;
using startup_test::TempSite;

TEST(StartupLabConfigTest, ReadsSixtyFiveLines) {
  TempSite site;
  auto lines = LabLines();
  lines[0] = "TRANS.LST";
  lines[64] = "GIFAD.TXT";
  lines.push_back("line 66 is not read");
  site.WriteLines("Vevorev.cfg", lines);
  dos::Fs fs = site.MakeFs();
  LabConfigLines lab;
  ASSERT_TRUE(ReadLabConfig(fs, lab));
  EXPECT_EQ(lab[1], "TRANS.LST");
  EXPECT_EQ(lab[65], "GIFAD.TXT");
  EXPECT_EQ(lab[15], "Uploaded by: ");
}

// The first call finds no file; the second finds 64 lines, just one too few, and must fail too.
TEST(StartupLabConfigTest, ShortOrMissingFileFails) {
  TempSite site;
  dos::Fs fs = site.MakeFs();
  LabConfigLines lab;
  EXPECT_FALSE(ReadLabConfig(fs, lab));
  auto lines = LabLines();
  lines.resize(64);
  site.WriteLines("VEVOREV.CFG", lines);
  EXPECT_FALSE(ReadLabConfig(fs, lab));
}

TEST(StartupLabConfigTest, DerivedValues) {
  struct {
    const char* line34;
    const char* line24;
    const char* line22;
    int max_desc;
    const char* line34_after;
    int date_format;
    bool blank_after;
  } cases[] = {
      {"15", "1", "Y", 15, "15", 1, true},   {"0", "2", "N", 20, "20", 2, false},
      {"text", "", "y", 20, "20", 0, false}, {"", "0", "", 20, "20", 0, false},
      {" 8", " 1", "Y ", 8, " 8", 1, false}, {"-4", "0", "N", 20, "20", 0, false},
  };
  for (const auto& c : cases) {
    LabConfigLines lab;
    lab[34] = c.line34;
    lab[24] = c.line24;
    lab[22] = c.line22;
    LabDerived d = DeriveFromLabConfig(lab);
    EXPECT_EQ(d.MaxDescLines, c.max_desc) << c.line34;
    EXPECT_EQ(lab[34], c.line34_after) << c.line34;
    EXPECT_EQ(d.DateFormat, c.date_format) << c.line24;
    EXPECT_EQ(d.BlankAfterMultiLine, c.blank_after) << c.line22;
  }
}

// With no options file the result is 20 check marks, CP437 code 251. Once the file exists its
// first line is returned as it stands: nine characters, not padded to 20.
TEST(StartupLabConfigTest, OptionsLineOrAllStepsOn) {
  TempSite site;
  dos::Fs fs = site.MakeFs();
  std::string all = ReadLabOptions(fs);
  EXPECT_EQ(all.size(), 20u);
  EXPECT_EQ(all, std::string(20, static_cast<char>(251)));
  site.WriteLines("vevorev.opt", {dos::Utf8ToCp437("√-√√√√√√√"), "second"});
  EXPECT_EQ(ReadLabOptions(fs), dos::Utf8ToCp437("√-√√√√√√√"));
}

// Parsing skips leading blanks and stops at the first character that cannot belong to a number, so
// "2E2x" is 200. E and D both introduce an exponent, and a value too large for a double gives 0.
TEST(StartupLabConfigTest, LineNumbersAreValAndTooLargeReadsAsNone) {
  // VAL itself is tested in tests/dos/val_test.cpp.
  EXPECT_DOUBLE_EQ(LabNumber("  42abc"), 42);
  EXPECT_DOUBLE_EQ(LabNumber("2E2x"), 200);
  EXPECT_DOUBLE_EQ(LabNumber("1E999"), 0);
  EXPECT_DOUBLE_EQ(LabNumber("-1D999"), 0);
}

}  // namespace
}  // namespace startup

namespace startup {
namespace {

// One line set at a time on top of empty lines: what the typed settings
// make of it.
TEST(StartupLabSettingsTest, EachLineBecomesItsTypedField) {
  struct Case {
    int line;
    const char* text;
    // A predicate instead of an expected value, because the fields under test have different
    // types.
    std::function<bool(const LabSettings&)> holds;
  };
  const Case cases[] = {
      {3, "30", [](const LabSettings& s) { return s.MaxAgeDays == 30; }},
      {6, "N", [](const LabSettings& s) { return s.VirusScan == VirusScanMode::kOff; }},
      {6, "E", [](const LabSettings& s) { return s.VirusScan == VirusScanMode::kExecutables; }},
      {6, "Y", [](const LabSettings& s) { return s.VirusScan == VirusScanMode::kAllMembers; }},
      {7, "", [](const LabSettings& s) { return s.FailAction == FailActionKind::kNone; }},
      {7, "DELETE", [](const LabSettings& s) { return s.FailAction == FailActionKind::kDelete; }},
      {7, "C:\\BAD\\",
       [](const LabSettings& s) {
         return s.FailAction == FailActionKind::kMove && s.FailDir == "C:\\BAD\\";
       }},
      {13, "+", [](const LabSettings& s) { return s.ScannersFromList && s.ScannerNumber == 0; }},
      {13, "3", [](const LabSettings& s) { return !s.ScannersFromList && s.ScannerNumber == 3; }},
      {14, "Y", [](const LabSettings& s) { return s.WriteUploaderLine; }},
      {14, "y", [](const LabSettings& s) { return !s.WriteUploaderLine; }},  // exact "Y"
      {20, "", [](const LabSettings& s) { return s.AgeRule == AgeRuleKind::kNew; }},
      {20, "MOST", [](const LabSettings& s) { return s.AgeRule == AgeRuleKind::kMost; }},
      {20, "50%",
       [](const LabSettings& s) {
         return s.AgeRule == AgeRuleKind::kPercent && s.AgePercent == 50;
       }},
      {26, "N",
       [](const LabSettings& s) { return s.HighCharactersAreGraphics && !s.DeleteHighCharacters; }},
      {34, "0", [](const LabSettings& s) { return s.MaxDescLines == 20; }},
      {34, "12", [](const LabSettings& s) { return s.MaxDescLines == 12; }},
      {41, "Z",
       [](const LabSettings& s) { return s.DuplicateChecker == DuplicateCheckerKind::kZdcs; }},
      {41, "I",
       [](const LabSettings& s) { return s.DuplicateChecker == DuplicateCheckerKind::kOff; }},
      {44, "N", [](const LabSettings& s) { return s.SkipDuplicatesInBanner; }},
      {48, "C", [](const LabSettings& s) { return s.PipeCodes == PipeCodeMode::kDelete; }},
      {59, "N", [](const LabSettings& s) { return s.ScannerTwoNoDda; }},
      {65, "GIFAD.TXT", [](const LabSettings& s) { return s.PictureAd == "GIFAD.TXT"; }},
  };
  // The array is new for each case, so a setting cannot leak into the next one. The line and text
  // are printed on failure because a failed predicate does not say which case it came from.
  for (const Case& c : cases) {
    LabConfigLines lines;
    lines[static_cast<std::size_t>(c.line)] = c.text;
    EXPECT_TRUE(c.holds(LabSettingsOf(lines))) << "line " << c.line << " \"" << c.text << "\"";
  }
}

}  // namespace
}  // namespace startup
