/*
 * Finds the one-letter command, looking at the first operand before the switches, and removes it
 * from the words so that the archive name becomes operand 0.
 */
#include "archive/commands/command_word.h"

#include "dos/shell/dos_names.h"

namespace archive {

std::string TakeCommandWord(ArchiverWords& w, std::string_view letters) {
  if (!w.operands.empty()) {
    std::string first = dos::UpperAscii(w.operands[0]);
    if (first.size() == 1 && letters.find(first[0]) != std::string_view::npos) {
      w.operands.erase(w.operands.begin());
      return first;
    }
  }
  for (auto it = w.switches.begin(); it != w.switches.end(); ++it) {
    if (it->size() == 1 && letters.find((*it)[0]) != std::string_view::npos) {
      std::string c = *it;
      // The letter was copied first because erasing invalidates the iterator.
      w.switches.erase(it);
      return c;
    }
  }
  return {};
}

}  // namespace archive
