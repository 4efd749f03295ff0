#include "commands/sort_listing.h"

#include <string_view>
#include <vector>

#include "dos/error.h"
#include "dos/shell/shell.h"
#include "listing/bulk_io.h"
#include "listing/entry.h"
#include "listing/reading_rules.h"
#include "listing/work_state.h"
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
  listing::BulkRecordReader in(fs.HostPath(listing::WorkFile(layout, "FILES.ZLT")),
                               listing::kEntryRecordLength);
  all.reserve(static_cast<std::size_t>(count) * listing::kEntryRecordLength);
  for (std::int64_t n = 0; n < count; ++n) {
    std::string_view rec = in.Next();
    // A record past the end reads as zero bytes, as a GET would.
    if (rec.empty()) {
      all.append(listing::kEntryRecordLength, '\0');
    } else {
      all.append(rec);
    }
  }
  return all;
}

std::string_view RecordOf(const std::string& all, std::int64_t n) {
  return std::string_view(all).substr(static_cast<std::size_t>(n - 1) * listing::kEntryRecordLength,
                                      listing::kEntryRecordLength);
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
    listing::CurrentEntry e;
    std::string line;
    for (std::int64_t n = 1; n <= count; ++n) {
      std::string_view first = RecordOf(all, n).substr(6);
      listing::SplitFirstLine(env.layout, first, e);
      line = KeyLine(cmd, SortKey(cmd.order, e.EntryText[1], e.EntryText[3], e.EntryText[4]), n);
      line += "\r\n";
      keys.Write(line);
    }
    keys.Close();
  }

  ui.video().Locate(ui.state.BottomRow() - 1, 1);
  ui.console.Present();
  ui.shell.Run("VIVOZIDO SORT.TXT SORTED.TXT" + cmd.arguments);

  if (!fs.Exists("SORTED.TXT")) {
    env.app.start.ErrorCode = dos::kFileNotFound;
    env.app.start.ErrorDetail = kSorterMissing;
    startup::RequestExit();
  }

  {
    listing::BulkLineReader sorted(fs.HostPath("SORTED.TXT"));
    listing::FilesTmpWriter tmp(fs, env.layout);
    std::vector<bool> placed(static_cast<std::size_t>(count) + 1, false);
    std::string line;
    for (std::int64_t i = 1; i <= count; ++i) {
      if (!sorted.ReadLine(line)) throw dos::Error(dos::kInputPastEnd, "SORTED.TXT");
      const std::int64_t n = DecodeRecordNumber(line, cmd);
      if (n < 1 || n > count || placed[static_cast<std::size_t>(n)]) {
        throw dos::Error(dos::kBadRecordNumber, "SORTED.TXT line " + std::to_string(i));
      }
      placed[static_cast<std::size_t>(n)] = true;
      const auto tag_at = static_cast<std::size_t>(n);
      const std::int16_t tag = tag_at < wi.EntryTags.size() ? wi.EntryTags[tag_at] : 0;
      tmp.Add(listing::DecodeEntryRecord(RecordOf(all, n)), tag);
    }
    tmp.Close();
  }
  DeleteSorterFiles(fs);
  listing::RebuildEntryIndex(fs, env.layout, wi);
}

}  // namespace commands
