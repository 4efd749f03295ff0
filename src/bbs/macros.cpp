/*
 * Reads the macro file as a stream of items and keeps the valid records of one section. Labels are
 * stored as written, and MacroLabelText removes the number when they are shown.
 */
#include "bbs/macros.h"

#include "dos/error.h"
#include "dos/files.h"
#include "listing/entry.h"
#include "screen/format.h"

namespace bbs {

MacroSet ReadMacros(const dos::Fs& fs, CreditKind kind) {
  MacroSet set;
  const char* start = kind == CreditKind::kNuke    ? "[-NUKE-]"
                      : kind == CreditKind::kBonus ? "[-BONUS-]"
                                                   : "[-WARNINGS-]";
  // The marker of the next section ends the reading, so the file must keep the order nuke, bonus,
  // warnings.
  const char* stop = kind == CreditKind::kNuke    ? "[-BONUS-]"
                     : kind == CreditKind::kBonus ? "[-WARNINGS-]"
                                                  : "[-END-]";
  if (!fs.Exists("Macros")) return set;
  set.file_found = true;
  try {
    dos::ItemReader in(fs, "Macros");
    bool inside = false;
    while (!in.Eof()) {
      const std::string item = listing::RightTrim(in.ReadString());
      if (item == stop || item == "[-END-]") break;
      if (item == start) {
        inside = true;
        continue;
      }
      if (item.starts_with("[-") && item.ends_with("-]")) {
        inside = false;  // another kind's section
        continue;
      }
      if (item.empty()) continue;
      Macro m;
      m.label = item;
      // Both fields are read even outside the wanted section; otherwise the next pass would take a
      // multiplier for a label.
      m.multiplier = in.Eof() ? 0 : in.ReadNumber();
      m.reason = in.Eof() ? std::string() : in.ReadLine();
      m.number = static_cast<int>(screen::NumberValue(item.substr(0, 2)));
      if (inside && m.number >= 1 && m.number <= 20) set.macros.push_back(std::move(m));
    }
  } catch (const dos::Error&) {
    // A cut-off last record: the macros read so far stand.
  }
  return set;
}

// "01) Pirated" gives " Pirated" with its leading blank. An empty label, or a single character
// other than ")", gives an empty text.
std::string MacroLabelText(const std::string& label) {
  const auto p = label.find(')');
  if (p != std::string::npos) return label.substr(p + 1);
  return label.size() > 1 ? label.substr(1) : std::string();
}

}  // namespace bbs
