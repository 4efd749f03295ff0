// Appending records to a log the BBS and other programs append to as well
// (ZOLTNUKE.LOG, the mailbox): O_APPEND under an fcntl lock of the whole
// file, the record in one write, so records of two writers never mix.
#pragma once

#include <chrono>
#include <string_view>

#include "dos/paths.h"

namespace bbs {

// Appends `bytes` to the file (created when missing). dos::Error on a
// failure (61 disk full, 75 read-only, 70 when the lock stays taken for
// longer than `lock_wait`); a failed or short write is cut off again, so the
// file never ends in half a record.
void AppendRecord(const dos::Fs& fs, std::string_view dos_path, std::string_view bytes,
                  std::chrono::milliseconds lock_wait = std::chrono::seconds(5));

// The same on a host path (the mailbox may lie outside every drive).
void AppendRecordHost(const std::string& host_path, std::string_view bytes,
                      std::chrono::milliseconds lock_wait = std::chrono::seconds(5));

}  // namespace bbs
