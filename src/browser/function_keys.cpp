/*
 * Ties F1, F5 and F6 to browser handlers for the lifetime of one BrowserFunctionKeys object. F5
 * and F6 check EditorActive: without an editor they load the cursor entry, change it and redraw
 * its row; with one they work on the entry as it stands, set PendingHotKey and leave the drawing
 * alone.
 */
#include "browser/function_keys.h"

#include "browser/browser_screen.h"
#include "browser/entry_ops.h"
#include "screen/messages.h"
#include "screen/outside_runs.h"
#include "screen/sound.h"

namespace browser {
namespace {

// The page that holds the screen under the help's " *Wait* ".
constexpr int kHelpSavePage = 2;
constexpr int kBrowserKeys[] = {1, 5, 6};

}  // namespace

void HelpKey(Browser& b) {
  screen::Ui& ui = b.ui();
  video::Video& v = ui.video();
  // Saved before the wait word is drawn, so the copy back removes both that word and the help.
  v.PCopy(0, kHelpSavePage);
  int top = 0;
  screen::ShowStatusWord(ui, top, b.state.LoopContext, 1);
  screen::ShowHelp(ui, b.state.LoopContext);
  v.PCopy(kHelpSavePage, 0);
}

void CloneKey(Browser& b) {
  screen::Beep(b.ui());
  if (b.state.EditorActive) b.ui().state.PendingHotKey = 5;
  // The editor's entry holds unsaved edits; otherwise read the cursor entry afresh.
  if (!b.state.EditorActive) LoadEntry(b, b.state.CursorEntry);
  // During an edit the clone stays in memory only, and no row is drawn over the editor.
  if (CloneFromAbove(b, !b.state.EditorActive) && !b.state.EditorActive)
    DrawEntryRow(b, b.state.CursorEntry, true);
}

// Unlike F5, this stores the first line even while the editor is active, because AddPictureTag has
// no switch for it.
void PictureKey(Browser& b) {
  if (b.state.EditorActive) b.ui().state.PendingHotKey = 6;
  if (!b.state.EditorActive) LoadEntry(b, b.state.CursorEntry);
  if (AddPictureTag(b) && !b.state.EditorActive) DrawEntryRow(b, b.state.CursorEntry, true);
}

BrowserFunctionKeys::BrowserFunctionKeys(Browser& b) : b_(b) {
  auto& traps = b.ui().console.traps();
  traps.Bind(1, [&b] { HelpKey(b); });
  traps.Bind(5, [&b] { CloneKey(b); });
  traps.Bind(6, [&b] { PictureKey(b); });
  // Binding only sets the handler; the constructor also turns each key on, and the destructor
  // walks the same list.
  for (int n : kBrowserKeys) traps.On(n);
}

BrowserFunctionKeys::~BrowserFunctionKeys() {
  auto& traps = b_.ui().console.traps();
  for (int n : kBrowserKeys) {
    const auto& handler = b_.app.hooks.FunctionKeys[static_cast<std::size_t>(n)];
    if (handler) {
      traps.Bind(n, handler);
      traps.On(n);
    } else {
      traps.Release(n);
    }
  }
}

}  // namespace browser
