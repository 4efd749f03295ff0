#include "commands/sorted_order.h"

#include <sstream>

#include "dos/error.h"
#include "dos/shell/shell.h"
#include "listing/bulk_io.h"
#include "outside/commands.h"
#include "outside/vivozido.h"
#include "startup/main_sequence.h"

namespace commands {
namespace {

// The column ranges the sorter's arguments name ("1-12:d", ...).
std::vector<outside::SortRange> RangesOf(const SortCommand& cmd) {
  std::vector<std::string> words{"SORT.TXT", "SORTED.TXT"};
  std::istringstream in(cmd.arguments);
  for (std::string w; in >> w;) words.push_back(w);
  outside::SortRequest request;
  std::string error;
  if (!outside::ParseSortArgs(words, request, error)) {
    throw dos::Error(dos::kIllegalFunctionCall, "sort arguments: " + error);
  }
  return request.ranges;
}

std::vector<std::int64_t> RunSorter(SortEnv& env, const SortCommand& cmd, const std::string& keys,
                                    std::int64_t count) {
  screen::Ui& ui = env.app.ui;
  const dos::Fs& fs = ui.fs;
  {
    listing::BulkWriter file(fs.HostPath("SORT.TXT"), listing::BulkWriter::Mode::kTruncate);
    file.Write(keys);
    file.Close();
  }
  const int status = ui.shell.Run("VIVOZIDO SORT.TXT SORTED.TXT" + cmd.arguments);
  // The sorter's failure is its own error (a full disk is a full disk),
  // not a SORTED.TXT to be read.
  if (status != 0 && ui.shell.last_error() != 0) {
    env.app.start.ErrorCode = ui.shell.last_error();
    env.app.start.ErrorDetail = "sorting into SORTED.TXT";
    DeleteSorterFiles(fs);
    startup::EndWithRecordedError();
  }
  if (!fs.Exists("SORTED.TXT")) {
    env.app.start.ErrorCode = dos::kFileNotFound;
    env.app.start.ErrorDetail = kSorterMissing;
    startup::EndWithRecordedError();
  }
  // Checked line by line, so entries are never lost or doubled by a faulty
  // sorter.
  listing::BulkLineReader sorted(fs.HostPath("SORTED.TXT"));
  std::vector<std::int64_t> order(static_cast<std::size_t>(count));
  std::vector<bool> placed(static_cast<std::size_t>(count) + 1, false);
  std::string line;
  for (std::int64_t i = 1; i <= count; ++i) {
    if (!sorted.ReadLine(line)) throw dos::Error(dos::kInputPastEnd, "SORTED.TXT");
    const std::int64_t n = DecodeRecordNumber(line, cmd);
    if (n < 1 || n > count || placed[static_cast<std::size_t>(n)]) {
      throw dos::Error(dos::kBadRecordNumber, "SORTED.TXT line " + std::to_string(i));
    }
    placed[static_cast<std::size_t>(n)] = true;
    order[static_cast<std::size_t>(i - 1)] = n;
  }
  return order;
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

}  // namespace

void DeleteSorterFiles(const dos::Fs& fs) {
  try {
    fs.Delete("SORT*.TXT");
  } catch (const dos::Error& e) {
    if (e.number() != dos::kFileNotFound) throw;
  }
}

void AppendFirstLineKey(std::string& keys, const SortCommand& cmd,
                        const listing::ListingLayout& layout, std::string_view first,
                        std::int64_t n) {
  AppendKeyLine(keys, cmd, FieldOf(layout, first, 1), FieldOf(layout, first, 3),
                FieldOf(layout, first, 4), n);
}

void AppendFirstLineKeyField(std::string& fields, const SortCommand& cmd,
                             const listing::ListingLayout& layout, std::string_view first) {
  AppendKeyField(fields, cmd, FieldOf(layout, first, 1), FieldOf(layout, first, 3),
                 FieldOf(layout, first, 4));
  fields += '\n';
}

std::vector<std::int64_t> SortedRecordOrderOfFields(SortEnv& env, const SortCommand& cmd,
                                                    const std::string& fields, std::int64_t count) {
  if (outside::BuiltinSorterInUse(env.app.ui.shell)) {
    return SortedRecordOrder(env, cmd, fields, count);
  }
  // Another sorter reads SORT.TXT: the whole key lines.
  const auto field = static_cast<std::size_t>(cmd.KeyField());
  std::string keys;
  keys.reserve(static_cast<std::size_t>(count) * static_cast<std::size_t>(cmd.LineWidth() + 2));
  for (std::int64_t n = 1; n <= count; ++n) {
    keys.append(fields, static_cast<std::size_t>(n - 1) * (field + 1), field);
    AppendRecordNumber(keys, cmd, n);
  }
  return SortedRecordOrder(env, cmd, keys, count);
}

std::vector<std::int64_t> SortedRecordOrder(SortEnv& env, const SortCommand& cmd,
                                            const std::string& keys, std::int64_t count) {
  screen::Ui& ui = env.app.ui;
  ui.video().Locate(ui.state.BottomRow() - 1, 1);
  ui.console.Present();
  if (!outside::BuiltinSorterInUse(ui.shell)) return RunSorter(env, cmd, keys, count);
  // Key line n is record n: the sorter's stable order by the argument's
  // ranges (ties keep the record order) is the entries' order.
  const std::vector<std::uint32_t> lines = outside::SortOrder(keys, RangesOf(cmd));
  std::vector<std::int64_t> order(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) order[i] = std::int64_t{lines[i]} + 1;
  return order;
}

}  // namespace commands
