/*
 * Moves the 1-based CursorEntry and keeps the tags in step with it. Each move hands the previous
 * position to ShowCursorMove for the redraw. Tagging changes EntryTags and TaggedBytes together,
 * and in expert move mode also records a target in MoveTargets.
 */
#include "browser/navigation.h"

#include "dos/val.h"
#include "browser/browser_screen.h"
#include "screen/format.h"
#include "video/keys.h"

namespace browser {

void EndBeep(Browser& b) {
  b.ui().console.Beep(900.0 * b.ui().state.SoundOn, 1);
}

bool MoveCursorKey(Browser& b, std::string_view key) {
  BrowserState& st = b.state;
  const std::int64_t count = b.index.EntryCount;
  const int rows = b.ui().state.ListRows;
  const std::int64_t old = st.CursorEntry;
  std::int64_t next = old;
  bool beep = false;
  if (key == video::kKeyUp) {
    if (old > 1)
      next = old - 1;
    else
      beep = true;
  } else if (key == video::kKeyDown) {
    if (old < count)
      next = old + 1;
    else
      beep = true;
  } else if (key == video::kKeyPgUp) {
    // With 15 rows, entry 20 goes to 5, entry 10 goes to 1, and entry 1 beeps.
    if (old > rows)
      next = old - rows;
    else if (old > 1)
      next = 1;
    else
      beep = true;
  } else if (key == video::kKeyPgDn) {
    // With 40 entries and 15 rows, entry 30 goes to 40 rather than 45.
    if (old + 1 <= count)
      next = std::min<std::int64_t>(old + rows, count);
    else
      beep = true;
  } else if (key == video::kKeyHome) {
    next = 1;
  } else if (key == video::kKeyEnd) {
    next = count;
  } else {
    return false;
  }
  // On an empty listing End would put the cursor on 0; forcing the beep leaves it unchanged.
  if (count < 1) beep = true;
  if (beep) {
    EndBeep(b);
    return true;
  }
  st.CursorEntry = next;
  ShowCursorMove(b, old);
  return true;
}

void SetMoveTarget(BrowserState& st, std::int64_t n, int conf, int area) {
  listing::SetTarget(st.MoveTargets, n,
                     {static_cast<std::int16_t>(conf), static_cast<std::int16_t>(area)});
}

void ToggleTag(Browser& b, const CommandTable& table) {
  auto& wi = b.index;
  BrowserState& st = b.state;
  if (wi.EntryCount < 1) return;
  const std::int64_t n = st.CursorEntry;
  // Entry numbers index this vector directly, so slot 0 is spare. It must grow before the
  // reference to a tag is taken below, as a resize could move the elements.
  if (wi.EntryTags.size() < static_cast<std::size_t>(wi.EntryCount + 2))
    wi.EntryTags.resize(static_cast<std::size_t>(wi.EntryCount + 2), 0);
  // The size added or subtracted comes from the current entry, so that has to be the cursor's
  // entry.
  if (wi.Current.RecordNumber != n) LoadEntry(b, n);
  const double size = dos::Val(wi.Current.EntryText[2]);
  auto& tag = wi.EntryTags[static_cast<std::size_t>(n)];
  if (tag == 1) {
    tag = 0;
    wi.TaggedBytes -= size;
  } else {
    tag = 1;
    wi.TaggedBytes += size;
  }
  if (st.ExpertMove) {
    // Drawn before the target is asked for, so the new tag already shows during the pick.
    DrawEntryRow(b, n, true);
    if (tag != 0) {
      int conf = 0, area = 0;
      const int value = table.PickMoveTarget ? table.PickMoveTarget(b, conf, area) : 0;
      if (value > 0) {
        tag = static_cast<std::int16_t>(value);
        SetMoveTarget(st, n, conf, area);
      } else {
        // No target chosen: the tag and its bytes, both set above, are taken back.
        tag = 0;
        wi.TaggedBytes -= size;
        SetMoveTarget(st, n, 0, 0);
      }
      // The pick drew over the screen.
      st.Page = -1;
    } else {
      SetMoveTarget(st, n, 0, 0);
    }
  }
  // After a pick Page is -1 and the screen no longer holds the list, so a single row is not drawn.
  if (st.Page >= 0) DrawEntryRow(b, n, false);
  if (n < wi.EntryCount) ++st.CursorEntry;
  ShowCursorMove(b, n);
  ShowTaggedSize(b);
}

}  // namespace browser
