// The one dispatch of the archivers whose first word is a command letter
// (ARJ, LHA, PAK, RAR): list, test, extract, delete, add and comment over
// ArchiverRun. Each archiver's file only says how it differs.
#pragma once

#include <string>
#include <string_view>

#include "archive/commands/archiver_run.h"

namespace archive {

struct LetterArchiver {
  Personality personality;
  std::string_view letters;  // the command letters it takes
  std::string_view usage;    // the line for a missing command or archive
  // false: every command but list, test and extract is refused and the
  // archive is left alone (RAR cannot be written with free software).
  bool writable = true;
  bool update_letter = true;  // "U" adds only files newer than their member
  bool comments = false;      // "C -zFILE" comments, "-zFILE" after an add
};

int RunLetterCommand(dos::CommandContext& ctx, const std::string& home, const LetterArchiver& a);

}  // namespace archive
