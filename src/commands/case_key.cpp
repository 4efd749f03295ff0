/*
 * Registers the case command and runs it as a transform: the action converts the loaded entry,
 * then stores it whole.
 */
#include "commands/case_key.h"

#include "browser/entry_ops.h"
#include "commands/transform_frame.h"
#include "tools/entry_helpers.h"
#include "video/keys.h"

namespace commands {
namespace {

browser::CommandResult CaseCommand(browser::Browser& b) {
  // Lives outside the action, so the answer for one entry is handed to the next; a negative value
  // stops the pass before anything is stored.
  int mode = 0;
  Transform t;
  t.title = " Adjust CASE";
  t.action = [&](browser::Browser& br, std::int64_t) {
    // A cancelled choice ends the command with every entry still tagged.
    mode = tools::AskCaseConversion(br.ui(), mode, br.index.Current);
    if (mode < 0) return false;
    browser::StoreWholeEntry(br);
    return true;
  };
  return RunTransform(b, t);
}

}  // namespace

void RegisterCaseKey(browser::CommandTable& table) {
  RegisterTransformKey(
      table, video::Extended(video::AltLetterScan('C')),
      [](browser::Browser& b, std::string_view) { return CaseCommand(b); }, "adjust case");
}

}  // namespace commands
