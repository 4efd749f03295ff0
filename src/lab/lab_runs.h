// The browser's side of every lab run: whether and in which mode the lab
// runs for the current entry, the entry's description handed over in
// PREVDESC.KRX, RunLab, and the result files folded back into the entry
// (new name, size, failure banner, new description, result lines).
#pragma once

#include <functional>
#include <string>

#include "browser/command_table.h"

namespace lab {

// The values a caller sets before a run.
struct LabCall {
  int Context = 1;       // 0 adopt, 1 single file (P, G), 2 tagged entries
  int Kind = 1;          // 1 ask, 2 run all without asking, 3 description only, 0 adopt
  int Quiet = 0;         // 1: no question, no key after a failure banner
  std::string ModeWord;  // "P", "G", "F", "O", "ZOLT"
  std::string Uploader;  // the adopt command's; found here for the others
  std::string MarkLine;  // one extra result line
  std::string Template;  // the description template (Ctrl+F: the frame file)
  // The adopt commands: 2 takes the entry's date from the FILE_ID.DIZ
  // member (and runs the lab in mode G when no other run was chosen).
  int AdoptDateChoice = 0;
  std::string Path;  // the file's directory ("\" at the end); "" = the area's
};

// "Test file: (y/N/a/p/g/q) >" (mode 1) or "Test ALL files: (Y/n/p/g) >"
// (mode 2); the key upper-cased.
std::string AskLabTest(screen::Ui& ui, int mode);

// Runs the lab on the current entry (loaded) and stores it. False when
// the file is not in the download directory (" *ERROR* " shown). For the
// adopt commands (Context 0) Kind 0 runs no lab, only the uploader line.
bool RunLabOnEntry(browser::Browser& b, LabCall& call);

// RESULTS.KRX appended to the description (the last element takes every
// line past the room); the file is deleted.
void MergeResults(browser::Browser& b);

// P and G on the cursor file, B (the lab options), over the tagged
// entries Ctrl+F, Ctrl+G, Ctrl+P and Alt+V (lab/virus_key.h), and the adopt
// commands W and + (commands/adopt.h) with the lab. `ask_frame` asks Ctrl+F's frame file
// ("" cancels).
void RegisterLabCommands(browser::CommandTable& table,
                         std::function<std::string(screen::Ui&)> ask_frame);

// The F7 handler: the options screen over the program's lab options.
void LabOptionsKey(startup::App& app);

}  // namespace lab
