/*
 * Paints one line of a log, listing or report on a given screen row, choosing colours from its
 * text and the BBS type. Caller and report lines end in PrintCoded, which either interprets "@X"
 * colour codes or prints a padded field. Transfer lines of type 1 and listing entries are instead
 * cut into fields and printed piece by piece from the cursor, so the order of the prints sets the
 * columns. PaintListingLine then reads the finished row back from the screen to highlight search
 * terms.
 */
#include "reports/painters.h"

#include <cctype>

#include "dos/cp437.h"
#include "screen/colour_codes.h"
#include "screen/text_case.h"
#include "screen/ui.h"

namespace reports {
namespace {

bool Has(std::string_view s, std::string_view part) {
  return s.find(part) != std::string_view::npos;
}

// Columns count from 1, as on the screen. A column past the end gives an empty view, where a bare
// substr would throw.
std::string_view From(std::string_view s, int column) {
  const auto at = static_cast<std::size_t>(column > 0 ? column - 1 : 0);
  return at < s.size() ? s.substr(at) : std::string_view{};
}

// The end column is exclusive: Part("ABCDEF", 2, 4) is "BC".
std::string_view Part(std::string_view s, int from, int to) {
  const auto a = static_cast<std::size_t>(from > 0 ? from - 1 : 0);
  const auto b = static_cast<std::size_t>(to > 0 ? to - 1 : 0);
  if (a >= s.size() || b <= a) return {};
  return s.substr(a, b - a);
}

// The text of a screen row, for finding where a term landed.
std::string RowText(screen::Ui& ui, int row) {
  std::string t;
  for (int c = 1; c <= 80; ++c) t += static_cast<char>(ui.video().ScreenChar(row, c));
  return t;
}

}  // namespace

std::vector<std::string> SplitLogFields(std::string_view line) {
  std::vector<std::string> f{std::string()};
  std::size_t start = 0;
  for (int i = 0; i < 9; ++i) {
    const std::size_t c = line.find(',', start);
    if (c == std::string_view::npos) break;
    f.emplace_back(line.substr(start, c - start));
    start = c + 1;
  }
  // What follows the last split comma is added even when empty, so an empty line still yields a
  // field 1.
  f.emplace_back(line.substr(start));
  return f;
}

std::string Fit(std::string_view text, std::size_t n) {
  std::string s(text.substr(0, n));
  s.resize(n, ' ');
  return s;
}

void PrintCoded(ReportRun& run, int row, int column, int fg, const std::string& line, int limit,
                int width) {
  screen::Ui& ui = run.ui();
  screen::At(ui, row, column, fg, 0);
  if (Has(line, "@X")) {
    std::string text = line;
    int start = 1;
    screen::PrintColourCoded(ui.video(), start, text, limit);
    return;
  }
  // The cells from the column to the right edge: column 70 leaves 11, which keeps the padding from
  // running past column 80.
  const int room = 81 - column;
  ui.video().PrintNoNewline(Fit(line, static_cast<std::size_t>(std::min(width, room))));
}

void PaintTransferLine(ReportRun& run, int row, const std::string& line) {
  screen::Ui& ui = run.ui();
  if (run.cfg.BbsType != 1) {
    screen::At(ui, row, 1, 9, 0);
    ui.video().PrintNoNewline(" " + Fit(line, 72));
    return;
  }
  std::vector<std::string> f = SplitLogFields(line);
  // Short lines yield fewer fields; the missing ones become empty strings, so the indexing below
  // stays in range and prints blanks.
  f.resize(11);
  video::Video& v = ui.video();
  v.Locate(row, 1);
  auto put = [&v](int colour, const std::string& text) {
    v.Colour(colour, 0);
    v.PrintNoNewline(text);
  };
  // The pieces follow the screen order, not the field order, and add up to 77 columns. Widening
  // one shifts those to its right and may pass column 80.
  put(13, "   ");
  put(13, Fit(f[3], 10) + " ");
  put(5, Fit(f[4], 5) + " ");
  put(9, " " + Fit(f[2], 24));
  put(10, Fit(f[1], 4));
  put(11, " " + Fit(f[5], 12) + "  ");
  put(3, " " + Fit(f[6], 2) + " ");
  put(3, Fit(f[7], 2) + " ");
  put(15, Fit(f[8], 5) + " ");
}

void PaintReportLine(ReportRun& run, int row, const std::string& line) {
  PrintCoded(run, row, 1, 3, line, 78, 79);
}

void PaintCallerLine(ReportRun& run, int row, const std::string& line, int pager_mode) {
  if (line.size() < 7 || pager_mode == 3) {
    PaintReportLine(run, row, line);
    return;
  }
  const std::string upper = screen::UpperCase(line);
  int colour = 3;
  std::string shown = line;
  switch (run.cfg.BbsType) {
    case 1: {
      if (line.starts_with("**")) {
        colour = 5;
      } else if (line.size() > 2 && line[2] == '-') {
        colour = 10;
      } else {
        const std::size_t first = line.find_first_not_of(' ');
        const std::string stripped = first == std::string::npos ? "" : line.substr(first);
        shown = "      " + stripped;
        // The equality tests below compare exactly 12 characters, which is why their literals stop
        // in mid-word; a literal of another length would not match a full-length prefix.
        const std::string k = stripped.substr(0, 12);
        if (k.starts_with("(U)") || k.starts_with("(D)")) {
          colour = 15;
        } else if (Has(line, "is missing") || Has(line, "Error ") || k == "Caller Exite" ||
                   k == "Carrier Lost" || k == "Access Denie" || k == "Keyboard Tim") {
          colour = 12;
        } else if (k == "Opened Door " || Has(line, " PPE")) {
          colour = 2;
        } else if (k == "Message Left") {
          colour = 11;
        } else if (k == "Comment Left") {
          colour = 14;
        }
      }
      break;
    }
    case 2:
      // Only text from column 26 on counts as a logon. The tests run in order and the first match
      // wins, so a line with both ERROR and UPLOADED gets colour 12.
      if (From(upper, 26).find("LOGGED ON") != std::string_view::npos) {
        colour = 10;
      } else if (Has(upper, "ERROR")) {
        colour = 12;
      } else if (Has(upper, "POSTED MESS")) {
        colour = 11;
      } else if (Has(upper, "UPLOADED") || Has(upper, "DOWNLOADED")) {
        colour = 15;
      }
      break;
    case 3:
      if (line.starts_with("**")) {
        colour = 5;
      } else if (Has(line, "logged on at")) {
        colour = 10;
      } else if (Has(line, "Entered message")) {
        colour = 11;
      } else if (Has(line, "Uploaded file:") || Has(line, "Downloaded file:")) {
        colour = 15;
      }
      break;
    default:
      if (line.starts_with("--")) {
        colour = 10;
      } else if (Has(line, "enter message to:")) {
        colour = 11;
      }
      break;
  }
  PrintCoded(run, row, 1, colour, shown, 78, 79);
}

void PaintListingLine(ReportRun& run, int row, const std::string& line,
                      const std::vector<std::string>& terms) {
  screen::Ui& ui = run.ui();
  video::Video& v = ui.video();
  const auto& col = run.layout.FieldColumn;
  // The layout's columns count from 1, and the description starts here and runs to the end of the
  // line.
  const int desc = col[4];
  auto description = [&](int fg, const std::string& prefix, std::string_view text) {
    v.Colour(fg, 0);
    const std::string t = prefix + std::string(text);
    if (Has(t, "@X")) {
      std::string coded = t;
      int start = 1;
      screen::PrintColourCoded(v, start, coded, 78);
    } else {
      const int room = 81 - v.CursorColumn();
      // At column 34 the field is 46 wide and ends in column 79. The prefix counts towards that
      // width, and the cursor limit cuts it further when printing starts later.
      v.PrintNoNewline(Fit(t, static_cast<std::size_t>(std::max(0, std::min(80 - desc, room)))));
    }
  };
  v.Locate(row, 1);
  const std::string_view date = Part(line, col[3], col[3] + 2);
  // Two digits in the date column mark a file entry; DELETED or OFF-LINE there counts as well.
  const bool number = date.size() == 2 && std::isdigit(static_cast<unsigned char>(date[0])) &&
                      std::isdigit(static_cast<unsigned char>(date[1]));
  const std::string_view marker = From(line, col[3]);
  if (line.size() < 31) {
    PrintCoded(run, row, 1, 14, line, 78, 79);
  } else if (line[0] == ' ') {
    v.Colour(8, 0);
    // Blanks, bar and blank fill desc - 1 cells, so the text lines up with the first line's
    // description: for column 34, 31 blanks, the bar in 32 and text from 34.
    v.PrintNoNewline(std::string(static_cast<std::size_t>(std::max(0, desc - 3)), ' ') +
                     "│ "_cp.str());
    description(3, run.cfg.NextLineColour, From(line, desc));
  } else if (line.starts_with("■ M"_cp.view()) || line.starts_with("%") ||
             (!number && !marker.starts_with("DELETED") && !marker.starts_with("OFF-LINE"))) {
    PrintCoded(run, row, 1, 15, line, 78, 79);
  } else {
    v.Colour(9, 0);
    // Each part is padded to its full column width, so a short line cannot pull the later columns
    // to the left.
    v.PrintNoNewline(Fit(Part(line, col[1], col[2]), static_cast<std::size_t>(col[2] - col[1])));
    v.Colour(10, 0);
    v.PrintNoNewline(Fit(Part(line, col[2], col[3]), static_cast<std::size_t>(col[3] - col[2])));
    v.Colour(2, 0);
    v.PrintNoNewline(Fit(Part(line, col[3], desc), static_cast<std::size_t>(desc - col[3])));
    description(11, run.cfg.FirstLineColour, From(line, desc));
  }
  // The search terms stand out wherever they landed on the row.
  const std::string shown = screen::UpperCase(RowText(ui, row));
  for (const std::string& term : terms) {
    // An empty term would match at the same place for ever, as the search moves on by the term's
    // length.
    if (term.empty()) continue;
    for (std::size_t at = shown.find(term); at != std::string::npos;
         at = shown.find(term, at + term.size())) {
      for (std::size_t k = 0; k < term.size() && at + k < 80; ++k) {
        // The index in the row text is the column less one. The character is read from the screen
        // again because shown is upper case; only the attribute changes.
        const int c = static_cast<int>(at + k) + 1;
        ui.video().Put(row, c,
                       {static_cast<std::uint8_t>(v.ScreenChar(row, c)), video::MakeAttr(0, 7)});
      }
    }
  }
}

}  // namespace reports
