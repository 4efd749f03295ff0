// The BBS's transfer log: who uploaded a file, and who downloaded it.
//
// A text file of comma-separated records, 8 items each, read as INPUT #:
//   (U),JANE SMITH,03-15-95,18:02,GAME12.ZIP,1,0,1640
//   kind  user      date      time  file   three items not used here
// The date is MM-DD-YY or MM-DD-YYYY. A kind item that is not exactly 3
// characters long skips the rest of its line. The BBS appends to the log
// while we read it; the reader takes what is there.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dos/clock.h"
#include "dos/paths.h"

namespace bbs {

struct TransferRecord {
  std::string kind;  // "(U)" or "(D)"
  std::string user;
  std::string date;  // as written
  std::string file;
};

// Every record of the log. A missing or unreadable log, or an error part
// way, ends the reading quietly with what was read.
std::vector<TransferRecord> ReadTransferLog(const dos::Fs& fs, std::string_view dos_path);

// The record's date as MM-DD-YY (its first 6 and last 2 characters).
std::string ShortDate(std::string_view date);

struct UploadFound {
  std::string user;  // right-trimmed; "" when no upload record was found
  std::string date;  // MM-DD-YY of the record taken
};

// The upload record of `file` (exact name). With first_only the first one
// wins; otherwise the last one, unless one is dated `listing_date` (by day
// number), which then wins.
UploadFound FindUpload(const std::vector<TransferRecord>& log, std::string_view file,
                       std::string_view listing_date, bool first_only);

// The users who downloaded `file` on or after `listing_date`, in log order
// (one name per download record, right-trimmed).
std::vector<std::string> DownloadersSince(const std::vector<TransferRecord>& log,
                                          std::string_view file, std::string_view listing_date);

// The upload record of a file adopted locally, with its CR LF:
// "(U),USER,MM-DD-YYYY,HH:MM,FILE,-,0,LOCAL".
std::string UploadRecord(const dos::Clock& clock, std::string_view user, std::string_view file);

// AppendTransferLog: the upload record appended as the BBS's nodes append
// theirs (one write, O_APPEND, under the log's lock). Nothing is written
// when the log path or the user is empty. False when the record could not
// be written (the log locked, read-only, the disk full); the log is then
// as it was.
bool AppendTransferLog(const dos::Fs& fs, const dos::Clock& clock, std::string_view log,
                       std::string_view user, std::string_view file);

}  // namespace bbs
