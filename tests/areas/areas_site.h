// A headless program for the conference and area screens: drive C: in a
// fresh directory, the console on a virtual clock, an App with a BBS of
// type 1 (128-byte area records), Confs.dat for conferences 0..ConfMax,
// an area list per conference, an empty UPLDIR.LST and ZOLT.PCB.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "areas/area_records.h"
#include "areas/hub_commands.h"
#include "areas/selection.h"
#include "dos/clock.h"
#include "dos/shell/shell.h"
#include "listing/temp_site.h"
#include "screen/ui.h"
#include "startup/app.h"
#include "tools/tools_state.h"
#include "video/headless.h"

namespace areas_test {

// Area i of conference c: listing C:\PCB\Cc\DIRi.TXT, files C:\FILES\Cc\Ai\.
inline std::string AreaRecord(int c, int i) {
  const std::string cd = "C" + std::to_string(c);
  return Record("C:\\PCB\\" + cd + "\\DIR" + std::to_string(i) + ".TXT",
                "C:\\FILES\\" + cd + "\\A" + std::to_string(i) + "\\", "AREA " + std::to_string(i),
                1);
}

// A fresh host directory for one test, mapped as drive C:, removed after.
using SiteDir = zolt_test::TempSite;

struct AreasSite {
  SiteDir site;
  dos::VirtualClock clock;
  video::HeadlessConsole console{clock};
  dos::Fs fs = site.MakeFs();
  dos::Shell shell{fs, clock};
  screen::ScreenState state;
  screen::Ui ui{console, fs, shell, state};
  startup::App app{ui};
  areas::AreaTable table;
  areas::ConfState conf;
  areas::SelectionState sel_state;
  areas::SelectionHooks hooks;
  areas::HubTables keys;
  tools::ToolsState tool_state;
  areas::Selection sel{app, table, conf, sel_state, hooks, keys};

  std::vector<std::pair<char, int>> reports;  // report commands run (letter, caller)
  std::vector<std::pair<char, int>> tools;    // directory tools run (letter, area)
  std::vector<std::string> viewed;            // directory viewer runs

  explicit AreasSite(int conf_max = 25, int areas_per_conf = 3) {
    state.SetRows(25);
    console.SetIdleLimitMs(60'000);
    auto& s = app.settings;
    SetRecordLayout(s);
    s.ConfMax = static_cast<std::int16_t>(conf_max);
    s.ConfFlags = std::string(static_cast<std::size_t>(conf_max + 1), 'Y');
    s.TitleName = "TEST BBS";
    s.ProgramVersion = "1.05 test";
    s.ConfiguredRows = 25;
    state.ProgramVersion = "1.05";
    std::string confs;
    for (int c = 0; c <= conf_max; ++c) {
      confs += Field("Conf " + std::to_string(c), 35) +
               Field("c:\\pcb\\conf" + std::to_string(c) + ".lst", 65);
      SetAreas(c, areas_per_conf);
    }
    site.Put("CONFS.DAT", confs);
    site.Put("UPLDIR.LST", std::string(static_cast<std::size_t>(128 * 2 * (conf_max + 1)), ' '));
    site.Put("ZOLT.PCB", "@X07Welcome to the file manager\r\n");
    // The layer's own commands, and recorders in the places of the
    // commands of the layers above (reports, directory tools, viewer).
    areas::RegisterHubCommands(keys, tool_state);
    auto report = [this](areas::Selection&, char l, int caller) {
      reports.emplace_back(l, caller);
    };
    for (char l : areas::kConferenceReportLetters) {
      keys.Conferences.Register(std::string(1, l),
                                areas::ReportCommand(areas::kReportFromConferences, report));
    }
    for (char l : areas::kAreaReportLetters) {
      keys.Areas.Register(std::string(1, l), areas::ReportCommand(areas::kReportFromAreas, report));
    }
    areas::RegisterDirectoryTools(
        keys, [this](areas::Selection&, char l, int area) { tools.emplace_back(l, area); });
    keys.Conferences.Register(
        "R", areas::DirectoryViewer(
                 [this](areas::Selection&, const std::string& d) { viewed.push_back(d); }));
  }

  // Gives conference c `n` areas.
  void SetAreas(int c, int n) {
    std::string list;
    for (int i = 1; i <= n; ++i) list += AreaRecord(c, i);
    site.Put("pcb/conf" + std::to_string(c) + ".lst", list);
  }
  std::string List(int c) { return site.Get("pcb/conf" + std::to_string(c) + ".lst"); }

  // Makes conference c current as OpenConference would.
  void Current(int c) {
    conf.CurrentConf = c;
    conf.CurrentConfText = std::to_string(c);
    sel_state.PreviousConfText = conf.CurrentConfText;
  }

  std::string Row(int r) {
    console.Present();
    return console.RowText(r);
  }
  std::string At(int r, int c, int n) {
    console.Present();
    return console.TextAt(r, c, n);
  }
  int AttrAt(int r, int c) {
    console.Present();
    return console.AttrAt(r, c);
  }
  std::vector<double> Beeps() const {
    std::vector<double> f;
    for (const auto& b : console.Beeps()) f.push_back(b.frequency);
    return f;
  }
};

inline int Attr(int fg, int bg) {
  return video::MakeAttr(fg, bg);
}

}  // namespace areas_test
