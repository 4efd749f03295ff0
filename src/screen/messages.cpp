/*
 * Prints numbered messages and status words at places relative to PromptRowOffset or the bottom
 * row. ShowMessage opens the prompt window unless the code is one that draws into an open window,
 * sets blinking white as the starting colour, and lets each case replace it. Some cases wait or
 * read a key before returning; others return at once with the text still standing.
 */
#include "screen/messages.h"

#include <algorithm>

#include "dos/error.h"
#include "screen/prompts.h"
#include "screen/sound.h"
#include "screen/wait.h"
#include "screen/window.h"

namespace screen {
void ShowMessage(Ui& ui, int code) {
  ScreenState& st = ui.state;
  video::Video& v = ui.video();
  const int p = st.PromptRowOffset;
  if (code != 4 && code != 6 && code != 9) OpenPromptWindow(ui, 4);
  v.Colour(31, st.ColourFlag);
  switch (code) {
    case 1:
      PrintAt(ui, p + 12, 31, "NO FILES TAGGED!");
      v.Colour(7);
      PrintAt(ui, p + 14, 26, "(Use Spacebar to TAG files)");
      if (st.SoundOn == 1) BeepCharacter(ui);
      WaitSeconds(ui, 2);
      break;
    case 2:
      v.ShowCursor(false);
      PrintAt(ui, p + 12, 32, "*** SORTING ***");
      v.Locate(st.ScreenRows - 1, 1);
      // Leftovers of an earlier sort are removed here, so this case has to run before the sorter
      // writes its files.
      try {
        ui.fs.Delete("SORT*.TXT");
      } catch (const dos::Error&) {
        // No sorter files left over: nothing to clean.
      }
      break;
    case 3:
      v.Colour(14);
      PrintAt(ui, p + 12, 26, "ADDING UPLOADED FILES...");
      v.Colour(30);
      v.PrintNoNewline("WAIT");
      Beep(ui);
      WaitSeconds(ui, 1);
      break;
    case 4:
      PrintAt(ui, p + 12, 31, "*** SHRINKING ***");
      break;
    case 5:
      v.Colour(15);
      v.ShowCursor(false);
      PrintAt(ui, p + 12, 25, "MOVE Files to Conference #:");
      v.Colour(7);
      // Leaves the cursor two rows below the question, where the next print or input starts.
      v.Locate(p + 14, 31);
      break;
    case 6:
      v.Colour(15);
      // Blanks columns 21 to 58 of two rows, then parks the cursor one row above them.
      PrintAt(ui, p + 12, 21, std::string(38, ' '));
      PrintAt(ui, p + 13, 21, std::string(38, ' '));
      v.Colour(30);
      v.Locate(p + 11, 23);
      break;
    case 7:
      PrintAt(ui, p + 13, 24, "REMOTE USERS CANNOT ACCESS THIS!");
      WaitSeconds(ui, 3);
      break;
    case 8:
      PrintAt(ui, p + 13, 26, "NO FILES OR PATH NOT FOUND! ");
      if (st.SoundOn == 1) BeepCharacter(ui);
      WaitSeconds(ui, 3);
      break;
    case 9: {
      v.Colour(15, 0);
      PrintAt(ui, p + 17, 33, "[ Press a key ]");
      Beep(ui);
      GetKey(ui);
      break;
    }
    default:
      break;
  }
}

// With a bottom row of 25, q = 0 gives top_row 20 and the word on row 24; q = 1 gives 19 and row
// 23. An r outside 1 to 3 prints no word but still moves and hides the cursor.
void ShowStatusWord(Ui& ui, int& top_row, int q, int r) {
  const ScreenState& st = ui.state;
  video::Video& v = ui.video();
  const int b = st.BottomRow();
  int row = b;
  int col = 2;
  if (q == 0 || q == 31 || q == 61) {
    top_row = b - 5;
    row = top_row + 4;
  } else if (q == 1) {
    top_row = b - 6;
    row = b - 2;
    col = 5;
  }
  v.Colour(31, r + 3);
  v.Locate(row, col);
  if (r == 1) v.PrintNoNewline(" *Wait* ");
  if (r == 2) v.PrintNoNewline(" *Writing* ");
  if (r == 3) v.PrintNoNewline(" *ERROR* ");
  // In the other layouts top_row is the caller's own value, so the row is clamped to the screen.
  v.Locate(std::clamp(top_row + 4, 1, v.Rows()), 1);
  v.ShowCursor(false);
  v.Colour(7, 0);
}

}  // namespace screen
