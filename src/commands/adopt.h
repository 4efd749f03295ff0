// W and +: adopting files that are on disk but not in the open area's
// listing. W looks in the area's own download directory, + in any
// directory (and may move the files into the area's).
//
// Each adopted file becomes a new entry at the end of the work index
// (name, size, upload date, no description yet); its uploader is credited
// in the user file under that record's lock; an upload record goes to the
// transfer log (one O_APPEND write under the log's lock); then the lab may
// run on it. One pass over the directory, the listed names read once: a
// directory of thousands of files costs time in proportion to their
// number. The listing is written once, when the run ends; a file that +
// moved in is copied first and leaves its old place only after that.
#pragma once

#include <functional>
#include <string>

#include "browser/command_table.h"

namespace commands {

// One adopted file's lab run, as the command hands it to the lab.
struct AdoptLabRun {
  int kind = 1;           // 0 no lab (the uploader line only), 1 ask, 2 run without asking
  int quiet = 0;          // 1 no question, no key after a failure banner
  std::string mode_word;  // "ZOLT" (W), "P" (+), or "G", "O" as chosen
  int date_choice = 0;    // 2: the entry's date from the FILE_ID.DIZ member
  std::string directory;  // where the file is, "\" at the end
  std::string uploader;
  std::string mark_line;
};

// The lab as the adopt commands use it (the lab layer fills it in; an
// empty member leaves that part out).
struct AdoptLab {
  // "Test ALL files: (Y/n/p/g) >": the key, upper-cased.
  std::function<std::string(screen::Ui&)> ask_test_all;
  // Runs the lab on the new current entry and stores it; sets kind to 2
  // when the sysop answered "A" (every further file without asking).
  std::function<void(browser::Browser&, AdoptLabRun&)> run;
};

// The answers of the questions before the pass.
struct AdoptRun {
  std::string spec;       // "C:\FILES\*.*"
  std::string directory;  // "C:\FILES\"
  std::string mode_word = "ZOLT";
  int date_choice = 0;    // 0 today, 1 the file's date (DUVARIR.DAT), 2 FILE_ID.DIZ
  bool auto_all = false;  // no question per file
  bool lab = true;        // the lab runs on every adopted file
  bool move = false;      // +: the files are moved into the area's directory
};

struct AdoptTotals {
  int adopted = 0;
  int deleted = 0;   // "D" at "Adopt this file:"
  int credited = 0;  // uploads added to user records
};

// AdoptFiles: the pass over the files of run.spec, in name order.
AdoptTotals AdoptFiles(browser::Browser& b, AdoptRun& run, const AdoptLab& lab);

// The command-table entries of W and +.
void RegisterAdoptKeys(browser::CommandTable& table, AdoptLab lab);

}  // namespace commands
