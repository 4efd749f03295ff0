/*
 * Asks for a tape and set number, offering the previous answer, and builds the note that records
 * them with today's date. The raw answer is what gets stored, not the note, so it can be edited
 * again next time.
 */
#include "tools/tape_set.h"

#include "dos/cp437.h"
#include "dos/files.h"
#include "screen/dates.h"
#include "screen/draw.h"
#include "screen/edit_field.h"
#include "screen/file_helpers.h"
#include "screen/window.h"

namespace tools {
namespace {
constexpr std::string_view kLastTapeFile = "LASTTAPE.DAT";
}

std::string TapeNote(std::string_view answer, std::string_view today_display) {
  if (answer.empty()) return {};
  // The slash is looked for first, so "12,3/4" gives tape "12,3" and set "4".
  auto sep = answer.find('/');
  if (sep == std::string_view::npos) sep = answer.find(',');
  // Without a separator this takes the whole answer, and the set stays empty.
  std::string_view tape = answer.substr(0, sep);
  std::string_view set =
      sep == std::string_view::npos ? std::string_view{} : answer.substr(sep + 1);
  tape.remove_prefix(std::min(tape.find_first_not_of(' '), tape.size()));
  std::string note = "■ TAPE #: "_cp.str() + std::string(tape);
  // "12/" has nothing after the separator, so the note leaves out the set.
  if (!set.empty()) note += ", SET #: " + std::string(set);
  note += "  [DATE: " + std::string(today_display) + "]";
  return note;
}

TapeSetAnswer AskTapeSet(screen::Ui& ui) {
  screen::OpenPromptWindow(ui, 4);
  const int p = ui.state.PromptRowOffset;
  std::string last;
  if (screen::FileMissing(ui.fs, kLastTapeFile) == 0) {
    dos::TextReader in(ui.fs, kLastTapeFile);
    in.ReadLine(last);
  }
  screen::PutText(ui, p + 13, 24, "Input Tape #, Set # :", 14, ui.state.ColourFlag);
  screen::Field f;
  f.column = 44;
  f.row = p + 13;
  f.max_length = 10;
  f.style = ui.state.ColourFlag;
  f.text = last;
  f.insert = -1;
  screen::EditField(ui, f);
  TapeSetAnswer out;
  // Leaves before the file is written, so a cancelled or emptied prompt keeps the earlier answer.
  if (f.result == screen::kFieldEsc || f.text.empty()) return out;
  out.answer = f.text;
  std::string today = screen::TodayShort(ui.clock());
  screen::ConvertDateFormat(today, 1, ui.state.DateFormat);
  out.note = TapeNote(out.answer, today);
  dos::TextWriter w(ui.fs, kLastTapeFile);
  w.WriteLine(out.answer);
  w.Close();
  return out;
}

}  // namespace tools
