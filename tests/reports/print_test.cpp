// Printing a report: the plain text (colour codes removed) goes to the
// print command of ZOLT.INI, or stays in a .PRN file the message names.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "report_site.h"
#include "reports/print_report.h"

namespace reports_test {
namespace {

class Print : public ::testing::Test {
 protected:
  ReportSite s{zolt::fixtures::SiteSpec{}};
  reports::ReportRun run{s.app};
  void SetUp() override {
    s.Write("C:\\DUPE.PCB",
            Crlf({" @X0FSCANNING DESCRIPTION FILES", " @X0ADUPE FOUND: @X0FA.ZIP"}));
    run.Title = "- Dupe Checker";
  }
  void Ini(const std::string& print_section) {
    s.Write("C:\\ZOLT.INI", "[drives]\r\nC=" + s.site.root() + "\r\n" + print_section);
  }
};

TEST_F(Print, TheCommandGetsThePlainText) {
  // A site script standing in for the printer: it keeps what it was given.
  const std::string script = s.site.root() + "/printer.sh";
  s.Write("C:\\printer.sh", "#!/bin/sh\ncp \"$1\" \"$(dirname \"$1\")/PRINTED.TXT\"\n");
  chmod(script.c_str(), 0755);
  Ini("; the office printer\r\n[Print]\r\n Command = printer \r\n");
  EXPECT_EQ(reports::PrintCommand(s.fs), "printer");
  const reports::PrintResult r = reports::PrintReport(run, "DUPE.PCB");
  EXPECT_EQ(r.command, "printer");
  EXPECT_EQ(r.plain_file, "C:\\DUPE.PRN");
  const std::string plain = Crlf({" SCANNING DESCRIPTION FILES", " DUPE FOUND: A.ZIP"});
  EXPECT_EQ(s.Read("C:\\PRINTED.TXT"), plain);
  EXPECT_EQ(s.console.TextAt(24, 2, static_cast<int>(r.message.size())), r.message);
}

TEST_F(Print, WithoutACommandTheFileStaysAndIsNamed) {
  Ini("[print]\r\ncommand=none\r\n");
  EXPECT_EQ(reports::PrintCommand(s.fs), "");
  const reports::PrintResult r = reports::PrintReport(run, "DUPE.PCB");
  EXPECT_EQ(r.command, "");
  EXPECT_EQ(s.Read("C:\\DUPE.PRN"), Crlf({" SCANNING DESCRIPTION FILES", " DUPE FOUND: A.ZIP"}));
  EXPECT_EQ(r.message, "No print command: report written to C:\\DUPE.PRN");
  EXPECT_EQ(s.console.TextAt(24, 2, static_cast<int>(r.message.size())), r.message);
}

TEST(PrintNames, PlainTextNameReplacesTheExtension) {
  EXPECT_EQ(reports::PlainTextName("FILESTAT.PCB"), "FILESTAT.PRN");
  EXPECT_EQ(reports::PlainTextName("C:\\A.B\\TEMP"), "C:\\A.B\\TEMP.PRN");
}

}  // namespace
}  // namespace reports_test
