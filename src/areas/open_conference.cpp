/*
 * Makes a conference current in the shared state and probes its area list by asking for the file
 * size. A missing list may go through the add tool once before the probe is repeated.
 */
#include "areas/open_conference.h"

#include "areas/conferences.h"
#include "dos/error.h"
#include "screen/sound.h"

namespace areas {

bool OpenConference(Selection& s, int c) {
  startup::App& app = s.app;
  screen::Ui& ui = app.ui;
  // Without conferences every number is looked up as 0, while CurrentConfText keeps the number
  // asked for.
  const int looked_up = app.settings.ConfMax == 0 ? 0 : c;
  s.conf.CurrentConfText = std::to_string(c);
  s.conf.CurrentConf = looked_up;
  // The comparison needs the old PreviousConfText, so it comes before the assignment below.
  if (s.conf.CurrentConfText != s.state.PreviousConfText && app.settings.ConfMax > 1) {
    s.state.AreaTop = 1;
    s.state.AreaRow = 1;
  }
  s.state.PreviousConfText = s.conf.CurrentConfText;

  const Conference rec = LookupConference(ui.fs, looked_up);
  s.conf.ConfName = rec.Name;
  s.conf.ConfListPath = rec.ListPath;
  if (rec.ListPath.empty()) {
    screen::Beep(ui);
    return false;
  }
  bool repaired = false;
  for (;;) {
    try {
      (void)ui.fs.FileSize(rec.ListPath);
      return true;
    } catch (const dos::Error& e) {
      // One repair attempt only: a tool that adds nothing must not loop.
      if (e.number() == dos::kFileNotFound && app.settings.BbsType != 4 && !repaired &&
          s.keys.DirectoryTools) {
        repaired = true;
        s.keys.DirectoryTools(s, 'A', 0);
        continue;
      }
    }
    std::string& flags = app.settings.ConfFlags;
    // The flags are indexed from conference 0: "YYY" with c = 1 becomes "YNY".
    if (c >= 0 && static_cast<std::size_t>(c) < flags.size()) {
      flags[static_cast<std::size_t>(c)] = 'N';
    }
    screen::Beep(ui);
    return false;
  }
}

}  // namespace areas
