/*
 * Asks for conferences and areas in a text field and turns the answer into a selection; typed
 * answers and command-line text go through the same parser.
 */
#include "reports/conf_select.h"

#include "dos/cp437.h"
#include "reports/report_frame.h"
#include "screen/edit_field.h"
#include "screen/ui.h"

namespace reports {

startup::ConfSelectionResult ParseConfSelection(const ReportRun& run, std::string_view text) {
  return startup::BuildConfSelection(text, run.cfg.ConfMax);
}

std::optional<startup::ConfSelectionResult> AskConferences(ReportRun& run) {
  screen::Ui& ui = run.ui();
  screen::AtPrint(ui, 5, 2, 10, 0, "Conferences: ");
  screen::AtPrint(ui, 7, 1, 10, 0,
                  " To process specific conferences, add those conferences #'s seperated by "
                  "commas");
  screen::AtPrint(ui, 8, 1, 10, 0,
                  " and or ranges '-'.  Ex: 0,3,5-15  To specify certain areas in a conference,");
  screen::AtPrint(ui, 9, 1, 10, 0,
                  " add the areas in parenthesis after the conference #.  Ex: 1(1,3-18,20-22),3-5");
  StatusText(run, 3, "<Enter>=ALL │ <Esc>=Exit"_cp);
  screen::Field f;
  // "Conferences:" fills columns 2 to 13, so typing starts at 14.
  f.column = 14;
  f.row = 5;
  f.max_length = 64;
  f.style = 0;
  f.insert = -1;
  // <Enter> on the unchanged field then selects this conference; selecting all needs it emptied.
  if (run.ReportCaller == 2) f.text = std::to_string(run.CurrentConf);
  screen::EditField(ui, f);
  if (f.result == screen::kFieldEsc) return std::nullopt;
  DrawReportFrame(run);
  // The added blanks give the parser a leading one: "0,3" goes in as " 0,3 ", an empty answer as
  // two blanks.
  return ParseConfSelection(run, " " + f.text + " ");
}

}  // namespace reports
