/*
 * Bridges the adopt commands to the lab through two lambdas; each run copies the request into a
 * LabCall and hands only Kind back to the caller afterwards.
 */
#include "lab/adopt_lab.h"

#include "lab/lab_runs.h"

namespace lab {

commands::AdoptLab AdoptLabHooks() {
  commands::AdoptLab l;
  l.ask_test_all = [](screen::Ui& ui) { return AskLabTest(ui, 2); };
  l.run = [](browser::Browser& b, commands::AdoptLabRun& r) {
    LabCall call;
    call.Context = 0;
    call.Kind = r.kind;
    call.Quiet = r.quiet;
    call.ModeWord = r.mode_word;
    call.Uploader = r.uploader;
    call.MarkLine = r.mark_line;
    call.AdoptDateChoice = r.date_choice;
    call.Path = r.directory;
    RunLabOnEntry(b, call);
    r.kind = call.Kind;
  };
  return l;
}

}  // namespace lab
