// O and L update the ON-LINE/OFF-LINE status of every entry against the
// download directory; Ctrl+O tags the entries whose file is missing and
// Ctrl+D those older than a date.
#pragma once

#include <string>

#include "browser/command_table.h"

namespace commands {

// AskDate: mode 1 "Tag all file(s) with DATE older than", mode 2 "Change
// all tagged upload dates to" (an empty answer is today; then the "TOUCH
// files with new upload date" question, yes = answer 1). Returns the day
// number (0 after Esc) and the date text.
double AskDate(screen::Ui& ui, int mode, std::string& text, double& answer);

// The pass over the entries for the key ("O"/"L", Ctrl+O, Ctrl+D with its
// day number).
void UpdateOnlineStatus(browser::Browser& b, const std::string& key, double days = 0);

void RegisterOnlineCommands(browser::CommandTable& table);

}  // namespace commands
