// The one-line field editor every typed text goes through.
#pragma once

#include <string>

#include "screen/ui.h"

namespace screen {

// EditField results.
inline constexpr int kFieldEnter = 0;
inline constexpr int kFieldEsc = -2;
inline constexpr int kFieldTab = 2;  // also Right at the end with no insert mode
inline constexpr int kFieldDown = 1;
inline constexpr int kFieldUp = -1;
inline constexpr int kFieldPgUp = 4;
inline constexpr int kFieldPgDn = 5;
inline constexpr int kFieldDelAtEnd = 6;  // mode 2 only; the text is not right-trimmed
inline constexpr int kFieldAbort = 9;     // F9 with editor_keys
inline constexpr int kFieldSave = 10;     // F10 with editor_keys
inline constexpr int kFieldLoad = 13;     // F4 with editor_keys

// The field's state, handed in and out as the classic's ten by-reference
// arguments. Positions are 0-based; column is the screen column minus 1.
struct Field {
  int column = 0;
  int row = 1;
  int max_length = 1;
  int result = 0;  // out: how the edit ended
  // 0 black on grey; -1 "░" filler, white on black; -2 yellow on magenta;
  // any other value white on magenta (15: the insert indicator is not
  // refreshed when Ins is pressed).
  int style = 0;
  std::string text;
  int insert = 0;  // 0 typeover, 1 insert, -1 no insert mode; Ins toggles 0 <-> 1
  // Replaces the next key read, then is cleared: "*TEXT" fills the field
  // with TEXT and ends at once. Null: the shared ScreenState::KeyBuffer.
  std::string* key_buffer = nullptr;
  int mode = 0;  // 2 multi-line (Del at the end ends with 6); > 0 also holds F3
  // The description editor's keys: F4, F9 and F10 end the field with 13
  // (load), 9 (abort) and 10 (save) instead of being refused.
  bool editor_keys = false;
  int position = 0;
};

// Edits the field until a key or event ends it; function-key presses of
// F9, F10 (and F3 for mode > 0 on colour) are held meanwhile, and a
// non-zero PendingHotKey ends the edit at once.
void EditField(Ui& ui, Field& f);

// Draws the insert indicator at column 60 of the bottom row (flag 0
// "<Typeover>", 1 " <Insert> ").
void DrawInsertIndicator(Ui& ui, int insert);

}  // namespace screen
