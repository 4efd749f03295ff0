// Safe extraction of members into a directory of the host.
//
// Only into the target: names with "..", absolute names, drive letters,
// links, devices and FIFOs are refused; directories on the way are made
// with mkdirat and entered with O_NOFOLLOW, so a link planted there is not
// followed. Each member is written to a fresh temporary in its directory
// and renamed to its 8.3 DOS name when it is complete and its CRC is good;
// a CRC error, a bomb or a full disk leaves no half member behind.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "archive/member_names.h"
#include "archive/settings.h"

namespace archive {

// The disk filled up: the member being written was removed, the
// extraction stops.
class DiskFull : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ExtractOptions {
  bool with_paths = false;  // recreate the member's directories
  bool overwrite = true;    // false: an existing file is skipped
  Limits limits;
};

enum class ExtractStatus { kDone, kExists, kRefused, kBomb, kFailed };

struct ExtractReport {
  std::size_t index = 0;
  std::string dos_name;  // as written, "\" between directories
  ExtractStatus status = ExtractStatus::kDone;
  ReadStatus read = ReadStatus::kOk;
  std::string detail;
};

class Extractor {
 public:
  // Target: an existing host directory.
  Extractor(Archive& archive, std::string target_dir, ExtractOptions options);

  // Extracts one member; DiskFull stops the whole run.
  ExtractReport Extract(std::size_t index);

  const DosNames& names() const { return names_; }
  std::uint64_t written() const { return written_; }

 private:
  Archive& archive_;
  std::string target_;
  ExtractOptions options_;
  DosNames names_;
  std::uint64_t written_ = 0;
  std::set<std::string> flat_written_;  // upper-case names written without paths
};

// Reads a member to nowhere, for a test.
ReadResult TestMember(Archive& archive, std::size_t index);

}  // namespace archive
