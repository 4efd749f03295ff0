/*
 * Builds description text for multi-disk releases from a template. AskDizMaker fills a
 * DizMakerState once per command, then WriteDiz is called once per archive: it raises the disk
 * counter, expands each template line with ExpandDizLine and writes the result to a file. The
 * state must live across those calls, or the disk numbers would start over.
 */
#include "commands/diz_maker.h"

#include "dos/cp437.h"
#include "dos/error.h"
#include "dos/files.h"
#include "screen/dates.h"
#include "screen/edit_field.h"
#include "screen/format.h"
#include "screen/text_case.h"
#include "screen/window.h"

namespace commands {

namespace {}  // namespace

std::vector<std::string> DizTemplate(const dos::Fs& fs) {
  try {
    if (fs.Exists("FILE_ID.DAT")) return dos::ReadAllLines(fs, "FILE_ID.DAT");
  } catch (const dos::Error&) {
    // An unreadable template: the built-in one.
  }
  return {"|NM[29] DiSK [xx of |TD]", " RELEASE [|DT]"};
}

std::string ExpandDizLine(std::string line, const DizMakerState& s) {
  // A value may hold a code that expands again (the search goes on one
  // character further each time); a program name holding "|NM" would grow
  // for ever, so an expansion stops at this size.
  constexpr std::size_t kMaxExpandedSize = 16384;
  std::size_t from = 0;
  for (;;) {
    const std::size_t p = line.find('|', from);
    if (p == std::string::npos || line.size() > kMaxExpandedSize) break;
    // Resuming at p + 1 means a '|' that is the first character of an inserted value is passed
    // over, while one further inside it is expanded.
    from = p + 1;
    const std::string code = screen::UpperCase(std::string(line.substr(p + 1, 2)));
    std::string value;
    if (code == "NM") {
      value = s.ProgramName;
    } else if (code == "DT") {
      value = s.ReleaseDate;
    } else if (code == "TD") {
      value = s.TotalDisks;
    } else if (code == "CD") {
      value = std::to_string(s.DiskCounter);
    } else {
      // An unknown code stays in the line as it is; the search moves on past its '|'.
      continue;
    }
    // Three characters cover the '|' and the two letters; a bracket directly behind them is added.
    // For "|NM[29]" at p = 0, close is 6, the number is read from "29" and len becomes 7. Without
    // a closing ']' the bracket stays as text.
    std::size_t len = 3;
    if (p + 3 < line.size() && line[p + 3] == '[') {
      const std::size_t close = line.find(']', p + 4);
      if (close != std::string::npos) {
        const double n = screen::NumberValue(line.substr(p + 4, close - p - 4));
        len = close - p + 1;
        // A width of 0 or less removes the bracket but leaves the value at its own length.
        if (n > 0) value.resize(static_cast<std::size_t>(n), ' ');
      }
    }
    line.replace(p, len, value);
  }
  return line;
}

void AskDizMaker(screen::Ui& ui, DizMakerState& s) {
  // Starting from a fresh state puts DiskCounter back to 0, so each command numbers its disks from
  // 1.
  s = DizMakerState{};
  std::string today = screen::TodayShort(ui.clock());
  for (char& c : today) {
    if (c == '-') c = '/';
  }
  s.ReleaseDate = today;
  screen::OpenPromptWindow(ui, 5);
  const int p = ui.state.PromptRowOffset;
  const int bg = ui.state.ColourFlag;
  screen::PrintAt(ui, p + 9, 33, "« DIZ-MAKER »"_cp, 15, 0);
  screen::PrintAt(ui, p + 11, 18, "Program Name:", 14, bg);
  screen::PrintAt(ui, p + 12, 18, "Release Date:", 14, bg);
  screen::PrintAt(ui, p + 13, 19, "Total Disks:", 14, bg);
  screen::PrintAt(ui, p + 15, 20, "Use 'FILE_ID.DAT' to customize DIZ using", 14, bg);
  screen::PrintAt(ui, p + 16, 23, "macros and group or company logos.", 14, bg);
  struct Item {
    std::string* value;
    int row, length;
  };
  const Item items[] = {
      {&s.ProgramName, p + 11, 31}, {&s.ReleaseDate, p + 12, 8}, {&s.TotalDisks, p + 13, 3}};
  for (const Item& it : items) {
    std::string shown = *it.value;
    // Padding to the full field length paints the whole input area in the field colour, even for
    // an empty value.
    shown.resize(static_cast<std::size_t>(it.length), ' ');
    screen::PrintAt(ui, it.row, 32, shown, 15, bg);
  }
  for (const Item& it : items) {
    screen::Field f;
    f.column = 31;
    f.row = it.row;
    f.max_length = it.length;
    f.style = bg;
    f.insert = -1;
    f.text = *it.value;
    screen::EditField(ui, f);
    if (f.result == screen::kFieldEsc) {
      // Esc in a later field also cancels, although the earlier values are already stored; callers
      // need to test only TotalDisks.
      s.TotalDisks.clear();
      return;
    }
    *it.value = f.text;
    std::string shown = f.text;
    shown.resize(static_cast<std::size_t>(it.length), ' ');
    screen::PrintAt(ui, it.row, 32, shown, 15, bg);
  }
  if (screen::NumberValue(s.TotalDisks) == 0) s.TotalDisks = "1";
}

std::vector<std::string> WriteDiz(const dos::Fs& fs, DizMakerState& s) {
  // Raised before the expansion, so |CD gives 1 for the first archive.
  ++s.DiskCounter;
  std::vector<std::string> lines;
  for (const auto& t : DizTemplate(fs)) lines.push_back(ExpandDizLine(t, s));
  dos::TextWriter out(fs, "UPDESC.KRX");
  for (const auto& l : lines) out.WriteLine(l);
  out.Close();
  return lines;
}

}  // namespace commands
