/*
 * Puts edited fields of the current entry back into its fixed-width first line and writes the
 * record. The in-memory record is changed first and then written whole, so it has to be the one
 * read for the current record number; each store does nothing when that number is out of range.
 * The description's continuation lines are not written here, only their count.
 */
#include "listing/store_entry.h"

#include <algorithm>
#include <string>

namespace listing {
namespace {

// The first line with field k replaced; false when the field has no place.
bool PutField(const ListingLayout& layout, CurrentEntry& cur, int k) {
  const int column = layout.FieldColumn[static_cast<std::size_t>(k)];
  if (column < 1 && k >= 4) return false;  // a layout without a description column
  // Such a field would leave the line as it was, so the caller is told to skip the write.
  if (column > static_cast<int>(kFirstLineLength)) return false;
  cur.Record.FirstLine = FirstLineWithField(layout, cur.Record.FirstLine, k,
                                            cur.EntryText[static_cast<std::size_t>(k)]);
  return true;
}

bool Writable(const WorkIndex& wi) {
  return wi.Current.RecordNumber >= 1 && wi.Current.RecordNumber <= wi.EntryCount;
}

}  // namespace

std::string FirstLineWithField(const ListingLayout& layout, std::string_view first_line, int k,
                               std::string_view text) {
  std::string line(first_line);
  // Padding to full length first guarantees that the replace below starts inside the line.
  line.resize(kFirstLineLength, ' ');
  if (k < 1 || k > kMaxField) return line;
  const auto col =
      static_cast<std::size_t>(std::max(1, layout.FieldColumn[static_cast<std::size_t>(k)]));
  const auto width =
      static_cast<std::size_t>(std::max(0, layout.FieldWidth[static_cast<std::size_t>(k)]));
  if (col > kFirstLineLength) return line;
  const std::size_t room = kFirstLineLength - (col - 1);
  // With the description at column 34, room is 90 - 33 = 57, and all 57 characters are replaced
  // even if the field width is 45.
  const std::size_t span = k >= 4 ? room : std::min(width, room);
  std::string field(text);
  if (k == 2) {
    // The size stands right-aligned in its column, as the listing holds it.
    const auto first = field.find_first_not_of(' ');
    field = first == std::string::npos ? std::string() : field.substr(first);
    while (!field.empty() && field.back() == ' ') field.pop_back();
    // In a width of 8, "123456" gets two blanks in front.
    if (field.size() < span) field.insert(0, span - field.size(), ' ');
  }
  field.resize(span, ' ');
  // The field is exactly span long by now, so the line keeps its 90 characters.
  line.replace(col - 1, span, field);
  return line;
}

void StoreField(const dos::Fs& fs, const ListingLayout& layout, WorkIndex& wi, int k) {
  if (k < 1 || k > kMaxField || !Writable(wi)) return;
  if (!PutField(layout, wi.Current, k)) return;
  WriteEntryRecord(fs, layout, wi, wi.Current.RecordNumber, wi.Current.Record);
  wi.Changed = true;
}

void StoreContinuationCount(const dos::Fs& fs, const ListingLayout& layout, WorkIndex& wi) {
  if (!Writable(wi)) return;
  CurrentEntry& cur = wi.Current;
  const auto count = static_cast<std::int16_t>(std::max(cur.EntryLast - 4, 0));
  if (cur.Record.ContCount == count) return;
  cur.Record.ContCount = count;
  WriteEntryRecord(fs, layout, wi, cur.RecordNumber, cur.Record);
  wi.Changed = true;
}

void StoreFirstLine(const dos::Fs& fs, const ListingLayout& layout, WorkIndex& wi) {
  if (!Writable(wi)) return;
  CurrentEntry& cur = wi.Current;
  // The result is ignored on purpose: without a place for the description, the count must still be
  // stored.
  PutField(layout, cur, 4);
  cur.Record.ContCount = static_cast<std::int16_t>(std::max(cur.EntryLast - 4, 0));
  WriteEntryRecord(fs, layout, wi, cur.RecordNumber, cur.Record);
  wi.Changed = true;
}

}  // namespace listing
