/*
 * Asks single questions, each in its own prompt window, and returns the answer as text or a
 * number. Each one opens the window, prints its label, sets up a field through PromptField and
 * tests the editor's result before using the text.
 */
#include "tools/small_prompts.h"

#include "dos/val.h"
#include "screen/draw.h"
#include "screen/edit_field.h"
#include "screen/format.h"
#include "screen/window.h"

namespace tools {
namespace {

// The column is that of the last label character, such as the ">"; typing starts one to its right.
screen::Field PromptField(screen::Ui& ui, int column, int row, int max_length) {
  screen::Field f;
  f.column = column;
  f.row = row;
  f.max_length = max_length;
  f.style = ui.state.ColourFlag;
  f.insert = -1;
  return f;
}

}  // namespace

std::string AskFrameFile(screen::Ui& ui, std::string_view default_name) {
  screen::OpenPromptWindow(ui, 4);
  const int p = ui.state.PromptRowOffset;
  screen::PutText(ui, p + 12, 23, "Path\\name of FRAME file to use: ", 14, ui.state.ColourFlag);
  screen::PutText(ui, p + 13, 23, ">", 14, ui.state.ColourFlag);
  screen::Field f = PromptField(ui, 23, p + 13, 34);
  f.text = std::string(default_name);
  screen::EditField(ui, f);
  if (f.result == screen::kFieldEsc) return {};
  return f.text;
}

// "  c:\pics" becomes "C:\PICS\", while "c:" has only two characters and becomes "C:" without a
// backslash.
std::string CopyPathOf(std::string_view answer) {
  // With nothing but spaces the search finds no position; the minimum then gives the end of the
  // text, so the result is empty and substr does not throw.
  std::string s(answer.substr(std::min(answer.find_first_not_of(' '), answer.size())));
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  // A path typed with its "\" already keeps just the one.
  if (s.size() > 2 && s.back() != '\\') s += '\\';
  return s;
}

std::string AskCopyPath(screen::Ui& ui) {
  screen::OpenPromptWindow(ui, 4);
  const int p = ui.state.PromptRowOffset;
  screen::PutText(ui, p + 12, 23, "Path to COPY files to", 14, ui.state.ColourFlag);
  screen::PutText(ui, p + 13, 23, ">", 14, ui.state.ColourFlag);
  screen::Field f = PromptField(ui, 23, p + 13, 34);
  screen::EditField(ui, f);
  if (f.result == screen::kFieldEsc) return {};
  return CopyPathOf(f.text);
}

double AskConference(screen::Ui& ui) {
  screen::OpenPromptWindow(ui, 4);
  const int p = ui.state.PromptRowOffset;
  const std::string label = "Join Conference #: ";
  screen::PutText(ui, p + 13, 28, label, 14, ui.state.ColourFlag);
  // The label is 19 characters long from column 28, so its last column is 27 + 19 = 46.
  screen::Field f = PromptField(ui, 27 + static_cast<int>(label.size()), p + 13, 5);
  screen::EditField(ui, f);
  // A negative editor result goes back as it is, and the text is not read.
  if (f.result < 0) return f.result;
  return dos::Val(f.text);
}

}  // namespace tools
