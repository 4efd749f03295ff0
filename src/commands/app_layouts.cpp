/*
 * Builds the listing code's layout from the start-up state, with fallbacks for settings left
 * unset.
 */
#include "commands/app_layouts.h"

namespace commands {

listing::ListingLayout ListingLayoutOf(const startup::App& app) {
  listing::ListingLayout l;
  // Stops at the shorter of the two arrays, so neither is read or written past its end.
  for (std::size_t i = 0; i < l.FieldColumn.size() && i < app.layout.FieldColumn.size(); ++i) {
    l.FieldColumn[i] = app.layout.FieldColumn[i];
    l.FieldWidth[i] = app.layout.FieldWidth[i];
  }
  const auto& s = app.settings;
  l.FieldCount = s.FieldCount > 0 ? s.FieldCount : 4;
  l.MaxDescLines = app.start.MaxDescLines;
  l.DescReserve = s.DescReserve;
  // An empty setting keeps the marker that ListingLayout starts with.
  if (!s.ContMarker.empty()) l.ContMarker = s.ContMarker;
  l.BlankAfterMultiLine = app.start.BlankAfterMultiLine;
  l.BbsType = s.BbsType;
  l.LineFormat = s.LineFormat;
  l.BackupListing = s.BackupListing;
  l.WorkDir = app.start.WorkDir;
  listing::CopyDescriptionFields(l);
  return l;
}

}  // namespace commands
