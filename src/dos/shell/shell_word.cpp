/*
 * Quotes a word only when needed; an empty word becomes "", and a"b becomes "a""b".
 */
#include "dos/shell/shell_word.h"

namespace dos {

std::string ShellWord(std::string_view word) {
  if (!word.empty() && word.find_first_of(" \t\"<>|") == std::string_view::npos) {
    return std::string(word);
  }
  std::string out = "\"";
  for (char c : word) {
    out += c;
    if (c == '"') out += '"';
  }
  out += '"';
  return out;
}

}  // namespace dos
