#include "startup/lab_config.h"

#include <gtest/gtest.h>

#include "dos/cp437.h"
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

TEST(StartupLabConfigTest, OptionsLineOrAllStepsOn) {
  TempSite site;
  dos::Fs fs = site.MakeFs();
  std::string all = ReadLabOptions(fs);
  EXPECT_EQ(all.size(), 20u);
  EXPECT_EQ(all, std::string(20, static_cast<char>(251)));
  site.WriteLines("vevorev.opt", {dos::Utf8ToCp437("√-√√√√√√√"), "second"});
  EXPECT_EQ(ReadLabOptions(fs), dos::Utf8ToCp437("√-√√√√√√√"));
}

TEST(StartupLabConfigTest, ValReadsTheLeadingNumber) {
  EXPECT_DOUBLE_EQ(Val("  42abc"), 42);
  EXPECT_DOUBLE_EQ(Val("1 2"), 12);
  EXPECT_DOUBLE_EQ(Val("-3.5"), -3.5);
  EXPECT_DOUBLE_EQ(Val("abc"), 0);
  EXPECT_DOUBLE_EQ(Val(""), 0);
  EXPECT_DOUBLE_EQ(Val("2E2x"), 200);
}

}  // namespace
}  // namespace startup
