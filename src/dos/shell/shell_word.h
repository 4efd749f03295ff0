// Words of the command lines the program builds. A word that comes from the
// sysop's typing or from a listing is quoted when it holds a blank or a
// redirection or pipe character, so that it stays one argument and can
// never add a redirection or a command to the line.
#pragma once

#include <string>
#include <string_view>

namespace dos {

// The word as it stands when it is harmless, else in double quotes (a
// quote inside doubled, as the shell reads it).
std::string ShellWord(std::string_view word);

}  // namespace dos
