// The name-pattern match shared by the blacklist, the ZAP, protect and
// EXCLUDE lists, and the path split of archive member names.
#pragma once

#include <string>
#include <string_view>

namespace lab {

// Upper-cased texts; equal texts match. Otherwise a pattern without "*"
// never matches. Both are split at their first "." (the extension keeps
// it); where the pattern's base (or extension) holds "*" at position p,
// both bases (extensions) are cut to p - 1 characters; the name matches
// when bases and extensions are equal. "?" is an ordinary character.
bool MatchNamePattern(std::string_view pattern, std::string_view name);

// `path` keeps the text after the last "/" or "\", `dir` gets the text up
// to and including it; both unchanged when there is no separator.
void SplitPath(std::string& path, std::string& dir);

}  // namespace lab
