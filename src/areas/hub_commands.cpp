#include "areas/hub_commands.h"

#include <algorithm>

#include "areas/edit_areas.h"
#include "areas/edit_areas.h"
#include "areas/reorder_areas.h"
#include "areas/selection.h"
#include "areas/tool_keys.h"
#include "dos/shell/shell.h"
#include "screen/messages.h"
#include "screen/outside_runs.h"
#include "video/keys.h"

namespace areas {
namespace {

bool HasNodeMonitor(const Selection& s) {
  return !s.app.settings.NodeMonitorParam.empty();
}

HubResult NodeMonitor(Selection& s, const std::string&) {
  screen::RunNodeMonitor(s.app.ui, s.app.settings.NodeMonitorParam);
  return HubResult::kRedraw;
}

HubResult Mail(Selection& s, const std::string&) {
  const startup::Settings& st = s.app.settings;
  s.app.ui.shell.Run(
      "ZAVOVUZI " + st.MailSetting3 + " " + st.BbsHome + std::to_string(s.state.ConfRow),
      {st.MailSetting3, st.BbsHome});
  return HubResult::kRedraw;
}

// "Y" for the areas the loop works on: every area, or only area `only`.
std::string LoopFlags(int count, int only) {
  std::string f(static_cast<std::size_t>(std::max(0, count)), only > 0 ? 'N' : 'Y');
  if (only > 0 && only <= count) f[static_cast<std::size_t>(only - 1)] = 'Y';
  return f;
}

// S sorts every area (asking for each), Ctrl+S and Alt+S shrink the
// highlighted one.
HubResult AreaLoopKey(Selection& s, const std::string& key) {
  const int count = s.table.AreaCount;
  const bool shrink = key != "S";
  if (s.hooks.AreaLoop && count > 0) {
    s.hooks.AreaLoop(s.table, s.conf, LoopFlags(count, shrink ? s.state.HighlightedArea() : 0),
                     shrink);
  }
  return HubResult::kRedraw;
}

// F1 while a hub screen waits: the help topic of the screen (context 1 the
// conference screen, 2 the area screen), " *Wait* " while it starts. A
// colour display keeps the screen on a spare page; a monochrome one draws it
// again.
HubCommand Help(int context) {
  HubCommand c;
  c.run = [context](Selection& s, const std::string&) {
    screen::Ui& ui = s.app.ui;
    int top = 0;
    screen::ShowStatusWord(ui, top, 2, 1);  // " *Wait* "
    screen::ShowHelp(ui, context);
    return ui.state.ColourFlag != 0 ? HubResult::kStay : HubResult::kRedraw;
  };
  c.name = "help";
  return c;
}

}  // namespace

void RegisterHubCommands(HubTables& tables, tools::ToolsState& tools) {
  const std::string f1 = video::Extended(video::scan::kF1);
  tables.Conferences.Register(f1, Help(1));
  tables.Areas.Register(f1, Help(2));

  HubTable& conf = tables.Conferences;
  HubCommand setup;
  setup.run = [](Selection&, const std::string&) { return HubResult::kSetup; };
  setup.guard = startup::Guard::kNoShell;
  setup.name = "setup program";
  conf.Register("S", setup);

  HubCommand mail;
  mail.run = Mail;
  mail.available = [](const Selection& s) { return s.app.settings.BbsType == 1; };
  mail.name = "mail";
  conf.Register("P", mail);

  HubCommand monitor;
  monitor.run = NodeMonitor;
  monitor.available = HasNodeMonitor;
  monitor.name = "node monitor";
  conf.Register("N", monitor);

  HubTable& areas = tables.Areas;
  areas.Register("N", monitor);
  for (const std::string& key :
       {std::string("S"), video::CtrlKey('S'), video::Extended(video::AltLetterScan('S'))}) {
    areas.Register(key, AreaLoopKey, "area loop");
  }
  HubCommand reorder;
  reorder.run = [](Selection& s, const std::string&) {
    ReorderAreas(s, s.state.HighlightedArea());
    return HubResult::kReopen;
  };
  reorder.available = [](const Selection& s) { return s.app.settings.BbsType != 4; };
  reorder.guard = startup::Guard::kNoConfig;
  reorder.name = "reorder areas";
  areas.Register("O", reorder);

  RegisterToolKeys(tables, tools);
  RegisterAreaEditor(tables);
}

}  // namespace areas
