#include "commands/sort_listing.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "dos/error.h"
#include "dos/shell/shell.h"
#include "listing/bulk_io.h"
#include "listing/entry.h"
#include "screen/format.h"
#include "screen/messages.h"
#include "startup/main_sequence.h"

namespace commands {
namespace {

void DeleteSorterFiles(const dos::Fs& fs) {
  try {
    fs.Delete("SORT*.TXT");
  } catch (const dos::Error& e) {
    if (e.number() != dos::kFileNotFound) throw;
  }
}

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

// EntryText(k) of a first line as a view: cut at the field's column and
// width, trailing blanks removed (what SplitFirstLine gives, without copies).
std::string_view FieldOf(const listing::ListingLayout& layout, std::string_view line, int k) {
  if (k > layout.FieldCount) return {};
  const auto col = static_cast<std::size_t>(layout.FieldColumn[static_cast<std::size_t>(k)]);
  const auto width = static_cast<std::size_t>(layout.FieldWidth[static_cast<std::size_t>(k)]);
  if (col < 1 || col > line.size()) return {};
  std::string_view f = line.substr(col - 1, width);
  while (!f.empty() && f.back() == ' ') f.remove_suffix(1);
  return f;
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
  {
    listing::BulkWriter keys(fs.HostPath("SORT.TXT"), listing::BulkWriter::Mode::kTruncate);
    std::string buf;
    buf.reserve(listing::kBulkBuffer + 64);
    for (std::int64_t n = 1; n <= count; ++n) {
      const std::string_view first = RecordOf(all, n).substr(6);
      AppendKeyLine(buf, cmd, FieldOf(env.layout, first, 1), FieldOf(env.layout, first, 3),
                    FieldOf(env.layout, first, 4), n);
      if (buf.size() >= listing::kBulkBuffer) {
        keys.Write(buf);
        buf.clear();
      }
    }
    keys.Write(buf);
    keys.Close();
  }

  ui.video().Locate(ui.state.BottomRow() - 1, 1);
  ui.console.Present();
  ui.shell.Run("VIVOZIDO SORT.TXT SORTED.TXT" + cmd.arguments);

  if (!fs.Exists("SORTED.TXT")) {
    env.app.start.ErrorCode = dos::kFileNotFound;
    env.app.start.ErrorDetail = kSorterMissing;
    startup::EndWithRecordedError();
  }

  // The records go back in the sorted order straight into a new FILES.ZLT
  // (replaced only when complete), each byte for byte with its block number,
  // rather than through FILES.TMP and a rebuild: the same index for a third
  // of the passes over it.
  std::vector<std::int16_t> tags(static_cast<std::size_t>(count) + 2, 0);
  {
    listing::BulkLineReader sorted(fs.HostPath("SORTED.TXT"));
    listing::CloseWorkFiles(wi);
    // A work file: replaced whole, but not worth an fsync.
    dos::AtomicWriter file(fs, listing::WorkFile(env.layout, "FILES.ZLT"),
                           dos::AtomicWriter::Durability::kScratch);
    // The sorted record numbers first (checked before anything is written),
    // then the records gathered in that order.
    std::vector<std::int64_t> sorted_order(static_cast<std::size_t>(count));
    std::vector<bool> placed(static_cast<std::size_t>(count) + 1, false);
    std::string line;
    for (std::int64_t i = 1; i <= count; ++i) {
      if (!sorted.ReadLine(line)) throw dos::Error(dos::kInputPastEnd, "SORTED.TXT");
      const std::int64_t n = DecodeRecordNumber(line, cmd);
      if (n < 1 || n > count || placed[static_cast<std::size_t>(n)]) {
        throw dos::Error(dos::kBadRecordNumber, "SORTED.TXT line " + std::to_string(i));
      }
      placed[static_cast<std::size_t>(n)] = true;
      sorted_order[static_cast<std::size_t>(i - 1)] = n;
      const auto at = static_cast<std::size_t>(n);
      tags[static_cast<std::size_t>(i)] = at < wi.EntryTags.size() ? wi.EntryTags[at] : 0;
    }
    GatherRecords(all, sorted_order, file);
    file.Commit();
  }
  wi.EntryTags = std::move(tags);
  DeleteSorterFiles(fs);
}

}  // namespace commands
