// Member names as DOS sees them: the checks every extraction makes, the
// 8.3 names members are stored under, and matching of DOS file specs
// ("*.TXT", "EXE\TEST.EXE", "LIBARC~1.HTM") against members.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "archive/member.h"

namespace archive {

// Why a member must not be extracted ("" when it may): an absolute name,
// a drive letter, a ".." component, control characters, a link or device.
std::string NameProblem(const Member& m);

// The last component of a "/" separated name.
std::string BaseName(std::string_view name);

// DOS 8.3 names for the members, unique in the archive, in member order:
// a name DOS accepts stays (upper-cased); any other becomes the first
// letters + "~n" + the first three of its extension, as DOS shortens a
// long name ("LibarchiveAddingTest.html" -> "LIBARC~1.HTM").
struct DosNames {
  std::vector<std::string> flat;                // one name each, no directory
  std::vector<std::vector<std::string>> paths;  // each component shortened
};
DosNames MakeDosNames(const std::vector<Member>& members);

// One 8.3 name for `name` that is not in `used` (upper-case names). The
// "~n" numbers are tried from `*next` on when given, which is left after
// the number used (so many long names that shorten alike stay linear).
std::string ShortName(std::string_view name, const std::set<std::string>& used,
                      int* next = nullptr);

// True when the DOS spec (wildcards "*" and "?", "\" or "/" between
// directories, any case) names the member: its full name, its base name or
// its DOS name. "*.*" and "*" name every member.
bool SpecMatches(std::string_view spec, const Member& m, std::string_view dos_name);

}  // namespace archive
