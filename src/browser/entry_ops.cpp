/*
 * Changes the entry held in b.index.Current and writes it back through the listing functions.
 * Cloning and emptying can alter every description line, so they go through StoreWholeEntry, while
 * the picture tag touches field 4 alone and needs only StoreFirstLine. Field 4 is the first
 * description line and fields from 5 on are its continuation lines. The operations check
 * RecordNumber against 1..EntryCount and do nothing outside it, so the entry must be loaded first.
 */
#include "browser/entry_ops.h"

#include <fstream>

#include "browser/browser_screen.h"
#include "dos/error.h"
#include "listing/entry.h"
#include "listing/reading_rules.h"
#include "listing/store_entry.h"
#include "listing/writer.h"
#include "screen/picture_info.h"
#include "screen/sound.h"

namespace browser {
namespace {

// Bytes of a file's head that the picture header needs.
constexpr std::size_t kPictureHead = 400;

// A block number below 1 means the entry has none yet; an entry that has one keeps it.
void EnsureBlock(Browser& b) {
  auto& rec = b.index.Current.Record;
  if (rec.Block < 1) rec.Block = listing::NextFreeBlock(b.ui().fs, b.layout, b.index);
}

}  // namespace

void StoreFirstLine(Browser& b) {
  listing::StoreFirstLine(b.ui().fs, b.layout, b.index);
}

void StoreWholeEntry(Browser& b) {
  const auto n = b.index.Current.RecordNumber;
  if (n < 1 || n > b.index.EntryCount) return;
  // The block is settled before the writes, so both work from a record that already carries its
  // number.
  EnsureBlock(b);
  listing::StoreDescription(b.ui().fs, b.layout, b.index);
  StoreFirstLine(b);
}

bool CloneFromAbove(Browser& b, bool store) {
  const std::int64_t n = b.index.Current.RecordNumber;
  if (n <= 1 || n > b.index.EntryCount) return false;
  // The entry above is read through the current entry's slot; the working
  // copy (an open editor's unsaved lines) is put back before it changes.
  listing::CurrentEntry working = b.index.Current;
  LoadEntry(b, n - 1);
  const listing::CurrentEntry above = b.index.Current;
  b.index.Current = std::move(working);
  auto& cur = b.index.Current;
  // Runs to kMaxField so that no old line survives a shorter description: with EntryLast 6 above
  // and 8 here, fields 4 to 6 are copied and 7 and 8 become empty.
  for (int i = 4; i <= listing::kMaxField; ++i) {
    const auto k = static_cast<std::size_t>(i);
    cur.EntryText[k] = i <= above.EntryLast ? above.EntryText[k] : std::string();
  }
  cur.EntryLast = above.EntryLast;
  if (store) StoreWholeEntry(b);
  return true;
}

void EmptyDescription(Browser& b) {
  auto& cur = b.index.Current;
  if (cur.RecordNumber < 1 || cur.RecordNumber > b.index.EntryCount) return;
  for (int i = 5; i <= listing::kMaxField; ++i) cur.EntryText[static_cast<std::size_t>(i)].clear();
  // EntryLast 4 makes the continuation count 0; field 4 itself is kept.
  cur.EntryLast = 4;
  StoreWholeEntry(b);
}

std::string PictureTagOf(Browser& b, const std::string& name) {
  if (name.empty() || name.find_first_of("*?") != std::string::npos) return {};
  std::string host;
  try {
    host = b.ui().fs.FindHost(b.state.AreaPathOfList + name);
  } catch (const dos::Error&) {
    return {};
  }
  if (host.empty()) return {};
  std::ifstream in(host, std::ios::binary);
  if (!in) return {};
  std::string head(kPictureHead, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // Cut to the bytes really read: a 120-byte file gives a head of 120, not 400 padded with zeros.
  head.resize(static_cast<std::size_t>(in.gcount()));
  screen::PictureData data;
  screen::PictureInfo(head, data);
  return data.tag;
}

std::string PlacePictureTag(std::string line, const std::string& tag,
                            startup::PictureTagPlace placement, std::size_t width) {
  // The sizes are unsigned, so a tag wider than the line must give 0 here instead of wrapping.
  // Width 45 and a 13-character tag leave room for 32.
  const std::size_t room = width > tag.size() ? width - tag.size() : 0;
  if (placement == startup::PictureTagPlace::kRightEnd) {
    line.resize(room, ' ');
    return (line + tag).substr(0, std::max(width, tag.size()));
  }
  const auto bracket = line.find('[');
  // Dropping everything from the first bracket lets a second key press replace the earlier tag
  // instead of adding another.
  if (bracket != std::string::npos) line.erase(bracket);
  line = listing::RightTrim(line);
  if (room < 1) return tag;
  // One column goes to the space: with room 32 the text keeps at most 31, and 31 + 1 + 13 fills a
  // width of 45.
  if (line.size() > room - 1) line.resize(room - 1);
  return line + " " + tag;
}

bool AddPictureTag(Browser& b) {
  auto& cur = b.index.Current;
  if (cur.RecordNumber < 1 || cur.RecordNumber > b.index.EntryCount) return false;
  const std::string tag = PictureTagOf(b, cur.EntryText[1]);
  if (tag.empty()) return false;
  screen::Tone(b.ui(), 1200.0 * b.ui().state.SoundOn, 1);
  cur.EntryText[4] = PlacePictureTag(cur.EntryText[4], tag, b.app.settings.PictureInfoPlacement,
                                     listing::WidthLimit(b.layout, cur.EntryText[4]));
  StoreFirstLine(b);
  return true;
}

}  // namespace browser
