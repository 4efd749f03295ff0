#include "commands/sort_listing.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "commands/sorted_order.h"
#include "dos/error.h"
#include "dos/shell/shell.h"
#include "listing/bulk_io.h"
#include "listing/entry.h"
#include "screen/format.h"
#include "screen/messages.h"
#include "startup/main_sequence.h"

namespace commands {
namespace {

// Reads the whole FILES.ZLT (the records of the entries) into one buffer:
// the key pass reads it in order, the write-back needs it in sorted order.
std::string ReadAllRecords(const dos::Fs& fs, const listing::ListingLayout& layout,
                           std::int64_t count) {
  std::string all;
  if (count <= 0) return all;
  const std::size_t len = listing::kEntryRecordLength;
  all.resize(static_cast<std::size_t>(count) * len);
  const std::size_t got = listing::ReadFront(fs.HostPath(listing::WorkFile(layout, "FILES.ZLT")),
                                             all.data(), all.size());
  // Records past the end (a partial last one included) read as zero bytes, as a GET would.
  std::fill(all.begin() + static_cast<std::ptrdiff_t>(got / len * len), all.end(), '\0');
  return all;
}

std::string_view RecordOf(const std::string& all, std::int64_t n) {
  return std::string_view(all).substr(static_cast<std::size_t>(n - 1) * listing::kEntryRecordLength,
                                      listing::kEntryRecordLength);
}

// Writes the records in `order` (record numbers) through `out` in large
// chunks. The reads jump all over the index, so the next records are
// fetched ahead while one is copied.
void GatherRecords(const std::string& all, const std::vector<std::int64_t>& order,
                   dos::AtomicWriter& out) {
  constexpr std::size_t kLen = listing::kEntryRecordLength;
  constexpr std::size_t kAhead = 16;
  const std::size_t per_chunk = listing::kBulkBuffer / kLen;
  std::string chunk(per_chunk * kLen, '\0');
  const auto at = [&](std::size_t i) {
    return all.data() + static_cast<std::size_t>(order[i] - 1) * kLen;
  };
  for (std::size_t i = 0; i < order.size();) {
    const std::size_t m = std::min(per_chunk, order.size() - i);
    char* dst = chunk.data();
    for (std::size_t j = i; j < i + m; ++j, dst += kLen) {
      if (j + kAhead < order.size()) {
        const char* ahead = at(j + kAhead);
        __builtin_prefetch(ahead);
        __builtin_prefetch(ahead + kLen - 1);
      }
      std::memcpy(dst, at(j), kLen);
    }
    out.Write(std::string_view(chunk.data(), m * kLen));
    i += m;
  }
}

}  // namespace

SortCommand PrepareSortCommand(SortEnv& env, int order) {
  screen::Ui& ui = env.app.ui;
  auto& v = ui.video();
  v.Colour(7);
  v.Locate(ui.state.PromptRowOffset + 14, 30);
  v.PrintNoNewline("Area #" + std::to_string(env.area_number) + " -" +
                   screen::NumberText(static_cast<double>(env.index.EntryCount)) + " Files");
  return MakeSortCommand(order, env.index.EntryCount);
}

void SortListing(SortEnv& env, int order) {
  screen::Ui& ui = env.app.ui;
  const dos::Fs& fs = ui.fs;
  listing::WorkIndex& wi = env.index;
  wi.Changed = true;
  if (env.expert_move != nullptr && *env.expert_move) {
    listing::ResetTags(wi);
    *env.expert_move = false;
  }
  screen::ShowMessage(ui, 2);

  const std::int64_t count = wi.EntryCount;
  const SortCommand cmd = PrepareSortCommand(env, order);
  const std::string all = ReadAllRecords(fs, env.layout, count);
  std::string keys;
  keys.reserve(static_cast<std::size_t>(count) * static_cast<std::size_t>(cmd.LineWidth() + 2));
  for (std::int64_t n = 1; n <= count; ++n) {
    const std::string_view first = RecordOf(all, n).substr(6);
    AppendFirstLineKey(keys, cmd, env.layout, first, n);
  }
  const std::vector<std::int64_t> sorted_order = SortedRecordOrder(env, cmd, keys, count);

  // The records go back in the sorted order straight into a new FILES.ZLT
  // (replaced only when complete), each byte for byte with its block number,
  // rather than through FILES.TMP and a rebuild: the same index for a third
  // of the passes over it.
  std::vector<std::int16_t> tags(static_cast<std::size_t>(count) + 2, 0);
  for (std::size_t i = 0; i < sorted_order.size(); ++i) {
    const auto at = static_cast<std::size_t>(sorted_order[i]);
    tags[i + 1] = at < wi.EntryTags.size() ? wi.EntryTags[at] : 0;
  }
  {
    listing::CloseWorkFiles(wi);
    // A work file: replaced whole, but not worth an fsync.
    dos::AtomicWriter file(fs, listing::WorkFile(env.layout, "FILES.ZLT"),
                           dos::AtomicWriter::Durability::kScratch);
    GatherRecords(all, sorted_order, file);
    file.Commit();
  }
  wi.EntryTags = std::move(tags);
  DeleteSorterFiles(fs);
}

}  // namespace commands
