/*
 * Asks the user for keys, yes/no answers, a file specification or a menu choice. The key loops
 * wait on the console, pass what arrives through UpperKey and skip empty results, so comparisons
 * need just the upper-case letter. Answers go back through return values or reference parameters,
 * and several of those are also inputs that the caller must set first.
 */
#include "screen/prompts.h"

#include "screen/edit_field.h"
#include "screen/sound.h"
#include "screen/text_case.h"
#include "video/keys.h"

namespace screen {
namespace {

using video::UpperKey;

// Both states of a word have the same width, 5 cells for yes and 4 for no, so a redraw covers the
// previous one fully.
void DrawYesNo(Ui& ui, bool yes, int column, int row, int highlight) {
  video::Video& v = ui.video();
  const int cf = ui.state.ColourFlag;
  v.Locate(row, column);
  if (yes) {
    v.Colour(highlight, 0);
    v.PrintNoNewline("[YES]");
  } else {
    v.Colour(highlight, cf);
    v.PrintNoNewline(" Yes ");
  }
  v.Colour(highlight, cf);
  v.PrintNoNewline("/");
  if (!yes) {
    v.Colour(highlight, 0);
    v.PrintNoNewline("[NO]");
  } else {
    v.Colour(highlight, cf);
    v.PrintNoNewline(" No ");
  }
}

}  // namespace

std::string GetKey(Ui& ui, bool echo) {
  std::string key;
  while (key.empty()) key = ui.console.WaitKey();
  key = UpperKey(std::move(key));
  if (echo) {
    ui.video().Colour(15);
    ui.video().Print(key);
  }
  return key;
}

// Starts on No, so a bare Enter declines. Enter is turned into "Y" or "N" before returning, while
// Esc declines but comes back as itself, which lets a caller tell the two apart.
YesNoAnswer AskYesNo(Ui& ui, std::string_view question, int column, int row) {
  video::Video& v = ui.video();
  const ScreenState& st = ui.state;
  bool yes = false;
  const int highlight = 15 - st.ColourFlag;
  v.Colour(highlight, st.ColourFlag);
  const int q_row = st.PromptRowOffset + 12;
  // A long question is centred on column 40 and stands alone: 20 characters start at column 30. A
  // short one starts at column 25 and gets the suffix.
  if (question.size() > 14) {
    v.Locate(q_row, 40 - static_cast<int>(question.size() / 2));
    v.PrintNoNewline(question);
  } else if (!question.empty()) {
    v.Locate(q_row, 25);
    v.PrintNoNewline(question);
    v.PrintNoNewline(" - Are You Sure?");
  }
  DrawYesNo(ui, yes, column, row, highlight);
  while (true) {
    std::string k = UpperKey(ui.console.WaitKey());
    if (k.empty()) continue;
    if (k == video::kKeyLeft || k == video::kKeyUp) {
      yes = true;
      DrawYesNo(ui, yes, column, row, highlight);
      continue;
    }
    if (k == video::kKeyRight || k == video::kKeyDown) {
      yes = false;
      DrawYesNo(ui, yes, column, row, highlight);
      continue;
    }
    if (k == "\r") k = yes ? "Y" : "N";
    if (k == "N" || k == "\x1b") return {false, k};
    if (k == "Y") return {true, k};
  }
}

void AskPathAndFile(Ui& ui, std::string_view default_path, std::string& spec,
                    std::string& directory) {
  video::Video& v = ui.video();
  const int p = ui.state.PromptRowOffset;
  v.Colour(15, 1);
  v.Locate(p + 12, 22);
  v.PrintNoNewline("Enter Path & Filename:");
  v.Colour(7);
  v.Locate(p + 14, 22);
  v.PrintNoNewline("Default path =");
  v.PrintNoNewline(default_path.substr(0, 21));
  Field f;
  f.column = 21;
  f.row = p + 13;
  f.max_length = 36;
  f.style = ui.state.ColourFlag;
  f.insert = -1;
  f.mode = 0;
  EditField(ui, f);
  spec.clear();
  directory.clear();
  // Both outputs are already cleared, so an empty spec tells the caller that nothing was entered.
  if (f.result == kFieldEsc || f.text.empty()) return;
  std::string text = f.text;
  auto slash = text.rfind('\\');
  if (slash != std::string::npos) {
    directory = text.substr(0, slash + 1);
  } else {
    // The two are joined as they are, so the default path has to end in a backslash.
    text = std::string(default_path) + text;
    directory = std::string(default_path);
  }
  spec = UpperCase(text);
  // A name without a dot gets a wildcard: "C:\GAMES\" becomes "C:\GAMES\*.*" and "C:\READ" becomes
  // "C:\READ.*".
  if (spec.find('.') == std::string::npos) {
    if (!spec.empty() && spec.back() == '\\') spec += '*';
    spec += ".*";
  }
}

void AskSameForAll(Ui& ui, int& same, int& asked) {
  video::Video& v = ui.video();
  asked = 1;
  v.Locate(ui.state.PromptRowOffset + 17, 20);
  v.ShowCursor(true);
  v.Colour(14, ui.state.ColourFlag);
  v.PrintNoNewline("SAME INPUT FOR ALL TAGGED FILES (Y/n)? ");
  // Any key but N counts as yes, Esc included. A no leaves same untouched, so the caller has to
  // clear it beforehand.
  if (GetKey(ui, true) != "N") same = 1;
}

namespace {

// Re-prints the item's row text (from column 36, at most 18 characters,
// up to a "■") in the given colours.
void PaintMenuItem(Ui& ui, int item, int fg, int bg) {
  // The text is read back from the screen, so the menu must already be drawn; item 1 is on row 11.
  video::Video& v = ui.video();
  const int row = item + 10;
  std::string s;
  for (int c = 36; c < 36 + 18; ++c) {
    int ch = v.ScreenChar(row, c);
    if (ch == 254) break;
    s += static_cast<char>(ch);
  }
  v.Locate(row, 36);
  v.Colour(fg, bg);
  v.PrintNoNewline(s);
}

}  // namespace

// Key works both ways: "SHOW" on entry just highlights the item and returns with key empty;
// otherwise the loop runs until a key other than up or down ends it. The clamp on item keeps the
// kMenuLetters index within 0 to 10.
void MenuCursor(Ui& ui, std::string& key, int& item) {
  if (item < 1) item = 1;
  if (item > 11) item = 11;
  if (key == "SHOW") {
    key.clear();
    PaintMenuItem(ui, item, 15, 4);
    return;
  }
  while (true) {
    std::string k = UpperKey(ui.console.WaitKey());
    if (k.empty()) continue;
    if (k == "\r") k = std::string(1, kMenuLetters[static_cast<std::size_t>(item - 1)]);
    if (k == video::kKeyUp || k == video::kKeyDown) {
      bool up = k == video::kKeyUp;
      if ((up && item == 1) || (!up && item == 11)) {
        // At either end the bar stays put; with SoundOn 0 the frequency becomes 0.
        Tone(ui, 960.0 * ui.state.SoundOn, 0.3);
        continue;
      }
      PaintMenuItem(ui, item, 7, 0);
      item += up ? -1 : 1;
      PaintMenuItem(ui, item, 15, 4);
      continue;
    }
    // Enter has been replaced by the item's letter by now, so this mapping of F to "0" covers
    // chosen and typed letters alike.
    key = k == "F" ? "0" : k;
    return;
  }
}

}  // namespace screen
