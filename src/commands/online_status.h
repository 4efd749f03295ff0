// O and L update the ON-LINE/OFF-LINE status of every entry against the
// download directory; Ctrl+O tags the entries whose file is missing and
// Ctrl+D those older than a date.
#pragma once

#include <string>

#include "browser/command_table.h"

namespace commands {

// What AskDate was told: the day number (0 after Esc), the date text and,
// in mode 2, the answer to "TOUCH files with new upload date".
struct DateAnswer {
  double days = 0;
  std::string text;
  bool touch = false;
};

// AskDate: mode 1 "Tag all file(s) with DATE older than", mode 2 "Change
// all tagged upload dates to" (an empty answer is today; then the "TOUCH
// files with new upload date" question).
DateAnswer AskDate(screen::Ui& ui, int mode);

// The pass over the entries for the key ("O"/"L", Ctrl+O, Ctrl+D with its
// day number).
void UpdateOnlineStatus(browser::Browser& b, const std::string& key, double days = 0);

void RegisterOnlineCommands(browser::CommandTable& table);

}  // namespace commands
