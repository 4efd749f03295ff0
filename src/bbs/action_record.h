// The record of a nuke, bonus or warning, as the log and the mail hand-over
// hold it (8 CR LF lines):
//
//   1  50 x chr(31)                     record mark
//   2  GAME12.ZIP                       file name
//   3  123456 BYTES                     size, left-trimmed, + " BYTES"
//   4  03-15-95                         date field of the entry
//   5  JANE SMITH                       uploader
//   6  CREDIT NUKED x 2                 action text
//   7  PIRATED SOFTWARE                 reason, upper-cased
//   8  ZOLT 1.05 ...                    "ZOLT " + ProgramVersion + " "
//
// ZOLTNUKE.LOG (in the macro directory) collects the records; ZAVOVUZI.LOG
// (current directory) holds the one record the mail hand-over delivers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dos/paths.h"

namespace bbs {

enum class CreditKind { kNuke = 1, kBonus = 2, kWarning = 3 };

struct ActionRecord {
  std::string file;
  std::string size;  // as the entry shows it
  std::string date;
  std::string uploader;
  std::string action;
  std::string reason;
  std::string version;  // ProgramVersion
};

inline constexpr std::size_t kActionRecordLines = 8;

// "FIRST AND ONLY WARNING!" (nuke x 0), "CREDIT NUKED x 2", "CREDIT BONUS x 3",
// "THIS IS A WARNING".
std::string ActionText(CreditKind kind, double multiplier);

// The seven description lines that replace a nuked entry's lines 4..10.
std::vector<std::string> NukeBanner(std::string_view version, double multiplier,
                                    std::string_view reason);

std::vector<std::string> ActionRecordLines(const ActionRecord& r);
// The record from its lines; nullopt when the mark line, the file name or
// the uploader is missing or wrong.
std::optional<ActionRecord> ParseActionRecord(const std::vector<std::string>& lines);

// Where the record goes: with mail on ZAVOVUZI.LOG in the current directory,
// written anew; otherwise appended to macro_dir + "ZOLTNUKE.LOG". Returns
// the DOS path written. dos::Error on failure.
std::string WriteActionRecord(const dos::Fs& fs, const ActionRecord& r, bool mail_on,
                              std::string_view macro_dir);

}  // namespace bbs
