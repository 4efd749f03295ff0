/*
 * Puts the text of one numbered field into an entry's fixed-length first line, blank-padded or cut
 * to fit. One function builds the new line as a plain string; the other applies it to the current
 * entry and writes the record back.
 */
#include "commands/store_field.h"

#include <string>

namespace commands {

std::string FirstLineWithField(const listing::ListingLayout& layout, std::string_view first_line,
                               int k, std::string_view text) {
  std::string line(first_line);
  line.resize(listing::kFirstLineLength, ' ');
  if (k < 1 || k > listing::kMaxField) return line;
  const auto col =
      static_cast<std::size_t>(std::max(1, layout.FieldColumn[static_cast<std::size_t>(k)]));
  const auto width =
      static_cast<std::size_t>(std::max(0, layout.FieldWidth[static_cast<std::size_t>(k)]));
  if (col > listing::kFirstLineLength) return line;
  const std::size_t room = listing::kFirstLineLength - (col - 1);
  // Fields from 4 on take the rest of the line whatever their set width; lower ones stop at their
  // width or the line end.
  const std::size_t span = k >= 4 ? room : std::min(width, room);
  std::string field(text);
  if (k == 2) {
    // The size stands right-aligned in its column, as the listing holds it.
    const auto first = field.find_first_not_of(' ');
    field = first == std::string::npos ? std::string() : field.substr(first);
    while (!field.empty() && field.back() == ' ') field.pop_back();
    // With a span of 9, "1234" gets 5 blanks in front; a longer size loses its right end in the
    // resize below.
    if (field.size() < span) field.insert(0, span - field.size(), ' ');
  }
  field.resize(span, ' ');
  line.replace(col - 1, span, field);
  return line;
}

void StoreField(const dos::Fs& fs, const listing::ListingLayout& layout, listing::WorkIndex& wi,
                int k) {
  if (k < 1 || k > listing::kMaxField) return;
  auto& cur = wi.Current;
  const auto col =
      static_cast<std::size_t>(std::max(1, layout.FieldColumn[static_cast<std::size_t>(k)]));
  if (col > listing::kFirstLineLength) return;
  cur.Record.FirstLine = FirstLineWithField(layout, cur.Record.FirstLine, k,
                                            cur.EntryText[static_cast<std::size_t>(k)]);
  listing::WriteEntryRecord(fs, layout, wi, cur.RecordNumber, cur.Record);
  wi.Changed = true;
}

}  // namespace commands
