/*
 * Lets the user switch the nine steps on a working copy of the option string, which goes back to
 * the caller only on Enter or S. The draw lambda paints the whole window and show_item a single
 * row. Each turn of the key loop takes the brackets off the current row, handles the key, and puts
 * them on the row that is current afterwards.
 */
#include "lab/options_screen.h"

#include "dos/cp437.h"
#include "dos/error.h"
#include "dos/files.h"
#include "screen/format.h"
#include "screen/prompts.h"
#include "screen/window.h"
#include "video/keys.h"

namespace lab {

namespace {

// The order fixes the numbering: entry i is step i + 1 and character i of the option string.
const char* const kSteps[] = {"Test Archive Integrity",
                              "Pack or Convert Archive",
                              "Delete BBS Ads",
                              "Check Age of Files",
                              "Check for Duplicate Files",
                              "Virus Scan",
                              "Translate Macro File",
                              "Add BBS Ads",
                              "Add New ZIP Comment"};

// Any character but "-" gives check marks; the character itself is not copied.
std::string Twenty(char c) {
  if (c == '-') return std::string(20, '-');
  std::string s;
  for (int i = 0; i < 20; ++i) s += "√"_cp.str();
  return s;
}

}  // namespace

const char* StepName(int step) {
  return step >= 1 && step <= 9 ? kSteps[step - 1] : "";
}

bool EditLabOptions(screen::Ui& ui, std::string& options, const std::string& caller) {
  const int off = ui.state.PromptRowOffset;
  const int cf = ui.state.ColourFlag;
  std::string work = options;
  // Guarantees that offsets 0 to 8, used by rows and toggles, exist even for an empty string; a
  // longer string keeps its tail.
  if (work.size() < 20) work.resize(20, '-');
  const char on = "√"_cp.str()[0];

  auto draw = [&] {
    double c = cf;
    int k = cf + 8;
    screen::DrawWindow(ui, 6, 6, 1, c, k);
    screen::PrintAt(ui, off + 5, 25, "« VEVOREV PROCESSING OPTIONS »"_cp.str(), 15, 0);
    if (caller != "B") {
      screen::PrintAt(ui, off + 20, 27, "╡"_cp.str(), 2 * cf + 7, 0);
      screen::PrintAt(ui, off + 20, 28, " Press <ENTER> to Start ", 15, 0);
      screen::PrintAt(ui, off + 20, 52, "╞"_cp.str(), 2 * cf + 7, 0);
    }
    for (int i = 1; i <= 9; ++i) {
      screen::PrintAt(ui, off + 6 + i, 19, screen::FormatUsing("##) ", i) + kSteps[i - 1], 14, cf);
      screen::PrintAt(ui, off + 6 + i, 57,
                      " " + work.substr(static_cast<std::size_t>(i - 1), 1) + " ", 15, cf);
    }
    screen::PrintAt(ui, off + 17, 15,
                    "Keys: " + std::string(1, '\x18') + "/" + std::string(1, '\x19') +
                        ", Spacebar to toggle, <S>=Save, <Esc>=Quit",
                    11, cf);
    screen::PrintAt(ui, off + 18, 20, "<A>=All Options On, <O>=All Options Off", 11, cf);
  };
  auto show_item = [&](int i, bool current) {
    const std::string ch = work.substr(static_cast<std::size_t>(i - 1), 1);
    screen::PrintAt(ui, off + 6 + i, 57, (current ? "[" : " ") + ch + (current ? "]" : " "), 15,
                    cf);
  };

  draw();
  int item = 1;
  show_item(item, true);
  for (;;) {
    const std::string key = screen::GetKey(ui);
    // Done before the key is handled, since item may change and the old row would keep its
    // brackets.
    show_item(item, false);
    if (key == " " || (key.size() == 1 && key[0] >= '1' && key[0] <= '9')) {
      // A digit moves the marker and toggles in one go: "4" makes row 4 current and flips work[3].
      if (key != " ") item = key[0] - '0';
      char& c = work[static_cast<std::size_t>(item - 1)];
      // Only "-" counts as off, so any other character is switched to "-".
      c = c == '-' ? on : '-';
    } else if (key == video::kKeyUp) {
      if (item > 1) --item;
    } else if (key == video::kKeyDown) {
      if (item < 9) ++item;
    } else if (key == "A" || key == "O") {
      // Replaces the whole string, so it is exactly 20 characters afterwards, and all rows need
      // painting again.
      work = Twenty(key == "A" ? on : '-');
      draw();
    } else if (key == "\r") {
      options = work;
      return true;
    } else if (key == "\x1b") {
      return false;
    } else if (key == "S") {
      options = work;
      try {
        dos::AtomicWriter out(ui.fs, "Vevorev.opt");
        out.WriteLine(work);
        out.Commit();
      } catch (const dos::Error&) {
        // The options still hold for this run.
      }
      return true;
    }
    show_item(item, true);
  }
}

}  // namespace lab
