#include "commands/area_pass.h"

#include <malloc.h>

#include <memory>
#include <string>
#include <vector>

#include "commands/shrink.h"
#include "commands/sorted_order.h"
#include "commands/version_line.h"
#include "dos/error.h"
#include "listing/area_image.h"
#include "listing/reading_rules.h"
#include "listing/writer.h"
#include "listing/store_entry.h"
#include "screen/messages.h"

namespace commands {
namespace {

// ShrinkAll over the image in its sorted order: an entry followed by a newer
// version of itself keeps no continuation lines (with version_step, the
// line PickVersionLine chooses becomes its first description line).
// Neighbours are compared by their first lines as read, as ShrinkAll's
// one pass compares them.
std::int64_t ShrinkImage(const listing::ListingLayout& layout, std::string_view text,
                         listing::AreaImage& image, const std::vector<std::uint32_t>& order,
                         bool version_step) {
  std::int64_t shrunk = 0;
  char a_buf[listing::kFirstLineLength], b_buf[listing::kFirstLineLength];
  std::vector<std::string_view> lines;
  for (std::size_t k = 0; k + 1 < order.size(); ++k) {
    listing::AreaEntry& a = image.Entries[order[k]];
    const std::string_view first = listing::StoredFirstLine(image, text, a, a_buf);
    const std::string_view next =
        listing::StoredFirstLine(image, text, image.Entries[order[k + 1]], b_buf);
    if (CompareVersionNames(first, next) == 0) continue;
    if (version_step) {
      listing::CurrentEntry cur;
      listing::ContinuationTexts(layout, text, a, lines);
      std::size_t i = 5;
      for (std::string_view l : lines) cur.EntryText[i++] = std::string(l);
      cur.EntryLast = static_cast<int>(i) - 1;
      listing::SplitFirstLine(layout, first, cur);
      PickVersionLine(cur);
      image.FirstLines.push_back(listing::FirstLineWithField(layout, first, 4, cur.EntryText[4]));
      a.replaced = static_cast<std::uint32_t>(image.FirstLines.size());
    }
    a.span_len = 0;
    ++shrunk;
  }
  return shrunk;
}

}  // namespace

AreaPassResult SortArea(SortEnv& env, int order, bool shrink, bool version_step,
                        const listing::IndexProgress& progress,
                        const std::function<void(std::int64_t)>& indexed) {
  screen::Ui& ui = env.app.ui;
  const dos::Fs& fs = ui.fs;
  const listing::ListingLayout& layout = env.layout;
  listing::WorkIndex& wi = env.index;
  const std::string path = wi.ListingPath;

  // Reading, as BuildIndex reads the listing.
  if (progress.on_start) progress.on_start();
  listing::CloseWorkFiles(wi);
  listing::PrepareWorkDir(fs, layout, path);
  const auto map = std::make_unique<listing::MappedFile>(fs.HostPath(path));
  // A listing with a Ctrl+Z in it is read from a copy of its lines as the
  // line reader gives them (rare: the mark is dropped wherever it stands).
  std::string copy;
  listing::ImageText text{map->text(), map.get()};
  if (!listing::CanScanInPlace(map->text(), map.get())) {
    copy = listing::NormalizedLines(map->text());
    text = listing::ImageText{copy, nullptr};
  }
  // The sort keys are gathered on the way (the key field does not depend on
  // the entry count; the record numbers follow from the lines' order).
  const SortCommand field_form = MakeSortCommand(order, 0);
  std::string fields;
  listing::ScanHooks hooks;
  hooks.on_count = progress.on_count;
  hooks.file = text.file;
  hooks.on_first = [&](std::string_view first) {
    AppendFirstLineKeyField(fields, field_form, layout, first);
  };
  listing::AreaImage image;
  listing::ScanEntries(layout, text.text, 0, false, image, hooks);
  if (map->text().size() > listing::kKeepMapped) map->Release(0, map->text().size());
  wi.EntryCount = static_cast<std::int64_t>(image.Entries.size());
  wi.HeaderLines = image.HeaderLines;
  wi.IndexedSize = static_cast<std::int64_t>(map->text().size());
  wi.Current = listing::CurrentEntry{};
  listing::ResetTags(wi);
  if (indexed) indexed(wi.EntryCount);

  // Sorting, as SortListing sorts the index.
  wi.Changed = true;
  if (env.expert_move != nullptr && *env.expert_move) *env.expert_move = false;
  screen::ShowMessage(ui, 2);
  const std::int64_t count = wi.EntryCount;
  const SortCommand cmd = PrepareSortCommand(env, order);
  std::vector<std::uint32_t> sorted;
  {
    const std::vector<std::int64_t> records = SortedRecordOrderOfFields(env, cmd, fields, count);
    sorted.reserve(records.size());
    for (std::int64_t n : records) sorted.push_back(static_cast<std::uint32_t>(n - 1));
  }
  std::string().swap(fields);
  // What the sort took goes back to the system before the write-back takes
  // its windows (freed blocks inside the heap otherwise stay resident).
  ::malloc_trim(0);
  DeleteSorterFiles(fs);

  AreaPassResult r;
  r.entries = count;
  if (shrink) r.shrunk = ShrinkImage(layout, text.text, image, sorted, version_step);

  // Writing, as WriteListing writes it when the area is left.
  const std::int64_t length = listing::WriteListingFromImage(fs, layout, ui.clock(), path, text,
                                                             image, sorted, wi.IndexedSize);
  wi.IndexedSize = length;
  wi.Changed = false;
  listing::ClearWorkDir(fs, layout);
  return r;
}

}  // namespace commands
