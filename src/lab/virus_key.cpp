/*
 * Runs the lab in VIRUS mode on the file of the browser's current entry and merges the resulting
 * description into the list. RegisterVirusKey binds Alt+V to a transform whose action calls
 * GetVirusName. That function fills the lab's arguments from the entry, runs the lab, and then
 * takes the first line back before the merge.
 */
#include "lab/virus_key.h"

#include "commands/new_description.h"
#include "commands/transform_frame.h"
#include "commands/uploader.h"
#include "lab/lab_runs.h"
#include "lab/run_lab.h"
#include "screen/file_helpers.h"
#include "video/keys.h"

namespace lab {

bool GetVirusName(browser::Browser& b) {
  screen::Ui& ui = b.ui();
  auto& cur = b.index.Current;
  const std::string file = b.state.AreaPathOfList + cur.EntryText[1];
  if (screen::FileMissing(ui.fs, file) != 0) {
    commands::ReportTransformProblem(ui, " FILE NOT FOUND: " + cur.EntryText[1]);
    return false;
  }
  const commands::UploaderLine up = commands::UploaderFromDescription(b.app, cur);
  LabArgs args;
  args.CommandLine = ui.fs.CurrentDir() + " VIRUS " + file;
  args.Uploader = up.name;
  args.ExtraLine = up.mark_line;
  // The lab splits a virus name that is longer than this width.
  args.Width = b.layout.FieldWidth[4] - b.layout.DescReserve;
  args.FirstLine = cur.EntryText[4];
  args.Config = &b.app.start.LabConfig;
  args.Settings = &b.app.start.Lab;
  args.Options = b.app.start.LabOptions;
  // The lab writes its progress on a page of its own; the browser's stays.
  auto& video = ui.video();
  // The page is remembered here because both page settings must be restored after the run.
  const int page = video.ActivePage();
  video.SetActivePage(1);
  video.SetVisualPage(1);
  RunLab(ui, args);
  video.SetActivePage(page);
  video.SetVisualPage(page);
  cur.EntryText[4] = args.FirstLine;
  // Clears away any failure banner, so that none is left behind in the current directory.
  screen::DeleteFile(ui, "ZOLTFAIL.TXT");
  commands::MergeNewDescription(b);
  return true;
}

void RegisterVirusKey(browser::CommandTable& table) {
  commands::RegisterTransformKey(
      table, video::Extended(video::AltLetterScan('V')),
      [](browser::Browser& b, std::string_view) {
        commands::Transform t;
        t.title = "Get Virus Name";
        t.action = [](browser::Browser& br, std::int64_t) {
          GetVirusName(br);
          return true;
        };
        return commands::RunTransform(b, t);
      },
      "get virus name");
}

}  // namespace lab
