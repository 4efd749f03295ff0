#include "screen/outside_runs.h"

#include <string>

#include "dos/shell/shell.h"
#include "screen/format.h"

namespace screen {

// Page that holds the caller's screen while the help program runs (the
// lab's log page is 1; page copies of other screens use 2).
static constexpr int kHelpSparePage = 3;

int HelpTopic(int context) {
  switch (context) {
    case 1:
      return 10;
    case 2:
      return 22;
    case 31:
      return 14;
    case 61:
      return 13;
    case 91:
      return 11;
    case 151:
      return 12;
    default:
      return 0;
  }
}

void ShowHelp(Ui& ui, int context) {
  video::Video& v = ui.video();
  const bool keep = ui.state.ColourFlag != 0;
  if (keep) v.PCopy(0, kHelpSparePage);
  ui.shell.Run("ZSETUP ?ZOLT" + NumberText(HelpTopic(context)));
  if (keep) v.PCopy(kHelpSparePage, 0);
}

void RunNodeMonitor(Ui& ui, std::string_view parameter) {
  if (parameter.empty()) return;
  ui.shell.Run("PCBMONI " + std::string(parameter) + " 20", {parameter});
}

}  // namespace screen
