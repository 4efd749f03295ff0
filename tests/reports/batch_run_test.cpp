// zolt TIMESDL, STATS and LIST as cron starts them: no terminal (stdin
// /dev/null, stdout to a file, no TERM), each run twice in a row. The
// second TIMESDL counts only what the BBS logged in between.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/headless_site.h"
#include "fixtures/run_zolt.h"
#include "fixtures/site.h"

namespace {

using test_common::Cont;
using test_common::Line;
using zolt::fixtures::RunZolt;
using zolt::fixtures::ZoltRun;

// Binary mode keeps each \r\n as it is on disk. A file that cannot be opened gives an empty string
// and no error, so two equal reads do not show that the file exists.
std::string ReadHost(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Ends every line with \r\n, the last one too; an empty list gives an empty string.
std::string Crlf(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

// The two sizes feed the totals checked further down: 2048 + 1024 = 3072 bytes, shown by STATS as
// 2 files and 3k.
zolt::fixtures::SiteSpec Site() {
  zolt::fixtures::SiteSpec spec;
  spec.confs[0].areas[0].listing = Crlf(
      {Line("GAME.ZIP", 2048, "12-01-26", "A game"), Line("TOOL.ZIP", 1024, "12-02-26", "A tool")});
  return spec;
}

// Each test gets a fixture, and so a site, of its own. site must stay declared first, because the
// initialisers of log and listing call it.
class BatchReports : public ::testing::Test {
 protected:
  zolt::fixtures::Site site{Site()};
  std::string log = site.Host("C:\\BBS\\DOWNLOAD.TXT");
  std::string listing = site.Host(site.ListingPath(0, 1));
  // Creates the log on the first call. The temporary stream is closed at the end of the statement,
  // so the text is on disk before RunZolt starts the program.
  void AppendLog(const std::string& text) {
    std::ofstream(log, std::ios::binary | std::ios::app) << text;
  }
};

TEST_F(BatchReports, TimesdlTwiceCountsOnlyTheNewDownloads) {
  AppendLog("(D),JOE,12-20-26,10:00,GAME.ZIP,1,0,1500\r\n");
  ZoltRun r = RunZolt(site, {"TIMESDL"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("zolt: conference 0 area 1 " + site.ListingPath(0, 1) +
                       ": 2 entries, 1 downloads, listing rewritten"),
            std::string::npos)
      << r.err;
  EXPECT_NE(ReadHost(listing).find(Cont("Times Downloaded: 1 ")), std::string::npos);

  // The BBS logs downloads after the run: on its date, at its minute or later.
  const std::string dat = ReadHost(site.Host("C:\\TIMESDL.DAT"));
  // substr throws when it starts past the end, so the length is checked first. The log line above
  // is 42 bytes, which makes the file " 42", a ten-character date and a five-character time, each
  // with \r\n: 5 + 12 + 7 = 24.
  ASSERT_GE(dat.size(), 24u) << dat;
  const std::size_t line2 = dat.find("\r\n") + 2;
  // The mark has a four-digit year and the log a two-digit one: from 12-21-2026 the first six
  // characters and the last two give 12-21-26. The time starts 12 further on, after ten characters
  // of date and \r\n.
  const std::string date = dat.substr(line2, 6) + dat.substr(line2 + 8, 2);
  const std::string time = dat.substr(line2 + 12, 5);
  // Both downloads bear the very minute of the mark, so a count that took only later minutes would
  // miss them. GAME.ZIP goes from 1 to 2, and TOOL.ZIP gets its first count line.
  AppendLog("(D),ANN," + date + "," + time + ",GAME.ZIP,1,0,1500\r\n(D),ANN," + date + "," + time +
            ",TOOL.ZIP,1,0,1500\r\n");
  r = RunZolt(site, {"TIMESDL"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("zolt: 2 new downloads, 2 counted in 1 listings"), std::string::npos)
      << r.err;
  EXPECT_EQ(ReadHost(listing),
            Crlf({Line("GAME.ZIP", 2048, "12-01-26", "A game"), Cont("Times Downloaded: 2 "),
                  Line("TOOL.ZIP", 1024, "12-02-26", "A tool"), Cont("Times Downloaded: 1 ")}));
  // The log has not grown since the second run. Its last entries may still share a minute with the
  // new mark, yet they must not be counted again.
  r = RunZolt(site, {"TIMESDL"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("zolt: no new downloads to add"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(site.Host("C:\\TIMESDL.IDX")));
}

TEST_F(BatchReports, StatsAndListTwiceGiveTheSameFiles) {
  for (const char* word : {"STATS", "LIST"}) {
    const ZoltRun first = RunZolt(site, {word});
    ASSERT_EQ(first.status, 0) << first.err;
    // Both reports are read whichever word ran, so a run that spoils the other word's file fails
    // as well.
    const std::string stats = ReadHost(site.Host("C:\\FILESTAT.TXT"));
    const std::string list = ReadHost(site.Host("C:\\FILES.LST"));
    const ZoltRun second = RunZolt(site, {word});
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(first.err, second.err);
    EXPECT_EQ(ReadHost(site.Host("C:\\FILESTAT.TXT")), stats);
    EXPECT_EQ(ReadHost(site.Host("C:\\FILES.LST")), list);
  }
  EXPECT_NE(ReadHost(site.Host("C:\\FILESTAT.TXT")).find("TOTALS =          2            3k"),
            std::string::npos);
  EXPECT_NE(ReadHost(site.Host("C:\\FILES.LST")).find(Line("TOOL.ZIP", 1024, "12-02-26", "A tool")),
            std::string::npos);
}

// Without the conference list no report is made: exit 1 for cron, the
// report of the last run kept, the download counter's mark not moved.
TEST_F(BatchReports, AMissingConferenceListFailsTheRun) {
  AppendLog("(D),JOE,12-20-26,10:00,GAME.ZIP,1,0,1500\r\n");
  for (const char* word : {"STATS", "LIST", "TIMESDL"}) {
    SCOPED_TRACE(word);
    ASSERT_EQ(RunZolt(site, {word}).status, 0);
  }
  const std::string stats = ReadHost(site.Host("C:\\FILESTAT.TXT"));
  const std::string list = ReadHost(site.Host("C:\\FILES.LST"));
  const std::string mark = ReadHost(site.Host("C:\\TIMESDL.DAT"));
  // Gives TIMESDL something new to count; without it an unmoved mark would prove nothing.
  AppendLog("(D),ANN,12-31-26,23:00,TOOL.ZIP,1,0,1500\r\n");
  std::filesystem::remove(site.Host("C:\\Confs.dat"));
  for (const char* word : {"STATS", "LIST", "TIMESDL"}) {
    SCOPED_TRACE(word);
    const ZoltRun r = RunZolt(site, {word});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("FILE NOT FOUND!"), std::string::npos) << r.err;
  }
  EXPECT_EQ(ReadHost(site.Host("C:\\FILESTAT.TXT")), stats);
  EXPECT_EQ(ReadHost(site.Host("C:\\FILES.LST")), list);
  EXPECT_EQ(ReadHost(site.Host("C:\\TIMESDL.DAT")), mark);
}

// AppendLog is not called here, so the site has no log. Unlike a missing conference list, this
// ends with exit 0.
TEST_F(BatchReports, AMissingTransferLogEndsWithAMessage) {
  const ZoltRun r = RunZolt(site, {"TIMESDL"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("transfer log C:\\BBS\\DOWNLOAD.TXT not found"), std::string::npos) << r.err;
}

}  // namespace
