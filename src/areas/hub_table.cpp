/*
 * Holds the hub screens' commands by key and runs them. RunHubCommand looks the key up, applies
 * the command's condition and then its guard, and calls the handler, whose result tells the screen
 * what to do next. The builders wrap a plain tool function in such a handler, passing it the first
 * character of the pressed key as the letter.
 */
#include "areas/hub_table.h"

#include <utility>

#include "areas/area_screen.h"
#include "areas/selection.h"
#include "screen/messages.h"

namespace areas {

void HubTable::Register(const std::string& key, HubCommand command) {
  commands_[key] = std::move(command);
}

void HubTable::Register(const std::string& key, HubHandler run, std::string name) {
  HubCommand c;
  c.run = std::move(run);
  c.name = std::move(name);
  Register(key, std::move(c));
}

const HubCommand* HubTable::Find(std::string_view key) const {
  auto it = commands_.find(key);
  return it == commands_.end() ? nullptr : &it->second;
}

std::optional<HubResult> RunHubCommand(Selection& s, const HubTable& table,
                                       const std::string& key) {
  const HubCommand* c = table.Find(key);
  // A command with an empty handler counts as no command, since calling an empty std::function
  // would throw.
  if (c == nullptr || !c->run) return std::nullopt;
  if (c->available && !c->available(s)) return std::nullopt;
  // Message box 7 appears only for a key that would otherwise have run; an unavailable one has
  // already left silently.
  if (startup::Forbidden(s.app.start.SwitchFlags, c->guard)) {
    screen::ShowMessage(s.app.ui, 7);
    return HubResult::kRedraw;
  }
  return c->run(s, key);
}

HubCommand ReportCommand(int caller,
                         std::function<void(Selection& s, char letter, int caller)> run) {
  HubCommand c;
  c.run = [caller, run = std::move(run)](Selection& s, const std::string& key) {
    run(s, key[0], caller);
    return caller == kReportFromAreas ? HubResult::kReopen : HubResult::kRedraw;
  };
  c.name = "report";
  return c;
}

HubCommand DirectoryTool(char letter, DirectoryToolFn run) {
  HubCommand c;
  c.run = [run = std::move(run)](Selection& s, const std::string& key) {
    run(s, key[0], s.state.HighlightedArea());
    return HubResult::kReopen;
  };
  c.available = [letter](const Selection& s) {
    const int h = s.state.HighlightedArea();
    const int records = ListRecordCount(s);
    if (letter == 'I') return h < records + 2;
    if (letter == 'R' || letter == 'K' || letter == 'G') return h >= 1 && h <= records;
    return true;
  };
  c.guard = startup::Guard::kNoConfig;
  c.name = "directory tool";
  return c;
}

void RegisterDirectoryTools(HubTables& tables, DirectoryToolFn run) {
  for (char letter : kDirectoryToolLetters) {
    // Each letter's command takes its own copy of the function, so the move below has to stay
    // after the loop.
    tables.Areas.Register(std::string(1, letter), DirectoryTool(letter, run));
  }
  tables.DirectoryTools = std::move(run);
}

HubCommand DirectoryViewer(std::function<void(Selection& s, const std::string& dir)> run) {
  HubCommand c;
  c.run = [run = std::move(run)](Selection& s, const std::string&) {
    run(s, s.app.ui.fs.CurrentDir());
    return HubResult::kRedraw;
  };
  c.guard = startup::Guard::kNoShell;
  c.name = "directory viewer";
  return c;
}

}  // namespace areas
