/*
 * Loads the transfer log into memory and answers who uploaded or downloaded a file from that copy.
 * Records appended later, also by AppendTransferLog, are seen only after another ReadTransferLog.
 */
#include "bbs/transfer_log.h"

#include "bbs/append_log.h"
#include "dos/error.h"
#include "dos/files.h"
#include "listing/entry.h"
#include "screen/dates.h"

namespace bbs {

std::vector<TransferRecord> ReadTransferLog(const dos::Fs& fs, std::string_view dos_path) {
  std::vector<TransferRecord> log;
  if (dos_path.empty()) return log;
  try {
    dos::ItemReader in(fs, dos_path);
    while (!in.Eof()) {
      TransferRecord r;
      r.kind = in.ReadString();
      if (r.kind.size() != 3) {
        // The kind just read may have been the last item, so the end is tested again before the
        // rest of the line is skipped.
        if (!in.Eof()) in.ReadLine();
        continue;
      }
      r.user = in.ReadString();
      r.date = in.ReadString();
      in.ReadString();  // time
      r.file = in.ReadString();
      // These items are read only to bring the next pass to a kind item. The record is stored
      // after them, so an error part way drops it whole.
      for (int i = 0; i < 3; ++i) in.ReadString();
      log.push_back(std::move(r));
    }
  } catch (const dos::Error&) {
    // What was read stands; a log cut short by a node is not an error.
  }
  return log;
}

std::string ShortDate(std::string_view date) {
  if (date.size() <= 8) return std::string(date);
  // "03-15-1995" gives "03-15-" and "95"; dates of up to 8 characters pass unchanged.
  return std::string(date.substr(0, 6)) + std::string(date.substr(date.size() - 2));
}

UploadFound FindUpload(const std::vector<TransferRecord>& log, std::string_view file,
                       std::string_view listing_date, bool first_only) {
  UploadFound found;
  const double d0 = screen::DateToDays(listing_date);
  for (const auto& r : log) {
    if (r.file != file || r.kind != "(U)") continue;
    // Each match replaces the one before. With uploads on 03-01-95 and 03-15-95, a listing date of
    // 03-01-95 stops at the first, while 04-01-95 ends with the second.
    found.date = ShortDate(r.date);
    found.user = listing::RightTrim(r.user);
    if (first_only || screen::DateToDays(found.date) == d0) break;
  }
  return found;
}

std::vector<std::string> DownloadersSince(const std::vector<TransferRecord>& log,
                                          std::string_view file, std::string_view listing_date) {
  std::vector<std::string> users;
  const double d0 = screen::DateToDays(listing_date);
  for (const auto& r : log) {
    if (r.file != file || r.kind != "(D)") continue;
    if (screen::DateToDays(ShortDate(r.date)) >= d0)
      users.push_back(listing::RightTrim(r.user.substr(0, 35)));  // 35-character slots
  }
  return users;
}

// Writes the eight items that ReadTransferLog expects, the last three as fillers. The time is cut
// to five characters, so "18:02:11" becomes "18:02".
std::string UploadRecord(const dos::Clock& clock, std::string_view user, std::string_view file) {
  return "(U)," + std::string(user) + "," + clock.DateText() + "," + clock.TimeText().substr(0, 5) +
         "," + std::string(file) + ",-,0,LOCAL\r\n";
}

bool AppendTransferLog(const dos::Fs& fs, const dos::Clock& clock, std::string_view log,
                       std::string_view user, std::string_view file) {
  // Having nothing to write counts as success, so false is left for a failed append.
  if (log.empty() || user.empty()) return true;
  try {
    AppendRecord(fs, log, UploadRecord(clock, user, file));
    return true;
  } catch (const dos::Error&) {
    return false;
  }
}

}  // namespace bbs
