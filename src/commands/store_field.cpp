#include "commands/store_field.h"

#include <string>

namespace commands {

void StoreField(const dos::Fs& fs, const listing::ListingLayout& layout, listing::WorkIndex& wi,
                int k) {
  if (k < 1 || k > listing::kMaxField) return;
  auto& cur = wi.Current;
  const auto col =
      static_cast<std::size_t>(std::max(1, layout.FieldColumn[static_cast<std::size_t>(k)]));
  const auto width =
      static_cast<std::size_t>(std::max(0, layout.FieldWidth[static_cast<std::size_t>(k)]));
  std::string line = cur.Record.FirstLine;
  line.resize(listing::kFirstLineLength, ' ');
  if (col > listing::kFirstLineLength) return;
  std::string text = cur.EntryText[static_cast<std::size_t>(k)];
  const std::size_t room = listing::kFirstLineLength - (col - 1);
  const std::size_t span = k >= 4 ? room : std::min(width, room);
  if (k == 2) {
    // The size stands right-aligned in its column, as the listing holds it.
    const auto first = text.find_first_not_of(' ');
    text = first == std::string::npos ? std::string() : text.substr(first);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    if (text.size() < span) text.insert(0, span - text.size(), ' ');
  }
  text.resize(span, ' ');
  line.replace(col - 1, span, text);
  cur.Record.FirstLine = line;
  listing::WriteEntryRecord(fs, layout, wi, cur.RecordNumber, cur.Record);
  wi.Changed = true;
}

}  // namespace commands
