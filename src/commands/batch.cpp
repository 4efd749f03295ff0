/*
 * Takes one conference of a batch run from command line to finished areas. The conference is
 * looked up first, its areas are loaded into the shared BatchState, the command line is turned
 * into one flag per area, and AreaLoop does the work. Its reports come back through on_area as one
 * text line each.
 */
#include "commands/batch.h"

#include <algorithm>

#include "areas/conferences.h"
#include "commands/app_layouts.h"
#include "startup/command_line.h"

namespace commands {

std::string ProgressLine(const AreaReport& r, bool shrink) {
  std::string line =
      "zolt: conference " + std::to_string(r.conf) + " area " + std::to_string(r.area) + " ";
  // A skipped area has no listing, so the line ends before the name and counts. Otherwise 120
  // entries in order 1 with 4 shrunk end in "120 entries sorted (order 1), 4 shrunk".
  if (r.skipped) return line + "has no listing, skipped";
  line += r.listing + ": " + std::to_string(r.entries) + " entries sorted (order " +
          std::to_string(r.order) + ")";
  if (shrink) line += ", " + std::to_string(r.shrunk) + " shrunk";
  if (!r.note.empty()) line += "; " + r.note;
  return line;
}

void RunBatchConference(startup::App& app, BatchState& state, int conf) {
  app.start.BatchMode = true;
  const std::string& cl = app.start.CommandLine;
  const areas::AreaSettings settings = AreaSettingsOf(app);
  const listing::ListingLayout layout = ListingLayoutOf(app);
  auto say = [&state](const std::string& line) {
    if (state.Progress) state.Progress(line);
  };

  // With ConfMax 0 the lookup uses conference 0, while the messages and CurrentConfText keep the
  // number asked for.
  const int looked_up = app.settings.ConfMax == 0 ? 0 : conf;
  const areas::Conference c = areas::LookupConference(app.ui.fs, looked_up);
  if (c.ListPath.empty()) {
    say("zolt: conference " + std::to_string(conf) + " has no area list, skipped");
    return;
  }
  state.Conf.CurrentConf = looked_up;
  state.Conf.CurrentConfText = std::to_string(conf);
  state.Areas = areas::LoadAreas(app.ui.fs, settings, state.Conf);

  state.Loop.AreaFlags = startup::BatchAreaFlags(cl, app.start.Selection, conf,
                                                 state.Areas.AreaCount, state.Areas.UploadArea);
  const bool upload = startup::HasWord(cl, "UPLOAD");
  if (upload && state.Areas.UploadArea < 1) {
    say("zolt: conference " + std::to_string(conf) + " has no upload area, skipped");
    return;
  }
  const bool shrink = startup::HasWord(cl, "SHRINK");
  // AreaLoop turns ShrinkMode off when it ends, so it is set anew for each conference.
  state.Loop.ShrinkMode = shrink;

  AreaLoopEnv env{app, layout, state.Areas, state.Conf, state.Index, state.Loop, {}, nullptr};
  env.on_area = [&](const AreaReport& r) { say(ProgressLine(r, shrink)); };
  AreaLoop(env);
}

}  // namespace commands
