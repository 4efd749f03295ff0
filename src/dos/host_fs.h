// Small host-side helpers shared by the path and file services: ASCII case
// folding of DOS names, the case-insensitive lookup of one name in a host
// directory, and stat wrappers. Internal to src/dos.
#pragma once

#include <sys/stat.h>

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dos/paths.h"

namespace dos::host {

class DirCache;

// DOS folds only ASCII letters; other CP437 bytes stay as they are.
char UpperChar(char c);
std::string Upper(std::string_view s);
bool EqualNoCase(std::string_view a, std::string_view b);

// "a/b" joined with exactly one '/'.
std::string Join(const std::string& dir, std::string_view name);

// The host name in `dir` that stands for the DOS name `name`: a valid 8.3
// host name equal to it ignoring case. Of several (names that differ only
// in case) the first in byte order wins, which is the all-upper-case form
// when it exists. nullopt when there is none. `cache` (optional) keeps the
// directory scans.
std::optional<std::string> LookupName(const std::string& dir, std::string_view name,
                                      DirCache* cache = nullptr);

// Valid 8.3 host names of `dir`, one per DOS name (case twins resolved as
// in LookupName), in DOS name order. Error from errno when the directory
// cannot be read.
std::vector<std::string> ListDosNames(const std::string& dir, DirCache* cache = nullptr);

// stat() following links; nullopt when missing.
std::optional<struct stat> Stat(const std::string& path);

// Canonical absolute form of a host directory (realpath when it exists,
// else a lexical clean-up), without a trailing '/' (except "/").
std::string CleanHostDir(const std::string& path);

// Local time of a host timestamp in DOS form (clamped to 1980-2107) and
// back; ToHostTime returns -1 for a date that does not exist.
DosDateTime FromHostTime(std::time_t t);
std::time_t ToHostTime(const DosDateTime& t);

}  // namespace dos::host
