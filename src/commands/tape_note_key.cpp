/*
 * Binds Alt+T to a pass that asks for a tape note once and places it in each entry the shared
 * transform loop hands over.
 */
#include "commands/tape_note_key.h"

#include "browser/entry_ops.h"
#include "commands/listing_append.h"
#include "commands/transform_frame.h"
#include "tools/tape_set.h"
#include "video/keys.h"

namespace commands {
namespace {

browser::CommandResult TapeNoteCommand(browser::Browser& b) {
  const std::string note = tools::AskTapeSet(b.ui()).note;
  if (note.empty()) return browser::CommandResult::kFullRedraw;
  // With the title left empty, RunTransform asks nothing; with load left true, Current already
  // holds the entry when the action changes and stores it.
  Transform t;  // the tape prompt stands for the confirmation
  t.action = [&](browser::Browser& br, std::int64_t) {
    PlaceTapeNote(br.index.Current, note, br.app.start.MaxDescLines);
    browser::StoreWholeEntry(br);
    return true;
  };
  return RunTransform(b, t);
}

}  // namespace

void RegisterTapeNoteKey(browser::CommandTable& table) {
  RegisterTransformKey(
      table, video::Extended(video::AltLetterScan('T')),
      [](browser::Browser& b, std::string_view) { return TapeNoteCommand(b); }, "tape note");
}

}  // namespace commands
