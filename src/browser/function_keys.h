// The function keys of the browser: F1 help, F5 clone and F6 picture
// information, and the "?" key, which is F1's action.
#pragma once

#include "browser/command_table.h"

namespace browser {

// Help for the current LoopContext ("ZSETUP ?ZOLT n" after " *Wait* "); the
// screen under it is put back afterwards.
void HelpKey(Browser& b);
// F5: beep; the entry being worked on (not the first) takes the
// description of the entry above; the editor is told through PendingHotKey.
void CloneKey(Browser& b);
// F6: the picture tag of the cursor file placed in its first description
// line; the editor is told through PendingHotKey.
void PictureKey(Browser& b);

// While a browser runs, F1, F5 and F6 run its handlers; afterwards they go
// back to the program's handlers (RunHooks::FunctionKeys), or become
// ordinary keys when there are none.
class BrowserFunctionKeys {
 public:
  explicit BrowserFunctionKeys(Browser& b);
  ~BrowserFunctionKeys();
  BrowserFunctionKeys(const BrowserFunctionKeys&) = delete;
  BrowserFunctionKeys& operator=(const BrowserFunctionKeys&) = delete;

 private:
  Browser& b_;
};

}  // namespace browser
