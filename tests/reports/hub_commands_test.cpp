// The report letters in the hub screens' tables: every letter the screens
// give to the module is there, and a letter runs its function with the
// screen's conference and highlighted area.
#include "reports/hub_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "areas/selection.h"
#include "report_site.h"

namespace reports_test {
namespace {

TEST(HubCommands, EveryReportLetterOfBothScreens) {
  areas::HubTables t;
  reports::ReportHooks hooks;
  reports::RegisterHubCommands(t, hooks);
  for (char c : areas::kConferenceReportLetters) {
    const areas::HubCommand* cmd = t.Conferences.Find(std::string(1, c));
    ASSERT_NE(cmd, nullptr) << c;
    EXPECT_EQ(cmd->name, "report") << c;
  }
  for (char c : areas::kAreaReportLetters) {
    ASSERT_NE(t.Areas.Find(std::string(1, c)), nullptr) << c;
  }
  // T and the transfer-log letters are not area-screen keys.
  EXPECT_EQ(t.Areas.Find("X"), nullptr);
  EXPECT_EQ(t.Conferences.Find("V"), nullptr);
  EXPECT_EQ(t.Conferences.Find("T"), nullptr);
}

TEST(HubCommands, AreaScreenVShowsTheHighlightedArea) {
  zolt::fixtures::SiteSpec spec;
  spec.confs.resize(2);
  spec.confs[1].areas.resize(2);
  spec.confs[1].areas[1].listing = Crlf({Line("SECOND.ZIP", 10, "01-01-96", "In area 2")});
  ReportSite s(spec);
  areas::HubTables t;
  reports::RegisterHubCommands(t, s.hooks);
  areas::AreaTable table;
  areas::ConfState conf;
  conf.CurrentConf = 1;
  areas::SelectionState state;
  state.AreaRow = 2;
  areas::SelectionHooks hooks;
  areas::Selection sel{s.app, table, conf, state, hooks, t};
  s.console.Type("{Esc}");
  EXPECT_EQ(areas::RunHubCommand(sel, t.Areas, "V"), areas::HubResult::kReopen);
  EXPECT_EQ(s.console.TextAt(2, 26, 28), "« ZΩLT 1.05 - File Listing »");
  EXPECT_EQ(s.console.TextAt(4, 1, 10), "SECOND.ZIP");
}

}  // namespace
}  // namespace reports_test
