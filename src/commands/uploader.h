// Who uploaded the current entry: the description's uploader line, the
// sysop's answer, the user file and the transfer log. Used by the nuke and
// delete commands (and the bonus and warning commands).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bbs/user_file.h"
#include "browser/command_table.h"

namespace commands {

// The answers kept for the tagged files of one command ("SAME INPUT FOR
// ALL TAGGED FILES"): reset before every browser command.
struct SameForAll {
  int same = 0;
  int asked = 0;
  std::string uploader;    // the remembered uploader name
  std::string log_answer;  // the remembered transfer-log key
};

struct UploaderLine {
  std::string name;       // "" when none
  std::string mark_line;  // the line holding UploaderMark, if any
};

// UploaderFromDescription: the last three description lines, from the
// last, searched for the uploader keywords; a keyword at the end of its
// line takes the name from the next line.
UploaderLine UploaderFromDescription(const startup::App& app, const listing::CurrentEntry& e);

// SearchTransferLog with its questions: mode 1 asks "NOT FOUND - Search
// Transfer Log (Y/n)?" and returns the uploader; mode 2 asks "Restore
// Downloader's Credit (Y/n)?" and returns the downloaders since the
// entry's date. With the same-for-all flag the remembered answer is used.
std::vector<std::string> SearchTransferLog(browser::Browser& b, int mode, SameForAll& same);

// FindUploader (kind 1 nuke, 2 bonus, 3 warning): the credit window's
// header, the uploader asked or taken from the description, looked up in
// the user file (record number out, 0 when none) and, failing that, in the
// transfer log. The name is "" when no user record was found.
std::string FindUploader(browser::Browser& b, int kind, double size, SameForAll& same,
                         bbs::UserFile* users, std::int64_t& record);

// The user file of the configuration, or null when there is none to use.
std::unique_ptr<bbs::UserFile> OpenUserFile(const startup::App& app);

}  // namespace commands
