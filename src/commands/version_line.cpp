#include "commands/version_line.h"

#include <string>
#include <string_view>

#include "dos/val.h"
#include "screen/format.h"
#include "screen/text_case.h"

namespace commands {
namespace {

bool NamesVersion(std::string_view line) {
  const std::string up = screen::UpperCase(std::string(line));
  for (std::string_view kw : kVersionKeywords) {
    // Goes on past a failed hit: in "DRIVER V2" the first V is followed by "ER V2", and only the
    // second by a number.
    for (std::size_t at = up.find(kw); at != std::string::npos; at = up.find(kw, at + 1)) {
      if (dos::Val(std::string_view(up).substr(at + kw.size())) > 0) return true;
    }
  }
  return false;
}

int Letters(std::string_view line) {
  int n = 0;
  for (char c : line) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) ++n;
  }
  return n;
}

}  // namespace

void PickVersionLine(listing::CurrentEntry& entry) {
  const int last = std::min(entry.EntryLast, listing::kMaxField);
  int chosen = 0;
  for (int i = 4; i <= last && chosen == 0; ++i) {
    if (NamesVersion(entry.EntryText[static_cast<std::size_t>(i)])) chosen = i;
  }
  for (int i = 4; i <= last && chosen == 0; ++i) {
    if (Letters(entry.EntryText[static_cast<std::size_t>(i)]) > 4) chosen = i;
  }
  if (chosen == 0) chosen = 4;
  if (chosen != 4) entry.EntryText[4] = entry.EntryText[static_cast<std::size_t>(chosen)];
  // Comes after the copy, since the chosen line may be among those cleared.
  for (int i = 5; i <= last; ++i) entry.EntryText[static_cast<std::size_t>(i)].clear();
  entry.EntryLast = 4;
}

}  // namespace commands
