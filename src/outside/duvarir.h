// DUVARIR: the file-date tool. Three forms:
//
//   DUVARIR dir\*.*   (or one file)  -> DUVARIR.DAT in the current directory
//   DUVARIR TOUCH file MM DD YYYY     -> the file's date becomes that date
//   DUVARIR source target            -> target gets source's date and time
//
// DUVARIR.DAT, one line per matching file (lines of 26 characters or
// fewer are headers and totals, which readers skip):
//
//   GAME.ZIP                 03-15-1995  10:02:00  12345
//   ^1-12 name               ^26-35 MM-DD-YYYY
//                                        ^38 HH:MM:SS, then the size
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dos/paths.h"

namespace outside {

// One DUVARIR.DAT line of a file (always longer than 26 characters).
std::string DateListLine(const dos::DirEntry& entry);

// Writes DUVARIR.DAT for a pattern; an earlier file is always replaced, so
// a missing directory leaves a list without file lines, never stale dates.
// Returns the number of file lines.
int WriteDateList(const dos::Fs& fs, std::string_view pattern);

// Sets the date of the matching files, keeping their time of day. The year
// may have four digits or two (widened as listing dates are: + 1900, and
// + 100 more below 1980). False with `error` set for a date DOS cannot hold.
bool TouchFile(const dos::Fs& fs, std::string_view file, std::string_view month,
               std::string_view day, std::string_view year, std::string& error);

// Gives target the date and time of source.
void CopyFileDate(const dos::Fs& fs, std::string_view source, std::string_view target);

}  // namespace outside
