/*
 * Compares the names of two neighbouring entries and, when the second looks like the next version
 * of the first, cuts the first one's description to a single line. ShrinkEntry does this for one
 * entry by number, ShrinkAll for the whole listing in one read; both leave the decision to
 * CompareVersionNames and the rewriting to ShrinkCurrent. In a run of three versions the first two
 * are shrunk and the third keeps its text.
 */
#include "commands/shrink.h"

#include <string>

#include "commands/version_line.h"
#include "dos/val.h"
#include "listing/bulk_io.h"
#include "listing/entry.h"
#include "listing/reading_rules.h"
#include "listing/store_entry.h"
#include "screen/format.h"

namespace commands {
namespace {

std::string NamePart(std::string_view text) {
  std::string s = listing::RightTrim(text.substr(0, std::min<std::size_t>(12, text.size())));
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

// Steps 3 and 4 of the shrink, on an entry already known to have a newer
// version after it.
void ShrinkCurrent(const dos::Fs& fs, const listing::ListingLayout& layout, listing::WorkIndex& wi,
                   std::int64_t n, bool version_step) {
  listing::ReadEntry(fs, layout, wi, n);
  auto& cur = wi.Current;
  listing::LoadDescription(fs, layout, wi);
  listing::SplitFirstLine(layout, cur.Record.FirstLine, cur);
  if (version_step) {
    PickVersionLine(cur);
    listing::StoreField(fs, layout, wi, 4);
  }
  cur.EntryLast = 4;
  listing::StoreDescription(fs, layout, wi);
  listing::StoreContinuationCount(fs, layout, wi);
}

}  // namespace

// Both names need the same length, at least 3 characters, the same first character and at most two
// differing positions. GAME1.ZIP to GAME2.ZIP raises the code sum by 1 and gives 1; identical
// names give 1 as well. For GAME19.ZIP to GAME20.ZIP the sum falls by 8, but the differing parts
// 19 and 20 are one apart, which gives 2.
int CompareVersionNames(std::string_view a_text, std::string_view b_text) {
  const std::string a = NamePart(a_text);
  const std::string b = NamePart(b_text);
  if (a.size() != b.size() || a.size() < 3 || a[0] != b[0]) return 0;
  int differing = 0;
  long sa = 0, sb = 0;
  std::string da, db;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) {
      ++differing;
      da += a[i];
      db += b[i];
    }
    // A separator discards what was gathered before it, so the number test sees just the
    // differences after the last "-" or "_".
    if (a[i] == '-' || a[i] == '_') da.clear();
    if (b[i] == '-' || b[i] == '_') db.clear();
    sa += static_cast<unsigned char>(a[i]);
    sb += static_cast<unsigned char>(b[i]);
  }
  if (differing > 2) return 0;
  if (sb - sa == 1 || sb - sa == 0) return 1;
  const double vb = dos::Val(db);
  if (vb > 9 && vb == dos::Val(da) + 1) return 2;
  return 0;
}

bool ShrinkEntry(const dos::Fs& fs, const listing::ListingLayout& layout, listing::WorkIndex& wi,
                 std::int64_t n, bool version_step) {
  if (n < 1 || n >= wi.EntryCount) return false;  // no next entry to compare with
  const listing::EntryRecord b = listing::ReadEntryRecord(fs, layout, wi, n + 1);
  const listing::EntryRecord a = listing::ReadEntryRecord(fs, layout, wi, n);
  if (CompareVersionNames(a.FirstLine, b.FirstLine) == 0) return false;
  ShrinkCurrent(fs, layout, wi, n, version_step);
  return true;
}

std::int64_t ShrinkAll(const dos::Fs& fs, const listing::ListingLayout& layout,
                       listing::WorkIndex& wi, bool version_step) {
  if (wi.EntryCount < 2) return 0;
  // One sequential pass compares neighbours; only the entries that shrink
  // are read again by number. A shrink rewrites record n only, which the
  // pass has already left behind.
  listing::BulkRecordReader in(fs.HostPath(listing::WorkFile(layout, "FILES.ZLT")),
                               listing::kEntryRecordLength);
  // An own copy, so that the comparison does not depend on how long the reader's view stays valid.
  std::string prev(in.Next());
  std::int64_t shrunk = 0;
  for (std::int64_t n = 1; n < wi.EntryCount && !prev.empty(); ++n) {
    std::string_view next = in.Next();
    // An empty record ends the pass before substr(6), which throws on a text shorter than 6
    // characters.
    if (next.empty()) break;
    std::string_view a = std::string_view(prev).substr(6);
    std::string_view b = next.substr(6);
    if (CompareVersionNames(a, b) != 0) {
      ShrinkCurrent(fs, layout, wi, n, version_step);
      ++shrunk;
    }
    // Comes after the comparison, because a is a view into prev.
    prev.assign(next);
  }
  return shrunk;
}

}  // namespace commands
