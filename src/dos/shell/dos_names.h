// Small helpers the built-in commands share: cutting DOS paths into
// directory and name, wildcard targets, switches and DOS number layout.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dos/paths.h"

namespace dos {

std::string UpperAscii(std::string_view s);

// "C:\FILES\*.ZIP" -> {"C:\FILES\", "*.ZIP"}; "C:X" -> {"C:", "X"};
// "NAME" -> {"", "NAME"}. The directory keeps its trailing separator.
struct DosPathParts {
  std::string dir;
  std::string name;
};
DosPathParts SplitDosPath(std::string_view path);

// A DOS path without its trailing "\" (the root "C:\" and "\" stay).
std::string TrimTrailingSeparator(std::string_view path);

// The name a wildcard target gives a source name, as COPY does it:
// ("GAME.ZIP", "*.BAK") -> "GAME.BAK"; ("A.TXT", "B?.*") -> "BA.TXT" ...
std::string ApplyWildcardName(std::string_view source, std::string_view pattern);

// Expands a file argument the way DIR, ERASE and DUVARIR read it: an
// existing directory means all its files ("dir\*.*"); a name is returned
// unchanged.
std::string FilePattern(const Fs& fs, std::string_view arg);

// The files such an argument names, each with its DOS path, in DOS name
// order; none means "File not found".
struct FileMatch {
  std::string path;
  DirEntry entry;
};
std::vector<FileMatch> MatchingFiles(const Fs& fs, std::string_view arg);

// Words starting with "/" are switches (upper-cased); the rest are operands.
struct SplitArgs {
  std::vector<std::string> operands;
  std::vector<std::string> switches;
};
SplitArgs SplitSwitches(const std::vector<std::string>& args);

// 1234567 -> "1,234,567".
std::string WithCommas(std::int64_t n);

// Text right-aligned in a field of `width` (longer text is kept whole).
std::string RightAlign(std::string_view text, std::size_t width);
std::string LeftAlign(std::string_view text, std::size_t width);

// The message a DOS error gives on the console ("File not found - X").
std::string DosErrorText(int number, std::string_view what);

}  // namespace dos
